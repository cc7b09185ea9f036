// One spin's logic on the shipped slot machine configuration and a team of three: the draw, the
// units' abilities and the payout (no reels). Joint rows, and separated rows (one unit a row).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/random/random.h"
#include "game/balance/game_balance_service.h"
#include "game/combat/abilities/ability_abstract.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/persistence/data_containers_event.h"
#include "game/slot_machine/slot_machine_content_check.h"
#include "game/slot_machine/sm_controller_joint_rows.h"
#include "game/slot_machine/sm_controller_separated_rows.h"

using namespace game;
using namespace game::slot_machine;

namespace {

// Answers each spawn with null, which keeps the creation of views out of the measured logic.
class NoViews final : public combat::IViewSpawner {
public:
    combat::IPooledView* Spawn(const combat::ViewTemplate&, const combat::Vec3&, const combat::Quat&) override {
        return nullptr;
    }
    combat::IPooledView* Spawn(const combat::ViewTemplate&) override { return nullptr; }
};

class PlainAbility final : public combat::AbilityAbstract {
public:
    using AbilityAbstract::AbilityAbstract;
};

class PlainAsset final : public combat::AbilityAsset {
public:
    using AbilityAsset::AbilityAsset;
    // Makes a new ability on each call, tied to the entry passed in, with this asset as its
    // source.
    std::shared_ptr<combat::AbilityAbstract> GetAbility(combat::IAbilityEntry& entry,
                                                        const combat::AbilityData& data) const override {
        return std::make_shared<PlainAbility>(entry, data, Self());
    }
};

combat::AbilityAssetPtr Asset(combat::ElementType element, std::string name) {
    combat::AbilityAssetValues v;
    v.name = std::move(name);
    v.elementType = element;
    return std::make_shared<PlainAsset>(std::move(v));
}

// A unit with one ability per listed element plus a base attack. It fills two lists: the
// definitions in _abilities and the live instances handed to _entry.
class BenchUnit final : public ISlotMachineUnit {
public:
    // Members are built in declaration order, so _views exists before _entry is given it. The name
    // parameter is moved from here, so the body reads _name.
    BenchUnit(std::string name, std::vector<combat::ElementType> elements) : _name(std::move(name)), _entry(_views) {
        combat::AbilityList instances;
        int id = 1;
        for (auto e : elements) {
            _abilities.push_back({static_cast<combat::AbilityID>(id++), Asset(e, _name), 0});
            // Reads the definition just pushed, so it has to follow the push_back. Ids count up
            // from 1: two elements give ids 1 and 2.
            instances.push_back(_abilities.back().asset->GetAbility(_entry, {_abilities.back().abilityID, 1}));
        }
        // The base attack goes to the instances only: a unit with two elements has three instances
        // and two definitions.
        auto base = Asset(combat::ElementType::Earth, _name + "_base");
        instances.push_back(base->GetAbility(_entry, {combat::AbilityID::BaseAttack, 1}));
        _entry.Initialize(std::move(instances));
    }
    std::string_view UnitName() const override { return _name; }
    // The span points into _abilities, which is not changed after the constructor, so it holds as
    // long as the unit does.
    std::span<const combat::UnitAbility> DefinitionAbilities() const override { return _abilities; }
    int Tier() const override { return 0; }
    combat::AbilityEntry& AbilityEntry() override { return _entry; }

private:
    std::string _name;
    NoViews _views;
    std::vector<combat::UnitAbility> _abilities;
    combat::AbilityEntry _entry;
};

class Team final : public ISlotMachineTeam {
public:
    // Held by pointer so that growing the vector leaves each unit, and the _views its entry was
    // given, at a fixed address.
    std::vector<std::unique_ptr<BenchUnit>> units;
    std::size_t UnitsCount() const override { return units.size(); }
    ISlotMachineUnit& Unit(std::size_t index) override { return *units[index]; }
};

// Balances in memory, starting empty; a currency not yet touched counts as 0.
class Balances final : public economy::ICurrencyService {
public:
    std::int32_t Hard() const override { return GetCurrency(model::CurrencyType::Hard); }
    std::int32_t Soft() const override { return GetCurrency(model::CurrencyType::Soft); }
    std::int32_t Energy() const override { return GetCurrency(model::CurrencyType::Energy); }
    std::int32_t GetCurrency(model::CurrencyType t) const override {
        auto it = _values.find(t);
        return it == _values.end() ? 0 : it->second;
    }
    // Set, Add and Reduce return the new balance, and Reduce has no floor: taking 2 from an
    // untouched currency gives -2.
    std::int32_t Set(model::CurrencyType t, std::int32_t v) override { return _values[t] = v; }
    std::int32_t Add(model::CurrencyType t, std::int32_t v) override { return _values[t] += v; }
    std::int32_t Reduce(model::CurrencyType t, std::int32_t v) override { return _values[t] -= v; }
    // An exact balance is enough: 5 less 5 succeeds and leaves 0, while 5 less 6 returns false and
    // leaves 5.
    bool TryReduce(model::CurrencyType t, std::int32_t v) override {
        if (_values[t] < v) return false;
        _values[t] -= v;
        return true;
    }
    engine::signals::Callback<model::CurrencyType>& OnCurrencyValueChange() override { return _change; }

private:
    std::map<model::CurrencyType, std::int32_t> _values;
    engine::signals::Callback<model::CurrencyType> _change;
};

// A constant multiplier and ignored row activities, so no reel work enters the timing.
class Machine final : public ISlotMachineService {
public:
    std::int32_t CurrentMultiplier() const override { return 2; }
    void SetRowActivities(int, std::span<const SMActivity>) override {}
};

balance::DifficultyConfig OneLevel() {
    balance::DifficultyConfig::DifficultyParameters level;
    level.CurrenciesAmount = {{model::CurrencyType::Soft, 10}, {model::CurrencyType::Energy, 2}};
    return balance::DifficultyConfig({level});
}

// Shared body of both benchmarks. elements has one inner list per unit, and joint must agree with
// the Controller type, since it overrides the flag read from the file.
template <class Controller>
void SpinLogic(benchmark::State& state, std::vector<std::vector<combat::ElementType>> elements, bool joint) {
    const std::filesystem::path data = REELBOUND_DATA_DIR;
    const auto document = engine::data::Document::Load(data / kSlotMachineConfigFile, std::string(kSlotMachineConfigFile));
    SlotMachineConfig config = ReadSlotMachineConfig(document.Root(), data);
    config.useJointRows = joint;
    // One seeded generator serves both the balance service and the activity generator, so the
    // order of draws between them is part of the repeatable sequence.
    engine::random::SeededRandom random(20261225);
    balance::CharactersConfig characters;
    balance::EnemiesConfig enemies;
    balance::DifficultyConfig difficulty = OneLevel();
    balance::ProgressConfig progress;
    balance::GameBalanceService balanceService(characters, enemies, difficulty, progress, random);
    persistence::DataContainersEvent events;
    economy::GameProgressService gameProgress(events);
    Balances balances;
    Machine machine;
    SMActivityGenerator generator(config, random);
    Team team;
    for (std::size_t i = 0; i < elements.size(); ++i)
        team.units.push_back(std::make_unique<BenchUnit>("unit" + std::to_string(i), elements[i]));
    Controller controller(config, balances, machine, generator, balanceService, gameProgress);
    // Setup hands over the team once, ahead of the loop, so the units have to be in place by then.
    controller.Setup(team);
    // The balances are not reset between spins, so payouts add up over the run.
    for (auto _ : state) {
        ActivityList combination = controller.GenerateCombination();
        controller.SetupAbilities(combination);
        controller.SetupCurrencies(combination);
        benchmark::DoNotOptimize(combination.data());
    }
    benchmark::DoNotOptimize(balances.Soft());
}

using E = combat::ElementType;

// Joint rows see every ability of a unit's definition, whatever its tier.

void BM_SpinLogic_Joint(benchmark::State& state) {
    SpinLogic<SMControllerJointRows>(state, {{E::Fire, E::Water}, {E::Wind, E::Earth}, {E::Fire, E::Lightning}}, true);
}

// A fresh team: one ability unlocked a unit, so every drawn set has an arrangement.
void BM_SpinLogic_Separated(benchmark::State& state) {
    SpinLogic<SMControllerSeparatedRows>(state, {{E::Fire}, {E::Water}, {E::Fire}}, false);
}

}  // namespace

// Name replaces the function name, so one filter on BM_SpinLogic/ selects both.
BENCHMARK(BM_SpinLogic_Joint)->Name("BM_SpinLogic/joint");
BENCHMARK(BM_SpinLogic_Separated)->Name("BM_SpinLogic/separated");
