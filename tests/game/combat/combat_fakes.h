/*
 * Lets combat code run in tests without real units, views or attacks. FakeUnit passes hits on to
 * genuine stats and effects, so damage is really computed, while the view, its spawner and the
 * probe ability mostly keep records that a test reads afterwards. The probe asset makes probe
 * abilities, and the two helpers at the end build such an asset directly or register it as a kind
 * for the loader.
 */
#pragma once
// Test doubles shared by the combat tests: a unit made of a StatsEntry and an EffectsEntry, a
// recording view pool, and a probe ability kind that records what it is told.
#include <memory>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "game/combat/abilities/ability_abstract.h"
#include "game/combat/abilities/ability_asset.h"
#include "game/combat/abilities/ability_interfaces.h"
#include "game/combat/content/ability_kind_registry.h"
#include "game/combat/effects/effects_entry.h"
#include "game/combat/stats/stats_entry.h"

namespace combat_test {

using namespace game::combat;

// Caster and target at once, as a unit view is.
class FakeUnit final : public IAbilityCaster, public IAbilityEffectsHandler {
public:
    // The effects work on this unit's own stats, which are declared first and so are built before
    // the effects and destroyed after them.
    explicit FakeUnit(engine::random::IRandom& random) : effects(random) { effects.Initialize(stats); }

    StatsEntry stats;
    EffectsEntry effects;
    // Counts lists, not effects: one list with three effects adds one.
    int applyCalls = 0;

    std::vector<StatEntity*> GetStats() override { return stats.GetStats(); }
    StatModificationList GetStatsModifications() override { return stats.GetAllStatModifications(); }
    Vec3 GetCastPoint() override { return GetCastPoint(AbilityAffectPointType::Default); }
    // The x coordinate is the number of the point type, and y is 1 for cast points but 2 for
    // affect points, so a position tells which side and which point it came from.
    Vec3 GetCastPoint(AbilityAffectPointType t) override { return {static_cast<float>(t), 1, 0}; }
    void ApplyEffects(const EffectList& list) override {
        ++applyCalls;
        effects.ApplyEffects(list);
    }
    Vec3 GetAffectPoint() override { return GetAffectPoint(AbilityAffectPointType::Default); }
    Vec3 GetAffectPoint(AbilityAffectPointType t) override { return {static_cast<float>(t), 2, 0}; }

    // As a pooled unit view: its life ends when it goes back to its pool.
    Liveness life;
    LifeWatch Life() const override { return life.Watch(); }
    // Ends the unit's life for those watching it while the object itself still exists, so a test
    // can go on reading its stats.
    void GoBackToPool() { life.Renew(); }
};

class RecordingView final : public IPooledView {
public:
    explicit RecordingView(std::string n) : name(std::move(n)) {}
    std::string name;
    int plays = 0;
    void OnSpawned(IMemoryPool&) override {}
    void OnDespawned() override {}
    // Does nothing, so a view given back keeps its record and stays owned by the spawner.
    void Despawn() override {}
    void Play() override { ++plays; }
};

class RecordingViewSpawner final : public IViewSpawner {
public:
    struct Call {
        std::string templateName;
        // Tells the two Spawn overloads apart; when false, position and rotation are just empty
        // values.
        bool placed;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Call> calls;
    // Held by unique_ptr so that the raw pointers Spawn returns stay valid when the vector grows.
    // Entry i belongs to calls[i].
    std::vector<std::unique_ptr<RecordingView>> views;

    IPooledView* Spawn(const ViewTemplate& t, const Vec3& p, const Quat& r) override {
        calls.push_back({t.name, true, p, r});
        return views.emplace_back(std::make_unique<RecordingView>(t.name)).get();
    }
    IPooledView* Spawn(const ViewTemplate& t) override {
        calls.push_back({t.name, false, {}, {}});
        return views.emplace_back(std::make_unique<RecordingView>(t.name)).get();
    }
};

// An ability that records its events and activations and otherwise keeps the base behaviour.
class ProbeAbility final : public AbilityAbstract {
public:
    using AbilityAbstract::AbilityAbstract;
    std::vector<AbilityEvent> events;
    int activations = 0;
    int deactivations = 0;
    int updates = 0;
    int physicsUpdates = 0;
    int endOfFrames = 0;
    bool realizeOnAffect = false;

    void Update(float dt) override {
        ++updates;
        AbilityAbstract::Update(dt);
    }
    // Only counts and does not call the base, unlike Update, Activate and Deactivate.
    void PhysicsUpdate(float) override { ++physicsUpdates; }
    void EndOfFrame(float) override { ++endOfFrames; }

    void Activate() override {
        ++activations;
        AbilityAbstract::Activate();
    }
    void Deactivate() override {
        ++deactivations;
        AbilityAbstract::Deactivate();
    }
    void HandleEvent(const AbilityEvent& e) override {
        events.push_back(e);
        // The event is stored first, so a callback run by AbilityRealized already finds it in
        // events.
        if (realizeOnAffect && e.Type == AbilityEventType::Affect) AbilityEntry().AbilityRealized(this);
    }
};

class ProbeAbilityAsset final : public AbilityAsset {
public:
    using AbilityAsset::AbilityAsset;
    std::string probeTag;  // the probe kind's own field, when given
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        // Self() hands over the asset's shared pointer, which is why the instance's AssetPtr()
        // compares equal to the asset that made it.
        return std::make_shared<ProbeAbility>(entry, data, Self());
    }
};

inline std::shared_ptr<ProbeAbilityAsset> MakeProbeAsset(StatModificationList stats = {}, float cooldown = 0,
                                                         std::string name = "probe") {
    AbilityAssetValues v;
    v.name = std::move(name);
    v.stats = std::move(stats);
    v.cooldown = cooldown;
    return std::make_shared<ProbeAbilityAsset>(std::move(v));
}

// Registers a probe factory under each name; the probe accepts one extra field, "probeTag".
inline void RegisterProbeKinds(game::combat::content::AbilityKindRegistry& registry, const std::vector<std::string>& names) {
    // A name that is already taken makes Register throw std::invalid_argument; names earlier in
    // the list stay registered.
    for (const auto& n : names) {
        registry.Register({n, {"probeTag"}, [](AbilityAssetValues v, const engine::data::Field& definition) {
                               auto asset = std::make_shared<ProbeAbilityAsset>(std::move(v));
                               // When the field is absent, probeTag stays empty.
                               if (auto tag = definition.Find("probeTag")) asset->probeTag = tag->AsString();
                               return std::shared_ptr<AbilityAsset>(asset);
                           }});
    }
}

}  // namespace combat_test
