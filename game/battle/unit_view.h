#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/di/inject.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/signals/callback.h"
#include "engine/tasks/task.h"
#include "game/battle/unit_asset.h"
#include "game/battle/unit_model.h"
#include "game/battle/unit_state_manager.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/abilities/ability_interfaces.h"
#include "game/combat/abilities/liveness.h"
#include "game/combat/effects/effects_entry.h"
#include "game/combat/stats/stats_entry.h"
#include "game/model/unit_data.h"

namespace game::battle {

// One fighter on the field: its stats, effects and abilities, its state machine and its model.
// Pooled: everything Initialize sets is cleared on despawn, and every spawn has a generation of
// its own, which each continuation (a wait for idle, a revive's landing) checks, so that nothing
// of an earlier life acts on the next one.
class UnitView final : public engine::scene::Component,
                       public combat::IAbilityCaster,
                       public combat::IAbilityEffectsHandler,
                       public combat::IPoolable {
public:
    using ConstructInject = engine::di::Inject<engine::random::IRandom&, combat::IViewSpawner&, engine::loop::MainLoop&>;
    void Construct(engine::random::IRandom& random, combat::IViewSpawner& views, engine::loop::MainLoop& loop);

    engine::signals::Callback<UnitView&, float> OnHeal;
    engine::signals::Callback<UnitView&, float> OnDamage;  // the amount is negative
    engine::signals::Callback<UnitView&> OnHit;
    engine::signals::Callback<UnitView&> OnDie;
    engine::signals::Callback<UnitView&> OnRevive;

    // The target of the current walk.
    engine::scene::Vec3 MovePoint{};
    float MoveTime = 0;

    void Initialize(UnitModel* model, std::shared_ptr<const UnitAsset> asset,
                    std::shared_ptr<const model::UnitData> data, const combat::StatModificationList& stats);
    // Walks to a world position in `time` seconds; a walk under way keeps its target.
    void Move(const engine::scene::Vec3& position, float time);
    // Waits for Idle, acts, waits for the end of the ability, then calls back (at once, without
    // acting, for no targets, a dead unit, or a unit that dies or is pooled meanwhile).
    engine::tasks::Task<void> UseAbility(combat::TargetList targets, std::function<void()> callback = {});
    engine::tasks::Task<void> UseAbility(combat::AbilityID abilityID, combat::TargetList targets,
                                         std::function<void()> callback = {});

    // World position of the model's anchor; the zero vector, with a warning, when it is missing.
    engine::scene::Vec3 GetPoint(UnitModelPointType type);

    // IAbilityCaster / IAbilityEffectsHandler
    std::vector<combat::StatEntity*> GetStats() override;
    combat::StatModificationList GetStatsModifications() override;
    combat::Vec3 GetCastPoint() override { return GetCastPoint(combat::AbilityAffectPointType::Default); }
    combat::Vec3 GetCastPoint(combat::AbilityAffectPointType pointType) override;
    void ApplyEffects(const combat::EffectList& effects) override;
    combat::Vec3 GetAffectPoint() override { return GetAffectPoint(combat::AbilityAffectPointType::Default); }
    combat::Vec3 GetAffectPoint(combat::AbilityAffectPointType pointType) override;
    // Ends when the unit goes back to its pool (and a new one starts at each Initialize), so a
    // projectile still in flight or a multiple attack's later round hits no later life.
    combat::LifeWatch Life() const override { return _life.Watch(); }

    // IPoolable
    void OnSpawned(combat::IMemoryPool& memoryPool) override { _pool = &memoryPool; }
    void OnDespawned() override;
    // The model back to its pool, the state machine disposed, then the view; a second call
    // before the next spawn is ignored.
    void Despawn() override;

    bool IsAlive();
    UnitState CurrentState() const;
    UnitStateManager* StateManager() const { return _stateManager.get(); }
    void ChangeState(UnitState state);
    const UnitAsset* Asset() const { return _asset.get(); }
    const std::shared_ptr<const model::UnitData>& Data() const { return _data; }
    UnitModel* Model() const { return _model; }
    IUnitAnimator* Animator() const { return _model ? _model->Animator() : nullptr; }
    combat::StatsEntry& Stats() { return *_statsEntry; }
    combat::EffectsEntry& Effects() { return *_effectsEntry; }
    combat::AbilityEntry& Abilities() { return *_abilityEntry; }
    engine::tasks::Scheduler& Tasks() { return _loop->Tasks(); }
    // Changes with every spawn and every despawn.
    std::uint64_t Generation() const { return _generation; }
    // Where the model goes: the child "ModelContainer", or the view itself.
    engine::scene::Transform& ModelContainer();

    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;
    void OnDestroy() override;

private:
    void OnHealthChanged(combat::StatEntity& stat, float difference);
    bool IsLive(std::uint64_t generation) const { return _generation == generation && _stateManager != nullptr; }
    engine::scene::Vec3 AnchorPosition(engine::scene::Transform* anchor, std::string_view pointName);
    // Everything of the current life but the view's own pool; `keep` is a model not to give back.
    void Release(UnitModel* keep);

    engine::loop::MainLoop* _loop = nullptr;
    std::unique_ptr<combat::StatsEntry> _statsEntry = std::make_unique<combat::StatsEntry>();
    std::unique_ptr<combat::EffectsEntry> _effectsEntry;
    std::unique_ptr<combat::AbilityEntry> _abilityEntry;
    combat::IMemoryPool* _pool = nullptr;
    std::unique_ptr<UnitStateManager> _stateManager;
    std::shared_ptr<const UnitAsset> _asset;
    std::shared_ptr<const model::UnitData> _data;
    UnitModel* _model = nullptr;
    engine::scene::Ref<UnitModel> _modelRef;
    engine::signals::Token _healthListener = 0;
    engine::signals::Connection _modelEvents;
    std::uint64_t _generation = 0;
    combat::Liveness _life;
};

}  // namespace game::battle
