#pragma once
// What the slot machine's tests share: symbols and a configuration built in code, a team of fake
// units with real ability entries, a random source that checks the order of its draws, and the
// economy over small tables (level 0 pays 10 soft and 2 energy a symbol, level 1 5 and 1, level 2
// 7 and 2).
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../balance/balance_fixture.h"
#include "../combat/combat_fakes.h"
#include "../economy/economy_fixture.h"
#include "engine/random/random.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/economy/currency_service.h"
#include "game/economy/game_progress_service.h"
#include "game/slot_machine/i_slot_machine_service.h"
#include "game/slot_machine/slot_machine_config.h"
#include "game/slot_machine/slot_machine_team.h"

namespace test_slot {

using namespace game::slot_machine;
using game::combat::AbilityID;
using game::combat::ElementType;
using game::model::CurrencyType;

inline const std::filesystem::path kSlotTables = test_balance::kTablesFixtures / "slot";

// Draws handed out in a scripted order of kinds: a float where the code draws a float, an integer
// where it draws an integer. A draw of the other kind than scripted, or past the script, fails
// the test at once: the order of draws is what a seed replays.
class SequenceRandom final : public engine::random::IRandom {
public:
    SequenceRandom& Float(float v) {
        _script.push_back({true, v, 0});
        return *this;
    }
    SequenceRandom& Int(int v) {
        _script.push_back({false, 0, v});
        return *this;
    }
    float Range(float min, float max) override {
        const Step s = Next(true);
        floatRanges.emplace_back(min, max);
        return s.f;
    }
    int Range(int min, int maxExclusive) override {
        const Step s = Next(false);
        intRanges.emplace_back(min, maxExclusive);
        return s.i;
    }
    bool Done() const { return _script.empty(); }
    std::size_t Left() const { return _script.size(); }

    std::vector<std::pair<float, float>> floatRanges;
    std::vector<std::pair<int, int>> intRanges;

private:
    struct Step {
        bool isFloat;
        float f;
        int i;
    };
    Step Next(bool isFloat) {
        if (_script.empty()) throw std::logic_error(isFloat ? "unscripted float draw" : "unscripted integer draw");
        Step s = _script.front();
        if (s.isFloat != isFloat)
            throw std::logic_error(isFloat ? "a float drawn where an integer was scripted"
                                           : "an integer drawn where a float was scripted");
        _script.pop_front();
        return s;
    }
    std::deque<Step> _script;
};

// Symbols with distinct icons, all of grade 1 but the chest (3) and the bolt (2).
struct Symbols {
    std::shared_ptr<SymbolLibrary> library = std::make_shared<SymbolLibrary>();
    SMActivity earth, darkness, fire, water, wind, lightning, coin, chest, bolt;

    Symbols() {
        auto ability = [&](const char* name, ElementType e) {
            auto s = std::make_shared<SMActivityAsset>();
            s->name = name;
            s->type = SMActivityType::Ability;
            s->elementType = e;
            s->icon = std::string("art/icons/") + name + ".svg";
            library->Add(s);
            return library->Find(name);
        };
        auto currency = [&](const char* name, CurrencyType c, ComboType grade) {
            auto s = std::make_shared<SMActivityAsset>();
            s->name = name;
            s->type = SMActivityType::Currency;
            s->currency = c;
            s->combo = grade;
            s->icon = std::string("art/icons/") + name + ".svg";
            library->Add(s);
            return library->Find(name);
        };
        earth = ability("earth", ElementType::Earth);
        darkness = ability("darkness", ElementType::Darkness);
        fire = ability("fire", ElementType::Fire);
        water = ability("water", ElementType::Water);
        wind = ability("wind", ElementType::Wind);
        lightning = ability("lightning", ElementType::Lightning);
        coin = currency("coin", CurrencyType::Soft, ComboType::Combo1);
        chest = currency("chest", CurrencyType::Soft, ComboType::Combo3);
        bolt = currency("bolt", CurrencyType::Energy, ComboType::Combo2);
    }
};

// Three rows, joint, bets 1/2/3/5 at 0/10/25/40; weights 60/28/12 and 70/22/8; the coin alone as
// currency symbol unless a test adds more.
inline SlotMachineConfig MakeConfig(const Symbols& s) {
    SlotMachineConfig c;
    c.rowsCount = 3;
    c.spinEnergyPrice = 1;
    c.spinMultiplierBlock = {{1, 0}, {2, 10}, {3, 25}, {5, 40}};
    c.spinMaxMultiplier = 5;
    c.spinHoldTimeToAuto = 0.6f;
    c.useAutoAttack = true;
    c.useJointRows = true;
    c.generalActivities = {s.coin, s.chest};
    c.generalActivitiesChances = {{s.coin, 3}, {s.chest, 1}};
    c.generalComboChances = {{ComboType::Combo1, 70}, {ComboType::Combo2, 22}, {ComboType::Combo3, 8}};
    c.abilitiesActivities = {s.earth, s.darkness, s.fire, s.water, s.wind, s.lightning};
    c.abilitiesComboChances = {{ComboType::Combo1, 60}, {ComboType::Combo2, 28}, {ComboType::Combo3, 12}};
    c.comboMultiplierMatrix = {{1, 1.5f, 2}, {1.5f, 2.5f, 4}, {2.5f, 4, 6}};
    c.symbols = s.library;
    return c;
}

inline game::combat::AbilityAssetPtr ElementAsset(ElementType element, std::string name) {
    game::combat::AbilityAssetValues v;
    v.name = std::move(name);
    v.elementType = element;
    return std::make_shared<combat_test::ProbeAbilityAsset>(std::move(v));
}

// A unit of the team: its definition's abilities with their elements and tiers, its tier, and a
// real ability entry holding the instances it can use (unlocked at its tier, then the base attack).
class FakeUnit final : public ISlotMachineUnit {
public:
    struct Ability {
        AbilityID id;
        ElementType element;
        int tier = 0;
    };

    FakeUnit(std::string name, std::vector<Ability> abilities, int tier = 0,
             ElementType baseAttack = ElementType::Earth)
        : _name(std::move(name)), _tier(tier), _entry(_views) {
        for (const auto& a : abilities)
            _abilities.push_back({a.id, ElementAsset(a.element, _name + "_" + std::to_string(static_cast<int>(a.id))),
                                  a.tier});
        game::combat::AbilityList instances;
        std::vector<game::combat::UnitAbility> usable;
        for (const auto& a : _abilities)
            if (a.tier <= _tier) usable.push_back(a);
        usable.push_back({AbilityID::BaseAttack, ElementAsset(baseAttack, _name + "_base"), 0});
        for (const auto& a : usable) instances.push_back(a.asset->GetAbility(_entry, {a.abilityID, 1}));
        _entry.Initialize(std::move(instances));
    }

    std::string_view UnitName() const override { return _name; }
    std::span<const game::combat::UnitAbility> DefinitionAbilities() const override { return _abilities; }
    int Tier() const override { return _tier; }
    game::combat::AbilityEntry& AbilityEntry() override { return _entry; }

    game::combat::AbilityEntry& Entry() { return _entry; }

private:
    std::string _name;
    int _tier;
    std::vector<game::combat::UnitAbility> _abilities;
    combat_test::RecordingViewSpawner _views;
    game::combat::AbilityEntry _entry;
};

class FakeTeam final : public ISlotMachineTeam {
public:
    FakeUnit& Add(std::string name, std::vector<FakeUnit::Ability> abilities, int tier = 0,
                  ElementType baseAttack = ElementType::Earth) {
        return *_units.emplace_back(std::make_unique<FakeUnit>(std::move(name), std::move(abilities), tier, baseAttack));
    }
    std::size_t UnitsCount() const override { return _units.size(); }
    FakeUnit& Unit(std::size_t index) override { return *_units.at(index); }

private:
    std::vector<std::unique_ptr<FakeUnit>> _units;
};

// The bet and the rows as a controller sees the service.
class FakeMachine final : public ISlotMachineService {
public:
    std::int32_t bet = 1;
    std::map<int, ActivityList> rows;
    std::int32_t CurrentMultiplier() const override { return bet; }
    void SetRowActivities(int rowIndex, std::span<const SMActivity> activities) override {
        rows[rowIndex].assign(activities.begin(), activities.end());
    }
};

// The currencies and the progress over the slot test tables, in memory.
struct Economy {
    engine::storage::MemoryPreferences prefs;
    game::persistence::PreferencesStorageProvider provider{prefs};
    game::persistence::DataContainersEvent events;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    test_balance::BalanceTables tables{kSlotTables};
    game::persistence::DataContainersService registry{provider, events, app, loop};
    game::economy::CurrenciesDefaultValues defaults{
        {{CurrencyType::Hard, 0}, {CurrencyType::Soft, 100}, {CurrencyType::Energy, 50}}};
    std::optional<game::economy::CurrencyService> currency;
    std::optional<game::economy::GameProgressService> progress;

    Economy() {
        bus.DeclareSignalOptional<game::signals::CurrencyValueChangeSignal>();
        currency.emplace(events, bus, defaults, &tables.service);
        currency->Initialize();
        progress.emplace(events);
    }
};

}  // namespace test_slot
