#pragma once
#include <array>
#include <memory>

#include "game/battle/unit_types.h"

// A unit's states and what moves it between them:
//
//   None ──(Initialize)──> Idle <──> Ability            (the ability ends: Idle)
//                           │  └───> Move               (the walk ends while still moving: Idle)
//                           └──(health 0)──> Death ──(Die clip finished)──> Dissolve
//   Death / Dissolve ──(health above 0)──> Revive ──(landed, 1 s later, still reviving)──> Idle
//   Victory: entered from outside, left by nothing of its own.
namespace game::battle {

class UnitView;

class IUnitState {
public:
    virtual ~IUnitState() = default;
    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void PhysicsUpdate(float /*fixedDeltaTime*/) {}
};

class UnitStateManager {
public:
    explicit UnitStateManager(UnitView& view);
    ~UnitStateManager();
    UnitStateManager(const UnitStateManager&) = delete;
    UnitStateManager& operator=(const UnitStateManager&) = delete;

    void Update(float deltaTime);
    void PhysicsUpdate(float fixedDeltaTime);
    // Nothing for the current state; otherwise the old state's exit, then the new one's enter.
    void ChangeState(UnitState state);
    // Forgets the view: no more changes or frames.
    void Dispose();
    UnitState CurrentState() const { return _currentState; }
    UnitView* View() const { return _view; }

private:
    std::array<std::unique_ptr<IUnitState>, 8> _states;
    IUnitState* _currentStateHandler = nullptr;
    UnitState _currentState = UnitState::None;
    UnitView* _view;
};

}  // namespace game::battle
