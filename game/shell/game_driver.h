#pragma once
#include <optional>

namespace engine::di {
class Container;
}
namespace engine::loop {
class MainLoop;
}

namespace game::shell {

// Something that watches or steers a whole run from outside the game's own services: the event
// log, auto-play, the balance simulator.
class IGameDriver {
public:
    virtual ~IGameDriver() = default;
    // The project is bound but not started, and no frame has run: the signals can be heard from
    // the very first. Resolve nothing else here: a service built ahead of the project's start
    // would miss the storage it loads from.
    virtual void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) = 0;
    // After every frame. An exit status ends the run: 0 as a regular quit (the save included),
    // anything else at once.
    virtual std::optional<int> AfterFrame() { return std::nullopt; }
    // Before the project goes: every connection let go.
    virtual void Detach() = 0;
};

}  // namespace game::shell
