/*
 * Checks the signal declarations that SignalsInstaller makes on a bus bound in a container. The
 * tests fire signals with no subscriber to see which of them log an error, follow records through
 * several subscribers, and install a second time on the same bus. Each test builds its own
 * Declared, so declarations and subscriptions do not carry over.
 */
#include "game/shell/signals_installer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/currency_signals.h"
#include "game/economy/character_info_signal.h"
#include "game/shell/signals/game_signals.h"

using engine::signals::SignalBus;

namespace {

// The bus must be bound before Install runs, since Install gets only the container. The bus is the
// first member, so it is built before the container and destroyed after it.
struct Declared {
    SignalBus bus;
    engine::di::Container container;
    Declared() {
        container.BindInstance(bus);
        game::shell::SignalsInstaller::Install(container);
    }
};

// Hides the signal type behind one function type, so that signals of different types fit in one
// table. The record is value-initialised, so T must be constructible from empty braces.
template <class T>
std::function<void(SignalBus&)> FireOf() {
    return [](SignalBus& bus) { bus.Fire(T{}); };
}

}  // namespace

TEST(SignalsInstaller, EverySignalMayFireUnheardExceptTheTwoThatAlwaysHaveASubscriber) {
    Declared d;
    struct Case {
        const char* name;
        std::function<void(SignalBus&)> fire;
        // True where firing without a subscriber logs exactly one error. Even then the fire must
        // not throw.
        bool unheardIsAnError;
    };
    using namespace Signals;
    const std::vector<Case> cases = {
        {"ActiveUnitTeamChangedSignal", FireOf<ActiveUnitTeamChangedSignal>(), true},
        {"UnitDataUpdateSignal", FireOf<UnitDataUpdateSignal>(), true},
        {"GameStartSignal", FireOf<GameStartSignal>(), false},
        {"LevelSignal", FireOf<LevelSignal>(), false},
        {"NoEnergySignal", FireOf<NoEnergySignal>(), false},
        {"ScreenChangeSignal", FireOf<ScreenChangeSignal>(), false},
        {"SpinAnalyticSignal", FireOf<SpinAnalyticSignal>(), false},
        {"TutorialSignal", FireOf<TutorialSignal>(), false},
        {"BetChangeSignal", FireOf<BetChangeSignal>(), false},
        {"BossDefeatedSignal", FireOf<BossDefeatedSignal>(), false},
        {"CurrencyValueChangeSignal", FireOf<game::signals::CurrencyValueChangeSignal>(), false},
        {"LooseScreenClosedSignal", FireOf<LooseScreenClosedSignal>(), false},
        {"NextStageSignal", FireOf<NextStageSignal>(), false},
        {"PlayerTeamDefeatedSignal", FireOf<PlayerTeamDefeatedSignal>(), false},
        {"RewardReceivedSignal", FireOf<RewardReceivedSignal>(), false},
        {"RewardRegisteredSignal", FireOf<RewardRegisteredSignal>(), false},
        {"SpinButtonSignal", FireOf<SpinButtonSignal>(), false},
        {"VictoryScreenClosedSignal", FireOf<VictoryScreenClosedSignal>(), false},
        {"CharacterInfoSignal", FireOf<AnalyticSignals::CharacterInfoSignal>(), false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the error of one signal out of the count of the next.
        engine::log::Capture capture;
        EXPECT_NO_THROW(c.fire(d.bus)) << c.name << " is not declared";
        EXPECT_EQ(capture.Count(engine::log::Level::Error), c.unheardIsAnError ? 1u : 0u) << c.name;
    }
}

// Records are values copied on fire: a sender that changes its own record while subscribers are
// still being served (here the first subscriber does it, as a re-entrant call would) does not
// change what the later ones receive. A unit inside a record is shared, as units always are.
TEST(SignalsInstaller, RecordsArriveAsCopiesWithTheirFields) {
    Declared d;
    // This pointer is kept apart from the record, so the unit can still be compared after a
    // subscriber clears the sender's own pointer.
    auto unit = std::make_shared<game::model::UnitData>("knight", 2, 1, 5);
    Signals::GameStartSignal senderStart{3, 7};
    Signals::UnitDataUpdateSignal senderUpdate{unit, Signals::UnitDataUpdateSignal::UnitDataUpdateType::Tier};
    std::vector<std::string> seen;
    // Runs before the second subscriber and overwrites the sender's 3/7 with 9/9. The second must
    // still see 3/7.
    d.bus.Subscribe<Signals::GameStartSignal>([&](const Signals::GameStartSignal&) { senderStart = {9, 9}; });
    d.bus.Subscribe<Signals::GameStartSignal>([&](const Signals::GameStartSignal& s) {
        seen.push_back("start " + std::to_string(s.level) + "/" + std::to_string(s.wave));
        EXPECT_NE(&s, &senderStart) << "delivered the sender's own record";
    });
    d.bus.Subscribe<Signals::UnitDataUpdateSignal>([&](const Signals::UnitDataUpdateSignal&) {
        senderUpdate.updateType = Signals::UnitDataUpdateSignal::UnitDataUpdateType::Level;
        senderUpdate.updatedUnit = nullptr;
    });
    d.bus.Subscribe<Signals::UnitDataUpdateSignal>([&](const Signals::UnitDataUpdateSignal& s) {
        // A failed assert leaves only this lambda, not the test. The entry is then missing from
        // seen, and the comparison at the end fails as well.
        ASSERT_NE(s.updatedUnit, nullptr);
        EXPECT_EQ(s.updatedUnit.get(), unit.get()) << "the unit itself, not a copy of it";
        seen.push_back(s.updatedUnit->Id() + ":" + std::to_string(static_cast<int>(s.updateType)));
    });
    // The unit update is fired first, so its entry leads in seen. The 2 in "knight:2" is the
    // numeric value of Tier, so renumbering that enum changes the expected text.
    d.bus.Fire(senderUpdate);
    d.bus.Fire(senderStart);
    EXPECT_EQ(seen, (std::vector<std::string>{"knight:2", "start 3/7"}));
}

TEST(SignalsInstaller, InstallingTwiceOnOneBusIsADeclarationError) {
    Declared d;
    // A second container makes sure the error comes from declaring again on the same bus, not from
    // binding the bus twice in one container.
    engine::di::Container second;
    second.BindInstance(d.bus);
    EXPECT_THROW(game::shell::SignalsInstaller::Install(second), engine::signals::SignalError);
}
