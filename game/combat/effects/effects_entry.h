#pragma once
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/signals/connection.h"
#include "game/combat/effects/effect.h"
#include "game/combat/stats/formula.h"

namespace game::combat {

class StatsEntry;

// The effect receiver of one unit. Per frame: Tick (the update phase) runs every timed effect,
// CleanUp (end of frame, after every update) disposes and drops the ones that have run out.
class EffectsEntry {
public:
    explicit EffectsEntry(engine::random::IRandom& random) : _random(&random) {}
    EffectsEntry(const EffectsEntry&) = delete;
    EffectsEntry& operator=(const EffectsEntry&) = delete;
    ~EffectsEntry();

    // Binds the unit's stats. A reused (pooled) entry that was attached before its Dispose is
    // hooked back into the same loop, so its timed effects run again.
    void Initialize(StatsEntry& statsEntry);
    StatsEntry* Stats() const { return _statsEntry; }

    // One evasion roll (its only consequence is a log line), then each effect in order is bound
    // to this unit; instant ones are applied and disposed at once, timed ones are queued and
    // first apply in the next tick step. Draws: one here, plus each damage application's own.
    void ApplyEffects(const EffectList& effects);

    // The tick step: every queued effect's Update, by index, re-reading the count (an
    // application may queue more effects, which then tick in the same step).
    void Tick(float deltaTime);
    // The clean-up step: effects no longer active are disposed and removed. Every frame looks at
    // every effect: a kind may end through its own IsActive with ticks still left.
    void CleanUp();

    // Runs Tick in the loop's update phase and CleanUp at its end of frame until Detach,
    // Dispose or destruction; Initialize after a Dispose hooks it back.
    void Attach(engine::loop::MainLoop& loop);
    // Stops the frame steps for good (a later Initialize does not hook them back).
    void Detach();

    // Disposes and removes every queued effect (over a copy), forgets the stats, and leaves the
    // loop until the next Initialize.
    void Dispose();

    const EffectList& ActiveEffects() const { return _activeEffects; }

private:
    void Hook();
    void Unhook();

    engine::random::IRandom* _random;
    DefaultFormula _formula;
    EffectList _activeEffects;
    EffectList _finished;   // reused by CleanUp so that a frame without endings allocates nothing
    EffectList _graveyard;  // effects disposed during Tick, kept alive until it returns
    bool _ticking = false;
    StatsEntry* _statsEntry = nullptr;
    engine::loop::MainLoop* _loop = nullptr;  // the loop of the last Attach, until Detach
    engine::signals::Connection _tickConnection;
    engine::signals::Connection _cleanUpConnection;
};

}  // namespace game::combat
