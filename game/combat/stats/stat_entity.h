#pragma once
#include "engine/signals/callback.h"
#include "game/combat/stats/stat_type.h"

namespace game::combat {

class StatEntity;
// (entity, argument): the argument of each operation is listed below; it is not always a difference.
using StatChangeCallback = engine::signals::Callback<StatEntity&, float>;

// The live value of one stat of one unit. Every operation updates the fields first and then
// raises its events, points before maximum:
//
//   operation               fields                                   point event   max event
//   SetPoints(p)            points = p, then 0 if p < 0,            p             -
//                           else max if p > max
//   SetMaxPoints(m)         max = m, points = min(old, m)           new - old     m
//   IncreasePoints(v)       points = old + v, cut to max            v             -
//   IncreaseMaxPoints(v)    max += v, points = min(old, max)        new - old     v
//   DecreasePoints(v)       points = max(old - v, 0)                -v            -
//   DecreaseMaxPoints(v)    max -= v, points = min(old, max), then  new - old     -v
//                           max and points each raised to 0 if < 0
//
// Signs are not checked: a negative decrease raises points past the maximum, a negative
// increase lowers them below 0.
class StatEntity {
public:
    explicit StatEntity(StatType type) : _type(type) {}
    StatEntity(const StatEntity&) = delete;
    StatEntity& operator=(const StatEntity&) = delete;

    StatType Type() const { return _type; }
    float Points() const { return _points; }
    float MaxPoints() const { return _maxPoints; }

    void SetPoints(float points);
    void SetMaxPoints(float maxPoints);
    void IncreasePoints(float value);
    void IncreaseMaxPoints(float value);
    void DecreasePoints(float value);
    void DecreaseMaxPoints(float value);

    StatChangeCallback& OnPointChange() { return _onPointChange; }
    StatChangeCallback& OnMaxPointChange() { return _onMaxPointChange; }

    // Drops every subscriber of both events.
    void Dispose();

private:
    StatType _type;
    float _points = 0;
    float _maxPoints = 0;
    StatChangeCallback _onPointChange;
    StatChangeCallback _onMaxPointChange;
};

}  // namespace game::combat
