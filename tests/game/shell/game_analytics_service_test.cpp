/*
 * Checks which analytics events come out of the game's signals. A service is built on a signal bus
 * and a recording analytics double; each case fires one signal on the bus and compares the
 * recorded events, in order, with the expected lines. The cases run one after another against the
 * same service, and the bet it remembers carries over from case to case, so their order matters.
 */
#include "game/shell/game_analytics_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/signals/signal_bus.h"

namespace game::shell {
namespace {

using Value = services::IAnalyticsService::Value;

// Keeps each event as one line of text, so a case can compare names, parameters and order in a
// single step.
class Recorder final : public services::IAnalyticsService {
public:
    // There is nothing to start, so the task returned is already complete.
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    void TrackEvent(const std::string& category, const std::string& action, Value parameters, Value) override {
        // The underscore is added even when the action is empty, which is why a plain spin is
        // expected as "spin_" before its parameters. The order of the keys in the dumped JSON is
        // part of the comparison. The last argument of TrackEvent is not recorded.
        events.push_back(category + "_" + action + " " + parameters.dump());
    }
    std::vector<std::string> events;
};

class GameAnalyticsTest : public ::testing::Test {
protected:
    // Declares the eight signal types that the cases fire. The fixture's constructor runs before
    // the test body, so they are declared by the time the service is built on the bus.
    GameAnalyticsTest() {
        bus.DeclareSignalOptional<Signals::GameStartSignal>();
        bus.DeclareSignalOptional<Signals::LevelSignal>();
        bus.DeclareSignalOptional<Signals::NoEnergySignal>();
        bus.DeclareSignalOptional<Signals::ScreenChangeSignal>();
        bus.DeclareSignalOptional<Signals::SpinAnalyticSignal>();
        bus.DeclareSignalOptional<Signals::TutorialSignal>();
        bus.DeclareSignalOptional<Signals::BetChangeSignal>();
        bus.DeclareSignalOptional<Signals::AnalyticSignals::CharacterInfoSignal>();
    }
    // Both members outlive the service, which is a local of the test body and is built from
    // references to them.
    engine::signals::SignalBus bus;
    Recorder recorder;
};

TEST_F(GameAnalyticsTest, EachSignalTracksItsEventsInOrderWithBetLevelAndWave) {
    GameAnalyticsService service(recorder, bus);
    // The level-up case expects character_lvl 3 and character_tier 2 from this unit, each one more
    // than the number given here.
    auto unit = std::make_shared<game::model::UnitData>("knight", 2, 1);
    struct Case {
        const char* what;
        std::function<void()> fire;
        std::vector<std::string> events;
    };
    // The first case must run before any bet change, as it expects bet 1. The second sets the bet
    // to 5 and expects no event, and the cases after it all expect bet 5. Where a signal sets
    // several flags, the list fixes the order of the events: no energy gives show, use, close.
    const Case cases[] = {
        {"before any bet: bet 1", [&] { bus.Fire(Signals::GameStartSignal{3, 4}); },
         {R"(game_start {"bet":1,"level":3,"wave":4})"}},
        {"bet change tracks nothing", [&] { bus.Fire(Signals::BetChangeSignal{5}); }, {}},
        {"plain spin, then disable, then no energy",
         [&] { bus.Fire(Signals::SpinAnalyticSignal{false, true, true, 3, 0, 5, 0}); },
         {R"(spin_ {"bet":5,"level":3,"wave":5})", R"(auto-spin_disable {"bet":5,"level":3,"wave":5})",
          R"(spin_no-energy {"bet":5,"level":3,"wave":5})"}},
        {"auto-spin enable replaces the plain spin",
         [&] { bus.Fire(Signals::SpinAnalyticSignal{true, false, false, 3, 0, 5, 0}); },
         {R"(auto-spin_enable {"bet":5,"level":3,"wave":5})"}},
        {"boss wave completed", [&] { bus.Fire(Signals::LevelSignal{false, true, false, true, 3, 6}); },
         {R"(level_boss_complete {"bet":5,"level":3,"wave":6})"}},
        {"boss start then wave failed", [&] { bus.Fire(Signals::LevelSignal{true, false, true, false, 4, 1}); },
         {R"(level_boss_start {"bet":5,"level":4,"wave":1})", R"(level_wave_failed {"bet":5,"level":4,"wave":1})"}},
        {"tutorial level-up step 2 shown",
         [&] { bus.Fire(Signals::TutorialSignal{game::ui::TutorialType::Update, 2, 4, 1, true}); },
         {R"(tutorial_level-up_2_show {"bet":5,"level":4,"wave":1})"}},
        {"tutorial spin step 0 complete",
         [&] { bus.Fire(Signals::TutorialSignal{game::ui::TutorialType::Spin, 0, 4, 1, false}); },
         {R"(tutorial_spin_0_complete {"bet":5,"level":4,"wave":1})"}},
        {"no energy: show, use, close",
         [&] { bus.Fire(Signals::NoEnergySignal{true, true, true, 4, 2}); },
         {R"(no-energy_show {"bet":5,"level":4,"wave":2})", R"(no-energy_use {"bet":5,"level":4,"wave":2})",
          R"(no-energy_close {"bet":5,"level":4,"wave":2})"}},
        {"character screen", [&] { bus.Fire(Signals::ScreenChangeSignal{true, true, unit, 4, 2}); },
         {R"(screen_character_show {"character_id":"knight","bet":5,"level":4,"wave":2})",
          R"(screen_team_show {"bet":5,"level":4,"wave":2})"}},
        {"level-up carries the actual level and tier",
         [&] {
             // The click is expected before the level-up, although the fields are set the other
             // way round here. Only the level-up event carries the unit's level and tier.
             Signals::AnalyticSignals::CharacterInfoSignal s;
             s.levelUp = true;
             s.characterClicked = true;
             s.unitData = unit;
             s.level = 4;
             s.wave = 2;
             bus.Fire(s);
         },
         {R"(character_clicked {"character_id":"knight","bet":5,"level":4,"wave":2})",
          R"(character_lvl-up {"character_id":"knight","character_lvl":3,"character_tier":2,"bet":5,"level":4,"wave":2})"}},
        {"team change",
         [&] {
             // The new unit becomes character_id and the old one character_removed_id. The
             // expected text is two adjacent literals that join into one event, so a comma between
             // them would turn it into two.
             Signals::AnalyticSignals::CharacterInfoSignal s;
             s.teamSetCharacter = true;
             s.newUnitIndex = "mage";
             s.oldUnitIndex = "knight";
             s.slotIndex = 1;
             s.newTeam = {"archer", "mage", "rogue"};
             s.level = 4;
             s.wave = 2;
             bus.Fire(s);
         },
         {R"(team_set_character {"character_id":"mage","character_removed_id":"knight","slot":1,)"
          R"("new_team":["archer","mage","rogue"],"bet":5,"level":4,"wave":2})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the events of earlier cases would be compared again. Whole lists are
        // compared, so an extra event fails a case as well as a missing one.
        recorder.events.clear();
        c.fire();
        EXPECT_EQ(recorder.events, c.events);
    }
}

}  // namespace
}  // namespace game::shell
