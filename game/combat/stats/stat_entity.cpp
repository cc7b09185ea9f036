/*
 * Applies changes to one stat's current points and maximum and reports them. Fields are written
 * before any event is raised, so a handler that reads the entity sees the finished values, and the
 * point event comes ahead of the maximum event.
 */
#include "game/combat/stats/stat_entity.h"

#include <algorithm>

namespace game::combat {

void StatEntity::SetPoints(float points) {
    _points = points;
    if (_points < 0) _points = 0;
    else if (_points > _maxPoints) _points = _maxPoints;
    _onPointChange.Invoke(*this, points);
}

void StatEntity::SetMaxPoints(float maxPoints) {
    const float old = _points;
    _maxPoints = maxPoints;
    _points = std::min(old, maxPoints);
    _onPointChange.Invoke(*this, _points - old);
    _onMaxPointChange.Invoke(*this, maxPoints);
}

void StatEntity::IncreasePoints(float value) {
    _points = _points + value;
    if (_points > _maxPoints) _points = _maxPoints;
    _onPointChange.Invoke(*this, value);
}

void StatEntity::IncreaseMaxPoints(float value) {
    const float old = _points;
    _maxPoints = _maxPoints + value;
    _points = std::min(old, _maxPoints);
    _onPointChange.Invoke(*this, _points - old);
    _onMaxPointChange.Invoke(*this, value);
}

void StatEntity::DecreasePoints(float value) {
    _points = std::max(_points - value, 0.0f);
    _onPointChange.Invoke(*this, -value);
}

void StatEntity::DecreaseMaxPoints(float value) {
    const float old = _points;
    _maxPoints = _maxPoints - value;
    _points = std::min(old, _maxPoints);
    // Both floors come after the min. With points 30, maximum 50 and a decrease of 60, both reach
    // -10, then both become 0, and the point event carries -30.
    if (_maxPoints < 0) _maxPoints = 0;
    if (_points < 0) _points = 0;
    _onPointChange.Invoke(*this, _points - old);
    _onMaxPointChange.Invoke(*this, -value);
}

void StatEntity::Dispose() {
    _onPointChange.Clear();
    _onMaxPointChange.Clear();
}

}  // namespace game::combat
