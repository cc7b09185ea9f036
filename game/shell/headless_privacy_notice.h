#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "game/shell/privacy_notice_screen.h"

namespace game::shell {

// The privacy notice without a window: shown as text with its two links, and confirmed only by
// --accept-privacy or by a "y" typed on an interactive terminal, never silently.
class HeadlessPrivacyNotice {
public:
    enum class Answer { Yes, No, NoTerminal, Quit };
    // Asks on the terminal; called only without --accept-privacy.
    using Ask = std::function<Answer()>;

    HeadlessPrivacyNotice(engine::scene::World& world, std::ostream& out, bool acceptPrivacy, Ask ask);

    // Once a frame: answers a notice that appeared. The reason when it could not be confirmed.
    std::optional<std::string> Poll();
    bool Shown() const { return _shown; }

    // Reads an answer from standard input when it is a terminal (waits, giving up when quit()
    // turns true, for a SIGINT at the prompt).
    static Answer AskOnTerminal(std::ostream& out, const std::function<bool()>& quit);

private:
    PrivacyNoticeScreen* FindNotice() const;
    void Print(const PrivacyNoticeScreen& screen);

    engine::scene::World& _world;
    std::ostream& _out;
    bool _acceptPrivacy;
    Ask _ask;
    engine::scene::Ref<PrivacyNoticeScreen> _handled;
    bool _shown = false;
};

}  // namespace game::shell
