/*
 * Each fake keeps its state in public members that a test fills before the window runs and reads
 * afterwards. The roster and the currencies carry out changes for real and then announce them,
 * through the signal bus and a callback, so listeners react as they would in play. The tutorial
 * and preview fakes only append lines to a list. The definitions answer lookups from a map, and
 * the box pool builds real objects from templates and hands them out again after a despawn.
 */
#pragma once
// Small stand-ins for the services the character window talks to, each writing down what it was
// asked, so a test reads the window's effects in order.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/callback.h"
#include "engine/signals/signal_bus.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/abilities/ability_asset.h"
#include "game/economy/economy_signals.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/character_info/ability_info_handler.h"
#include "game/ui/character_info/i_character_definitions.h"
#include "game/ui/preview/i_preview_service.h"
#include "game/ui/tutorials/i_tutorial_manager.h"

namespace test_info {

using game::economy::UnitDataList;
using game::economy::UnitDataPtr;
using game::model::UnitData;

// The roster in the order given; the first `activeCount` are the active team.
class FakeRoster final : public game::economy::IPlayerTeamService {
public:
    // The bus is kept by reference and must outlive the roster.
    explicit FakeRoster(engine::signals::SignalBus& bus) : _bus(bus) {}

    UnitDataList all;
    // May be larger than the roster: the getters cap it at the number of units, so two units with
    // a count of 3 are both active and none is left over.
    std::size_t activeCount = 3;

    const UnitDataList& GetAllUnits() const override { return all; }
    // The list is rebuilt on each call to follow changes to the public members. The reference
    // points to one shared list, so a later call also changes what an earlier caller sees.
    const UnitDataList& GetActiveUnits() const override {
        _active.assign(all.begin(), all.begin() + static_cast<long>(std::min(activeCount, all.size())));
        return _active;
    }
    // Returns the rest in the order given, without sorting, so a test that depends on sorted units
    // must fill the roster in that order.
    UnitDataList GetNonActiveUnitsSorted() const override {
        return UnitDataList(all.begin() + static_cast<long>(std::min(activeCount, all.size())), all.end());
    }
    UnitDataList GetAllUnitsSorted() const override { return all; }

    // Changes the shared unit in place and then fires, so a listener already sees the new level.
    // No cost or limit is checked here.
    UnitDataPtr LevelUpUnit(const UnitDataPtr& unit, int amount) override {
        unit->IncreaseLevel(amount);
        return Changed(unit, Type::Level);
    }
    // The id must belong to a unit in the roster: Find gives null for others, and the overload
    // dereferences its unit.
    UnitDataPtr LevelUpUnit(std::string_view id, int amount) override { return LevelUpUnit(Find(id), amount); }
    UnitDataPtr TierUpUnit(const UnitDataPtr& unit, int amount) override {
        unit->IncreaseTier(amount);
        return Changed(unit, Type::Tier);
    }
    UnitDataPtr TierUpUnit(std::string_view id, int amount) override { return TierUpUnit(Find(id), amount); }
    UnitDataPtr AddUnitCardsAmount(const UnitDataPtr& unit, int amount) override {
        unit->IncreaseCardsCount(amount);
        return Changed(unit, Type::Card);
    }
    UnitDataPtr AddUnitCardsAmount(std::string_view id, int amount) override { return AddUnitCardsAmount(Find(id), amount); }
    // Uses the same Card type as adding does, so a listener learns that the count changed but not
    // in which direction.
    UnitDataPtr RemoveUnitCardsAmount(const UnitDataPtr& unit, int amount) override {
        unit->DecreaseCardsCount(amount);
        return Changed(unit, Type::Card);
    }
    UnitDataPtr RemoveUnitCardsAmount(std::string_view id, int amount) override {
        return RemoveUnitCardsAmount(Find(id), amount);
    }
    void SetAutoTeam() override {}
    // The active team follows from the order and the count alone, so this and SetAutoTeam change
    // nothing and fire nothing.
    void ReplaceUnitInActiveTeam(const UnitData&, const UnitData&) override {}

    UnitDataPtr Find(std::string_view id) const {
        for (const auto& u : all)
            if (u->Id() == id) return u;
        return nullptr;
    }

private:
    using Type = Signals::UnitDataUpdateSignal::UnitDataUpdateType;
    // The last step of each change. It has to run after the unit is modified, because the signal
    // carries the unit itself.
    UnitDataPtr Changed(const UnitDataPtr& unit, Type type) {
        _bus.Fire(Signals::UnitDataUpdateSignal{unit, type});
        return unit;
    }
    engine::signals::SignalBus& _bus;
    // Mutable, because the const getter refills it and returns a reference.
    mutable UnitDataList _active;
};

class FakeCurrencies final : public game::economy::ICurrencyService {
public:
    std::map<game::model::CurrencyType, std::int32_t> balances;

    std::int32_t Hard() const override { return GetCurrency(game::model::CurrencyType::Hard); }
    std::int32_t Soft() const override { return GetCurrency(game::model::CurrencyType::Soft); }
    std::int32_t Energy() const override { return GetCurrency(game::model::CurrencyType::Energy); }
    // A currency that was never set reads as 0, and looking it up adds no entry to the map.
    std::int32_t GetCurrency(game::model::CurrencyType type) const override {
        auto it = balances.find(type);
        return it == balances.end() ? 0 : it->second;
    }
    // Stores before it notifies, so a listener that asks for the balance gets the new one. It
    // notifies even when the value is unchanged. Writing to the map directly notifies nobody,
    // which suits the setup of a test.
    std::int32_t Set(game::model::CurrencyType type, std::int32_t value) override {
        balances[type] = value;
        _changed.Invoke(type);
        return value;
    }
    // Goes through Set, so one change gives one notification. There is no lower bound here: Reduce
    // can take a balance below zero, and only TryReduce refuses.
    std::int32_t Add(game::model::CurrencyType type, std::int32_t value) override {
        return Set(type, GetCurrency(type) + value);
    }
    std::int32_t Reduce(game::model::CurrencyType type, std::int32_t value) override { return Add(type, -value); }
    bool TryReduce(game::model::CurrencyType type, std::int32_t value) override {
        // Spending the whole balance is allowed: with 10, a price of 10 leaves 0 and succeeds,
        // while 11 returns false with no change and no notification.
        if (GetCurrency(type) - value < 0) return false;
        Reduce(type, value);
        return true;
    }
    engine::signals::Callback<game::model::CurrencyType>& OnCurrencyValueChange() override { return _changed; }

private:
    engine::signals::Callback<game::model::CurrencyType> _changed;
};

// Each call as one line: "show Update 4 LevelUpButton" names the anchor's object.
class FakeTutorial final : public game::ui::ITutorialManager {
public:
    std::vector<std::string> calls;

    // Records the request and then reports that nothing was shown, so the caller takes its path
    // without a tutorial.
    bool TryShowTutorialPart(game::ui::TutorialType type, std::int32_t step, engine::ui::RectTransform* anchor) override {
        calls.push_back("show " + Name(type) + " " + std::to_string(step) + " " + Of(anchor));
        return false;
    }
    void TrySaveTutorialPart(game::ui::TutorialType type, std::int32_t step) override {
        calls.push_back("save " + Name(type) + " " + std::to_string(step));
    }
    void HideTutorialPart() override { calls.push_back("hide"); }
    void ChangeHintParent(engine::ui::RectTransform* parent) override { calls.push_back("parent " + Of(parent)); }
    void SetHintDefaultParent() override { calls.push_back("default parent"); }
    // No part ever counts as completed, so a caller that asks first still goes on to its show or
    // save calls.
    bool IsTutorialCompleted(game::ui::TutorialType, std::int32_t) const override { return false; }

private:
    static std::string Name(game::ui::TutorialType type) {
        // There is no default case, so a compiler can warn when a new enumerator lacks a name
        // here.
        switch (type) {
            case game::ui::TutorialType::Spin: return "Spin";
            case game::ui::TutorialType::Update: return "Update";
            case game::ui::TutorialType::NewCharacter: return "NewCharacter";
            case game::ui::TutorialType::TierUp: return "TierUp";
        }
        return "?";
    }
    // A null anchor is a valid argument and is written as "none".
    static std::string Of(engine::ui::RectTransform* rect) { return rect ? rect->GameObject().Name() : "none"; }
};

class FakePreview final : public game::ui::IPreviewService {
public:
    std::vector<std::string> calls;

    void SetTeamPreviewZone() override { calls.push_back("team zone"); }
    void SetCharacterPreviewZone() override { calls.push_back("character zone"); }
    void DisablePreviewZone() override { calls.push_back("disabled"); }
    // Not recorded, so tests that compare the whole list do not depend on it.
    void SetPreviewSlotsActivity(bool) override {}
    void SetCharaterPreview(const UnitData& data) override { calls.push_back("preview " + data.Id()); }
    void ShowCharacterEffect(const UnitData& data, game::ui::CharacterInfoTabType type) override {
        // Tells only Level apart: a tab of another type is written as Tier.
        calls.push_back("effect " + data.Id() + (type == game::ui::CharacterInfoTabType::Level ? " Level" : " Tier"));
    }
    // Counts whole lines that match exactly, so "preview" alone does not match a line that also
    // carries an id.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// Carries the name, element and description that the window displays. It can't be used to run an
// ability, since GetAbility returns null.
class TestAbilityAsset final : public game::combat::AbilityAsset {
public:
    using AbilityAsset::AbilityAsset;
    std::shared_ptr<game::combat::AbilityAbstract> GetAbility(game::combat::IAbilityEntry&,
                                                              const game::combat::AbilityData&) const override {
        return nullptr;
    }
};

// Builds an ability whose text follows from its name: "Fireball" gives "Fireball hits hard", which
// a test can look for on screen. The tier is the one the definitions filter by.
inline game::combat::UnitAbility Ability(game::combat::AbilityID id, const std::string& name, int tier,
                                         game::combat::ElementType element = game::combat::ElementType::Fire) {
    game::combat::AbilityAssetValues values;
    values.name = name;
    values.elementType = element;
    values.description.abilityName = name;
    values.description.abilityText = name + " hits hard";
    return {id, std::make_shared<TestAbilityAsset>(std::move(values)), tier};
}

// Passives and the auto attack are kept apart from the abilities because the queries below combine
// them differently.
struct Definition {
    std::string unitName;
    game::model::ClassType unitClass = game::model::ClassType::None;
    std::vector<game::combat::UnitAbility> abilities, passives;
    game::combat::UnitAbility autoAttack;
};

class FakeDefinitions final : public game::ui::ICharacterDefinitions {
public:
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, Definition, std::less<>> units;

    bool Has(std::string_view id) const override { return Get(id) != nullptr; }
    // Unknown ids are no error: they give an empty name, the class None or an empty list.
    std::string UnitName(std::string_view id) const override { return Get(id) ? Get(id)->unitName : ""; }
    game::model::ClassType UnitClass(std::string_view id) const override {
        return Get(id) ? Get(id)->unitClass : game::model::ClassType::None;
    }
    // No tier limit. The order is fixed as abilities, passives, auto attack, and the auto attack
    // is added even if the test never filled it in.
    std::vector<game::combat::UnitAbility> GetAllAbilities(std::string_view id) const override {
        const Definition* d = Get(id);
        if (!d) return {};
        auto out = d->abilities;
        out.insert(out.end(), d->passives.begin(), d->passives.end());
        out.push_back(d->autoAttack);
        return out;
    }
    // Unlike the overload above, this leaves the passives out and takes the auto attack only on
    // request, whatever its tier.
    std::vector<game::combat::UnitAbility> GetAllAbilities(std::string_view id, int tier, bool addAutoAttack) const override {
        const Definition* d = Get(id);
        if (!d) return {};
        auto out = UpTo(d->abilities, tier);
        if (addAutoAttack) out.push_back(d->autoAttack);
        return out;
    }
    // Both lists up to the tier, with abilities before passives and never the auto attack.
    std::vector<game::combat::UnitAbility> GetAllAbilitiesPerTier(std::string_view id, int tier) const override {
        const Definition* d = Get(id);
        if (!d) return {};
        auto out = UpTo(d->abilities, tier);
        auto passives = UpTo(d->passives, tier);
        out.insert(out.end(), passives.begin(), passives.end());
        return out;
    }
    std::vector<game::combat::UnitAbility> GetActiveAbilities(std::string_view id) const override {
        return Get(id) ? Get(id)->abilities : std::vector<game::combat::UnitAbility>{};
    }

private:
    // The pointer leads into the map. It stays valid when other units are added, but not once its
    // own entry is erased.
    const Definition* Get(std::string_view id) const {
        auto it = units.find(id);
        return it == units.end() ? nullptr : &it->second;
    }
    // The limit is inclusive and the order is kept: from tiers 1, 3, 2 a limit of 2 keeps 1, 2.
    static std::vector<game::combat::UnitAbility> UpTo(const std::vector<game::combat::UnitAbility>& list, int tier) {
        std::vector<game::combat::UnitAbility> out;
        for (const auto& a : list)
            if (a.tier <= tier) out.push_back(a);
        return out;
    }
};

// The description boxes, made from their templates and reused as the game's pool does.
class FakeBoxPool final : public game::combat::IViewSpawner, public game::combat::IMemoryPool {
public:
    // The world, the registry and the templates are kept by reference and must outlive the pool.
    FakeBoxPool(engine::scene::World& world, const engine::scene::ComponentRegistry& registry,
                engine::scene::TemplateReader& templates)
        : _world(world), _registry(registry), _templates(templates) {}

    // Counts boxes built, not boxes spawned: spawning, despawning and spawning the same template
    // again leaves it at 1.
    int created = 0;

    game::combat::IPooledView* Spawn(const game::combat::ViewTemplate& view, const game::combat::Vec3&,
                                     const game::combat::Quat&) override {
        // Position and rotation are ignored.
        return Spawn(view);
    }
    game::combat::IPooledView* Spawn(const game::combat::ViewTemplate& view) override {
        game::ui::AbilityInfoHandler* box = nullptr;
        // Free boxes are kept per template name, so a box is reused only for the template it was
        // built from. The one returned last is handed out first.
        auto& free = _free[view.name];
        if (!free.empty()) {
            box = free.back();
            free.pop_back();
        } else {
            auto source = _templates.Load("templates/" + view.name + ".json");
            auto& object = engine::scene::Instantiate(_world, _registry, *source);
            // The template's root object must carry an AbilityInfoHandler, because the result is
            // used below without a check.
            box = object.GetComponent<game::ui::AbilityInfoHandler>();
            ++created;
        }
        // Despawn receives only the box, so the template name is remembered here to find the right
        // free list again.
        _names[box] = view.name;
        box->GameObject().SetActive(true);
        // The object is already active at this point. The box is handed this pool as the one it
        // was spawned from.
        box->OnSpawned(*this);
        return box;
    }
    void Despawn(game::combat::IPoolable& poolable) override {
        auto* box = dynamic_cast<game::ui::AbilityInfoHandler*>(&poolable);
        // Ignores foreign poolables and a second despawn. Without the spawned check a box could
        // enter the free list twice, and two later spawns would share it.
        if (!box || !box->IsSpawned()) return;
        box->GameObject().SetActive(false);
        box->OnDespawned();
        // Put back only after the box has been hidden and told of the despawn, so it is fully
        // released before it can be reused.
        _free[_names[box]].push_back(box);
    }
    // This and Clear do nothing: boxes in use stay spawned, and the free lists are kept.
    void DespawnAll() override {}
    void Clear() override {}

private:
    engine::scene::World& _world;
    const engine::scene::ComponentRegistry& _registry;
    engine::scene::TemplateReader& _templates;
    std::map<std::string, std::vector<game::ui::AbilityInfoHandler*>> _free;
    std::map<game::ui::AbilityInfoHandler*, std::string> _names;
};

}  // namespace test_info
