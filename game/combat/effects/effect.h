#pragma once
#include <memory>
#include <vector>

#include "engine/random/random.h"
#include "game/combat/stats/stat_modification.h"

namespace game::combat {

class StatsEntry;

// The unit of change an ability delivers to one target. Instant effects (one tick) are applied
// and disposed at once by the receiving EffectsEntry; timed ones tick every timeBetweenTick
// seconds, starting on their first frame.
class EffectAbstract {
public:
    // Instant: one tick, no interval.
    explicit EffectAbstract(StatModificationList statsModifications);
    // Timed: `ticks` applications, `timeBetweenTick` seconds apart.
    EffectAbstract(StatModificationList statsModifications, int ticks, float timeBetweenTick);
    virtual ~EffectAbstract();
    EffectAbstract(const EffectAbstract&) = delete;
    EffectAbstract& operator=(const EffectAbstract&) = delete;

    virtual bool IsInstant() const { return _tickCount == 1; }
    virtual bool IsActive() const { return _tickCount > 0; }
    // Binds the effect to its target and makes the next Update apply. The generator is the
    // shared game one, handed on by the receiving unit (damage rolls its critical hits with it).
    virtual void Initialize(StatsEntry& target, engine::random::IRandom& random);
    // One frame: counts the frame time down and applies when the countdown is spent.
    virtual void Update(float deltaTime);
    virtual void Apply() = 0;
    virtual void Dispose() = 0;

    const StatModificationList& StatsModifications() const { return _statsModifications; }
    int TickCount() const { return _tickCount; }
    float TimeBetweenTick() const { return _timeBetweenTick; }
    float TickDuration() const { return _tickDuration; }
    StatsEntry* Target() const { return _statsEntry; }

protected:
    StatModificationList _statsModifications;
    float _timeBetweenTick = 0;
    int _tickCount = 1;
    float _tickDuration = 0;
    StatsEntry* _statsEntry = nullptr;
    engine::random::IRandom* _random = nullptr;
};

using EffectPtr = std::shared_ptr<EffectAbstract>;
// One list may be applied to several targets in turn (mass attacks), so effects are shared.
using EffectList = std::vector<EffectPtr>;

}  // namespace game::combat
