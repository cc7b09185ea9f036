/*
 * Ties a unit's stats, effects, abilities, state machine and model together for one life between
 * Initialize and Despawn. Construct must come first, as it makes the entries that Initialize
 * fills. Health changes arrive through a stat listener, which raises the unit's events and picks
 * Death or Revive; frames go to the state machine, and the model's animation events go to the
 * abilities. The generation counter changes at both ends of a life, so a waiting UseAbility can
 * tell that its unit has gone.
 */
#include "game/battle/unit_view.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "game/battle/log_texts.h"

namespace game::battle {

void UnitView::Construct(engine::random::IRandom& random, combat::IViewSpawner& views, engine::loop::MainLoop& loop) {
    _loop = &loop;
    _effectsEntry = std::make_unique<combat::EffectsEntry>(random);
    _abilityEntry = std::make_unique<combat::AbilityEntry>(views);
}

engine::scene::Transform& UnitView::ModelContainer() {
    if (engine::scene::Transform* t = Transform().Find("ModelContainer")) return *t;
    return Transform();
}

// Until the state manager is made further down, OnHealthChanged returns at once, so filling the
// stats raises no heal or damage event. Asset and data may be null: the unit then has no
// abilities, or tier 0. A null model is accepted too and leaves the unit without animation.
void UnitView::Initialize(UnitModel* model, std::shared_ptr<const UnitAsset> asset,
                          std::shared_ptr<const model::UnitData> data, const combat::StatModificationList& stats) {
    if (!_abilityEntry || !_effectsEntry) throw std::logic_error("UnitView initialized before it was injected");
    // A view initialized again without a despawn first starts clean all the same.
    if (_stateManager) Release(model);
    ++_generation;
    _life.Renew();

    _statsEntry->Initialize(stats);
    _healthListener = _statsEntry->AddStatPointChangeListener(
        combat::StatType::Health, [this](combat::StatEntity& stat, float difference) { OnHealthChanged(stat, difference); });
    _effectsEntry->Initialize(*_statsEntry);
    _effectsEntry->Attach(*_loop);

    const int tier = data ? data->Tier() : 0;
    const std::vector<UnitAbility> unitAbilities = asset ? asset->GetAllAbilities(tier, true) : std::vector<UnitAbility>{};
    // Reads the asset, so it has to stay above the moves that empty the parameters.
    _abilityEntry->Initialize(combat::BuildAbilityInstances(asset ? asset->unitName : std::string(), unitAbilities,
                                                            asset ? asset->abilitiesData : std::vector<combat::AbilityData>{},
                                                            *_abilityEntry));
    _abilityEntry->Attach(*_loop);

    _data = std::move(data);
    _asset = std::move(asset);
    _model = model;
    _modelRef = engine::scene::Ref<UnitModel>(model);
    _stateManager = std::make_unique<UnitStateManager>(*this);
    _stateManager->ChangeState(UnitState::Idle);
    if (model != nullptr) {
        _modelEvents = model->OnAnimationEvent.Connect([this](const UnitAnimationEvent& e) {
            _abilityEntry->HandleAnimationEvent(e.IntValue, e.StringValue);
        });
    }
}

// A change of -10 that leaves 0 points raises OnDamage and OnHit, enters Death, then raises OnDie.
// In Death or Dissolve further damage raises OnDamage alone, while a heal that brings the points
// above 0 raises OnHeal, enters Revive, then raises OnRevive. The state changes before OnDie and
// OnRevive, so their subscribers see the new one.
void UnitView::OnHealthChanged(combat::StatEntity& stat, float difference) {
    if (difference == 0 || std::isnan(difference) || !_stateManager) return;
    if (difference > 0) {
        OnHeal(*this, difference);
    } else {
        OnDamage(*this, difference);
    }
    if (!_stateManager) return;  // a subscriber despawned the unit
    const UnitState state = _stateManager->CurrentState();
    if (state == UnitState::Death || state == UnitState::Dissolve) {
        if (stat.Points() > 0) {
            _stateManager->ChangeState(UnitState::Revive);
            OnRevive(*this);
        }
        return;
    }
    if (difference < 0) OnHit(*this);
    // Checked again because an OnHit subscriber may have despawned the unit.
    if (_stateManager && stat.Points() <= 0) {
        _stateManager->ChangeState(UnitState::Death);
        OnDie(*this);
    }
}

void UnitView::Move(const engine::scene::Vec3& position, float time) {
    if (!_stateManager || _stateManager->CurrentState() == UnitState::Move) return;
    // Both fields must be set before the change of state, whose entry copies them.
    MovePoint = position;
    MoveTime = time;
    _stateManager->ChangeState(UnitState::Move);
}

engine::tasks::Task<void> UnitView::UseAbility(combat::TargetList targets, std::function<void()> callback) {
    // The view may be pooled (generation), or even destroyed (the ref), while this waits. The
    // conditions are named locals: temporaries inside a co_await expression are not safe here.
    const engine::scene::Ref<UnitView> self(this);
    const std::uint64_t generation = _generation;
    // Liveness is tested first wherever this is used, so the later self.Get() calls have a view to
    // point to.
    const std::function<bool()> live = [self, generation] {
        UnitView* v = self.Get();
        return v != nullptr && v->IsLive(generation);
    };
    if (!targets.empty() && IsAlive()) {
        engine::tasks::Scheduler& tasks = _loop->Tasks();
        // Also true when the unit is gone or dead, so the wait does not hang on a unit that will
        // not be idle again.
        const std::function<bool()> idleOrGone = [self, live] {
            return !live() || !self.Get()->IsAlive() || self.Get()->CurrentState() == UnitState::Idle;
        };
        co_await tasks.WaitUntil(idleOrGone);
        // The wait may have ended for any of its reasons, so life and health are tested once more
        // before acting.
        if (live() && self.Get()->IsAlive()) {
            UnitView& view = *self.Get();
            // Caster and targets go in before the change of state, because entering Ability
            // activates the ability immediately.
            view._abilityEntry->SetCaster(&view);
            view._abilityEntry->SetTargets(std::move(targets));
            view.ChangeState(UnitState::Ability);
            const std::function<bool()> doneOrGone = [self, live] {
                return !live() || self.Get()->CurrentState() != UnitState::Ability;
            };
            co_await tasks.WaitUntil(doneOrGone);
        }
    }
    // Reached whether or not the ability ran. The callback is a parameter kept in the coroutine's
    // frame, so it can be called even after the view is destroyed.
    if (callback) callback();
}

// Not a coroutine itself: the ability is chosen at the moment of the call, before the wait for
// Idle begins.
engine::tasks::Task<void> UnitView::UseAbility(combat::AbilityID abilityID, combat::TargetList targets,
                                               std::function<void()> callback) {
    if (_abilityEntry) _abilityEntry->SetNextAbility(abilityID);
    return UseAbility(std::move(targets), std::move(callback));
}

// A unit without a health stat counts as dead.
bool UnitView::IsAlive() {
    const combat::StatEntity* health = _statsEntry->FindStatEntity(combat::StatType::Health);
    return health != nullptr && health->Points() > 0;
}

UnitState UnitView::CurrentState() const { return _stateManager ? _stateManager->CurrentState() : UnitState::None; }

void UnitView::ChangeState(UnitState state) {
    if (_stateManager) _stateManager->ChangeState(state);
}

// The name in the warning is the asset's, or the scene object's when there is no asset.
engine::scene::Vec3 UnitView::AnchorPosition(engine::scene::Transform* anchor, std::string_view pointName) {
    if (anchor != nullptr) return anchor->Position();
    engine::log::Warning(log_texts::kMissingModelPoint, _asset ? _asset->unitName : GameObject().Name(), pointName);
    return engine::scene::Vec3::Zero();
}

// Looks the model up through the ref rather than the raw pointer, so a destroyed model is treated
// as a missing anchor.
engine::scene::Vec3 UnitView::GetPoint(UnitModelPointType type) {
    UnitModel* model = _modelRef.Get();
    return AnchorPosition(model ? model->GetPointByType(type) : nullptr, engine::data::EnumToName(type));
}

combat::Vec3 UnitView::GetCastPoint(combat::AbilityAffectPointType pointType) { return GetAffectPoint(pointType); }

combat::Vec3 UnitView::GetAffectPoint(combat::AbilityAffectPointType pointType) {
    UnitModel* model = _modelRef.Get();
    return AnchorPosition(model ? model->GetAbilityAffectPointByType(pointType) : nullptr,
                          engine::data::EnumToName(pointType));
}

std::vector<combat::StatEntity*> UnitView::GetStats() { return _statsEntry->GetStats(); }

combat::StatModificationList UnitView::GetStatsModifications() { return _statsEntry->GetAllStatModifications(); }

void UnitView::ApplyEffects(const combat::EffectList& effects) {
    if (_effectsEntry) _effectsEntry->ApplyEffects(effects);
}

void UnitView::Update(float deltaTime) {
    if (_stateManager) _stateManager->Update(deltaTime);
}

void UnitView::FixedUpdate(float fixedDeltaTime) {
    if (_stateManager) _stateManager->PhysicsUpdate(fixedDeltaTime);
}

// Model events are cut before the model is despawned, so none reaches the abilities while they are
// taken down. The generation moves on here as well as in Initialize: a first life has 1, its
// release makes 2 and the next life gets 3, so a wait holding 1 never matches again. The health
// listener, model pointers and event subscribers are left for OnDespawned.
void UnitView::Release(UnitModel* keep) {
    _modelEvents.Reset();
    if (UnitModel* model = _modelRef.Get(); model != nullptr && model != keep) model->Despawn();
    if (_stateManager) _stateManager->Dispose();
    _stateManager.reset();
    if (_abilityEntry) {
        _abilityEntry->Detach();
        _abilityEntry->Initialize({});
        _abilityEntry->Dispose();
    }
    if (_effectsEntry) _effectsEntry->Dispose();
    ++_generation;
    _life.Renew();
}

void UnitView::Despawn() {
    // A view that was spawned but not initialized still has its pool, so it passes this test and
    // is given back.
    if (!_stateManager && _pool == nullptr) return;  // already given back
    Release(nullptr);
    if (_pool != nullptr) {
        _pool->Despawn(*this);
    } else {
        OnDespawned();
    }
}

// Clears what Release leaves, so that subscribers, asset and data of one life do not carry over
// into the next. A listener token of 0 means none is registered.
void UnitView::OnDespawned() {
    _pool = nullptr;
    if (_healthListener != 0) _statsEntry->RemoveStatPointChangeListener(combat::StatType::Health, _healthListener);
    _healthListener = 0;
    _stateManager.reset();
    _model = nullptr;
    _modelRef.Reset();
    _data.reset();
    _asset.reset();
    OnHeal.Clear();
    OnDamage.Clear();
    OnHit.Clear();
    OnDie.Clear();
    OnRevive.Clear();
}

// Undoes the two Attach calls made in Initialize, so the loop is not left with entries that are
// destroyed along with this view.
void UnitView::OnDestroy() {
    _modelEvents.Reset();
    if (_abilityEntry) _abilityEntry->Detach();
    if (_effectsEntry) _effectsEntry->Detach();
}

}  // namespace game::battle
