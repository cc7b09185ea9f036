#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signals/connection.h"
#include "game/shell/game_driver.h"

namespace engine::di {
class Container;
}
namespace engine::scene {
class SceneManager;
}

namespace game::shell {

// --open-screen NAME[:ARGS]: a screen opened straight over a started game, for screenshots and
// tests. Every name is one row of a table in open_screen.cpp; a row says what its arguments are
// and opens its screen from the Main scene's container (the stack navigator lives there).
//
// Adding a screen: one row { "name", {argument kinds...}, &OpenName }, where OpenName pushes the
// screen on the navigator and hands it the parsed arguments.

// What one argument of a row must look like.
enum class OpenScreenArgument {
    Id,     // any non-empty text (a character id)
    Level,  // a level as the player counts it: 1 the first
    Slot,   // a zero-based index
};

// A request that passed its row's checks: the name and its arguments, split at ':'.
struct OpenScreenRequest {
    std::string name;
    std::vector<std::string> args;
};

// A name the table does not know, or arguments its row does not accept.
class OpenScreenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OpenScreenError with a message fit for the command line's usage error.
OpenScreenRequest ParseOpenScreen(std::string_view text);
// The same check for the command line's validator: empty when the text can be opened.
std::string CheckOpenScreen(std::string_view text);
// Every row's form, e.g. "victory:<level>", in table order.
std::vector<std::string> OpenScreenForms();

// Opens the requested screen on the Main scene's container; throws when it cannot.
void OpenScreen(engine::di::Container& main, const OpenScreenRequest& request);

// The driver of the flag: once the game has started and the battle screen is the one on top
// (the loading screen gone), it opens the screen once. A failure to open ends the run with
// status 1, saying why on the error stream.
class OpenScreenDriver final : public IGameDriver {
public:
    OpenScreenDriver(OpenScreenRequest request, std::ostream& err);

    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override;
    std::optional<int> AfterFrame() override;
    void Detach() override;

    bool Opened() const { return _opened; }

private:
    OpenScreenRequest _request;
    std::ostream& _err;
    engine::scene::SceneManager* _scenes = nullptr;
    bool _started = false;
    bool _opened = false;
    engine::signals::Connection _gameStart;
};

}  // namespace game::shell
