#pragma once
#include <string>

namespace engine::di {
class Container;
}
namespace engine::loop {
class MainLoop;
}

namespace game::debug {

class DebugTuning;

// The tuning panel (F1 in a window): the battle's pauses and distances and the slot machine's
// prices, chances and multipliers, edited in the objects the game reads, each edit stored at
// once; Reset and Export; and what the run stands at (currencies, level, wave, time scale).
class TuningPanel {
public:
    // The project's services are looked up while drawing: the panel is made before they start.
    TuningPanel(DebugTuning& tuning, engine::loop::MainLoop& loop, engine::di::Container& project);

    // One frame of the panel's window (ImGui calls, inside an ImGui frame).
    void Draw();

private:
    void DrawRun();
    bool DrawBattle();
    bool DrawSlotMachine();
    void DrawActions();

    DebugTuning& _tuning;
    engine::loop::MainLoop& _loop;
    engine::di::Container& _project;
    std::string _status;
    // Found when an edit ends: why the next start would set the edits aside.
    std::string _problem;
    bool _checkPending = false;
};

}  // namespace game::debug
