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

    void Initialize(StatsEntry& statsEntry) { _statsEntry = &statsEntry; }
    StatsEntry* Stats() const { return _statsEntry; }

    // One evasion roll (its only consequence is a log line), then each effect in order is bound
    // to this unit; instant ones are applied and disposed at once, timed ones are queued and
    // first apply in the next tick step. Draws: one here, plus each damage application's own.
    void ApplyEffects(const EffectList& effects);

    // The tick step: every queued effect's Update, by index, re-reading the count (an
    // application may queue more effects, which then tick in the same step).
    void Tick(float deltaTime);
    // The clean-up step: effects no longer active are disposed and removed.
    void CleanUp();

    // Runs Tick in the loop's update phase and CleanUp at its end of frame until Detach,
    // Dispose or destruction.
    void Attach(engine::loop::MainLoop& loop);
    void Detach();

    // Disposes and removes every queued effect (over a copy), forgets the stats, and detaches.
    void Dispose();

    const EffectList& ActiveEffects() const { return _activeEffects; }

private:
    engine::random::IRandom* _random;
    DefaultFormula _formula;
    EffectList _activeEffects;
    EffectList _finished;   // reused by CleanUp so that a frame without endings allocates nothing
    EffectList _graveyard;  // effects disposed during Tick, kept alive until it returns
    bool _ticking = false;
    // Set when an effect's tick count has run out (in its Update, or queued already spent), so
    // that a frame in which nothing ended skips the clean-up scan.
    bool _mayHaveEnded = false;
    StatsEntry* _statsEntry = nullptr;
    engine::signals::Connection _tickConnection;
    engine::signals::Connection _cleanUpConnection;
};

}  // namespace game::combat
