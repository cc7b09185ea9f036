/*
 * Runs a unit's behaviour as a set of state objects, one current at a time, which drive the unit's
 * animator and transform. The manager passes frames to the current state, and a state whose work
 * is done calls ChangeState back on the manager. The state objects live as long as their manager
 * and can be entered many times, so a state with fields of its own sets them anew on entry.
 * Ability, Move and Dissolve lower on exit the animator flag they raised on entry.
 */
#include "game/battle/unit_state_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/battle/log_texts.h"
#include "game/battle/unit_view.h"

namespace game::battle {

namespace {

namespace P = UnitAnimationParams;

// Reaches the unit through the manager, looked up afresh at each call. View() dereferences, so it
// needs a manager that still has its view; Anim() gives null without a view, a model or an
// animator, and callers check for it.
class StateBase : public IUnitState {
public:
    explicit StateBase(UnitStateManager& manager) : _manager(manager) {}

protected:
    UnitView& View() const { return *_manager.View(); }
    IUnitAnimator* Anim() const { return _manager.View() ? _manager.View()->Animator() : nullptr; }
    UnitStateManager& _manager;
};

// The manager starts in None without entering it, so this reset runs only on a later change back
// to None.
class UnitStateNone final : public StateBase {
public:
    using StateBase::StateBase;
    void EnterState() override {
        if (auto* a = Anim()) a->Reset();
    }
};

class UnitStateIdle final : public StateBase {
public:
    using StateBase::StateBase;
};

// Entry activates the ability at once, so its caster and targets must already be set. The
// ability's own IsActive ends the state, not the animation, so a unit without an animator leaves
// it too.
class UnitStateAbility final : public StateBase {
public:
    using StateBase::StateBase;
    void EnterState() override {
        combat::AbilityEntry& entry = View().Abilities();
        const combat::AbilityID id = entry.NextAbilityID();
        // Nothing is started here; the next Update returns to Idle unless it finds an ability
        // still active.
        if (id == combat::AbilityID::None) return;
        entry.AbilityActivate(id);
        IUnitAnimator* a = Anim();
        if (a == nullptr) return;
        a->SetBool(P::IsBattle, true);
        if (combat::AbilityAbstract* current = entry.CurrentAbility())
            a->SetFloat(P::SpeedMultiplier, current->Data().speedMultiplier);
        a->SetInteger(P::AbilityID, static_cast<std::int32_t>(id));
        // The trigger comes after the id and the speed, so both are in place when the animator
        // acts on it.
        a->SetTrigger(P::AbilityUse);
    }
    void Update(float) override {
        combat::AbilityAbstract* current = View().Abilities().CurrentAbility();
        if (current == nullptr || !current->IsActive) _manager.ChangeState(UnitState::Idle);
    }
    void ExitState() override {
        if (auto* a = Anim()) a->SetBool(P::IsBattle, false);
    }
};

// A linear walk of MoveTime seconds, driven by the unit's own frames: it ends with the state
// machine, so a pooled unit leaves no walk behind.
class UnitStateMove final : public StateBase {
public:
    using StateBase::StateBase;
    void EnterState() override {
        if (auto* a = Anim()) a->SetBool(P::IsMove, true);
        // Start, target and duration are copied on entry, so later writes to MovePoint or MoveTime
        // do not bend a walk under way.
        _from = View().Transform().Position();
        _to = View().MovePoint;
        _duration = View().MoveTime;
        _elapsed = 0;
    }
    void Update(float deltaTime) override {
        _elapsed += deltaTime;
        // Walking from x = 0 to x = 10 in 2 s, an elapsed 0.5 s gives t = 0.25 and x = 2.5. A
        // duration of 0 or less gives t = 1, so the unit arrives on its first frame.
        const float t = _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
        View().Transform().SetPosition(_from + (_to - _from) * t);
        if (t >= 1.0f && _manager.CurrentState() == UnitState::Move) _manager.ChangeState(UnitState::Idle);
    }
    void ExitState() override {
        if (auto* a = Anim()) a->SetBool(P::IsMove, false);
    }

private:
    engine::scene::Vec3 _from{}, _to{};
    float _duration = 0, _elapsed = 0;
};

class UnitStateDeath final : public StateBase {
public:
    using StateBase::StateBase;
    void EnterState() override {
        if (UnitModel* model = View().Model()) {
            // Connected before the trigger is set, so the end of the clip cannot be missed.
            // Without a model there is no finish event, and the unit stays in Death until
            // something else changes its state.
            _finish = model->OnAnimationFinish.Connect([this](UnitAnimationType type) {
                if (type == UnitAnimationType::Die) Died();
            });
        }
        if (auto* a = Anim()) a->SetTrigger(P::Death);
    }
    void ExitState() override { _finish.Reset(); }

private:
    void Died() {
        UnitView& view = View();
        const UnitAsset* asset = view.Asset();
        if (asset != nullptr && !asset->deathVfx.Empty()) {
            if (combat::IPooledView* vfx =
                    view.Abilities().Spawn(asset->deathVfx, view.Transform().Position(), engine::scene::Quat::Identity()))
                vfx->Play();
        } else {
            engine::log::Warning(log_texts::kMissingDeathVfx, asset ? asset->unitName : std::string());
        }
        // Comes last because it runs ExitState, which drops the very subscription this call came
        // from.
        _manager.ChangeState(UnitState::Dissolve);
    }
    engine::signals::Connection _finish;
};

// Has no end of its own: with no Update, it lasts until a change from outside, such as the view's
// move to Revive when health rises above 0.
class UnitStateDissolve final : public StateBase {
public:
    using StateBase::StateBase;
    void EnterState() override {
        if (auto* a = Anim()) a->SetBool(P::Dissolve, true);
    }
    void ExitState() override {
        if (auto* a = Anim()) a->SetBool(P::Dissolve, false);
    }
};

// Drops from 5 units above to the unit's place in 0.35 s, then idles 1 s after landing, but
// only if nothing else (a death) took the unit meanwhile.
class UnitStateRevive final : public StateBase {
public:
    using StateBase::StateBase;
    static constexpr float kDropHeight = 5.0f;
    static constexpr float kMoveTime = 0.35f;
    static constexpr float kLandedWait = 1.0f;

    void EnterState() override {
        _isCompleted = false;
        // The position at entry is taken as the landing place, so the unit must already stand
        // where it is to end up.
        _finalPosition = View().Transform().Position();
        _initPosition = _finalPosition + engine::scene::Vec3{0, kDropHeight, 0};
        _currentTime = 0;
        _waited = 0;
        View().Transform().SetPosition(_initPosition);
        if (auto* a = Anim()) a->SetBool(P::Revive, true);
    }
    void Update(float deltaTime) override {
        engine::scene::Transform& t = View().Transform();
        // Landing is judged by distance, not time: within 0.1 of the final position counts as
        // landed.
        if ((t.Position() - _finalPosition).Length() > 0.1f) {
            // The time is advanced after its use, so the first frame stays at the top. With frames
            // of 0.1 s the height above the ground goes 5, 3.57, 2.14, 0.71, then 0 as 0.4 / 0.35
            // is clamped to 1.
            t.SetPosition(_initPosition + (_finalPosition - _initPosition) * std::clamp(_currentTime / kMoveTime, 0.0f, 1.0f));
            _currentTime += deltaTime;
            return;
        }
        // The first frame after landing just lowers the flag; the wait is counted from the frame
        // after it.
        if (!_isCompleted) {
            _isCompleted = true;
            if (auto* a = Anim()) a->SetBool(P::Revive, false);
            return;
        }
        _waited += deltaTime;
        if (_waited >= kLandedWait && _manager.CurrentState() == UnitState::Revive) _manager.ChangeState(UnitState::Idle);
    }

private:
    bool _isCompleted = false;
    engine::scene::Vec3 _initPosition{}, _finalPosition{};
    float _currentTime = 0, _waited = 0;
};

class UnitStateVictory final : public StateBase {
public:
    using StateBase::StateBase;
    void EnterState() override {
        if (auto* a = Anim()) a->SetTrigger(P::Victory);
    }
};

}  // namespace

// States are stored at the index of their enum value, and ChangeState uses the slot without a null
// check, so a new UnitState needs an entry here and a larger array. No state is entered yet.
UnitStateManager::UnitStateManager(UnitView& view) : _view(&view) {
    _states[static_cast<std::size_t>(UnitState::Idle)] = std::make_unique<UnitStateIdle>(*this);
    _states[static_cast<std::size_t>(UnitState::Ability)] = std::make_unique<UnitStateAbility>(*this);
    _states[static_cast<std::size_t>(UnitState::Move)] = std::make_unique<UnitStateMove>(*this);
    _states[static_cast<std::size_t>(UnitState::Death)] = std::make_unique<UnitStateDeath>(*this);
    _states[static_cast<std::size_t>(UnitState::Revive)] = std::make_unique<UnitStateRevive>(*this);
    _states[static_cast<std::size_t>(UnitState::Dissolve)] = std::make_unique<UnitStateDissolve>(*this);
    _states[static_cast<std::size_t>(UnitState::Victory)] = std::make_unique<UnitStateVictory>(*this);
    _states[static_cast<std::size_t>(UnitState::None)] = std::make_unique<UnitStateNone>(*this);
}

UnitStateManager::~UnitStateManager() = default;

void UnitStateManager::Update(float deltaTime) {
    if (_view != nullptr && _currentStateHandler != nullptr) _currentStateHandler->Update(deltaTime);
}

void UnitStateManager::PhysicsUpdate(float fixedDeltaTime) {
    if (_view != nullptr && _currentStateHandler != nullptr) _currentStateHandler->PhysicsUpdate(fixedDeltaTime);
}

// The new state and handler are recorded before the exit and enter calls, so code run by those
// calls already sees the new CurrentState. The first change has no old handler and so no exit.
void UnitStateManager::ChangeState(UnitState state) {
    if (_view == nullptr || state == _currentState) return;
    _currentState = state;
    IUnitState* old = _currentStateHandler;
    _currentStateHandler = _states[static_cast<std::size_t>(state)].get();
    if (old != nullptr) old->ExitState();
    _currentStateHandler->EnterState();
}

// Clearing the handler and the view turns later frames and changes into no-ops. CurrentState still
// reports the last state.
void UnitStateManager::Dispose() {
    if (_currentStateHandler != nullptr) {
        // Releases what the state holds (the death state's subscription) without acting.
        if (_currentState == UnitState::Death) _currentStateHandler->ExitState();
    }
    _currentStateHandler = nullptr;
    _view = nullptr;
}

}  // namespace game::battle
