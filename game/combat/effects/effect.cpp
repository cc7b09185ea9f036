/*
 * Runs the countdown that derived effects share. Initialize zeroes it, so the first Update with a
 * non-negative frame time spends a tick and calls Apply.
 */
#include "game/combat/effects/effect.h"

namespace game::combat {

EffectAbstract::EffectAbstract(StatModificationList statsModifications)
    : _statsModifications(std::move(statsModifications)) {}

EffectAbstract::EffectAbstract(StatModificationList statsModifications, int ticks, float timeBetweenTick)
    : _statsModifications(std::move(statsModifications)), _timeBetweenTick(timeBetweenTick), _tickCount(ticks) {}

EffectAbstract::~EffectAbstract() = default;

void EffectAbstract::Initialize(StatsEntry& target, engine::random::IRandom& random) {
    _statsEntry = &target;
    _random = &random;
    _tickDuration = 0;
}

void EffectAbstract::Update(float deltaTime) {
    _tickDuration -= deltaTime;
    if (_tickDuration > 0) return;
    _tickCount -= 1;
    // Restarts in full without carrying the overshoot: with 1 s intervals and 0.4 s frames it
    // applies on frames 1, 4 and 7.
    _tickDuration = _timeBetweenTick;
    Apply();
}

}  // namespace game::combat
