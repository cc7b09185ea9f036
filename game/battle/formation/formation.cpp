/*
 * Turns a template's local points into world points from one root position and rotation. Results
 * are computed on each call, so Place moves every point at once.
 */
#include "game/battle/formation/formation.h"

namespace game::battle {

Formation::Formation(const FormationTemplate& formation, const engine::scene::Vec3& position,
                     const engine::scene::Quat& rotation)
    : _localPoints(formation.formationPoints),
      _localFollowPoint(formation.followPoint),
      _position(position),
      _rotation(rotation) {}

void Formation::Place(const engine::scene::Vec3& position, const engine::scene::Quat& rotation) {
    _position = position;
    _rotation = rotation;
}

// Rotates first, then shifts: with the root at (0, 0, 10) turned 180 degrees about the vertical,
// local (1, 0, 2) lands at (-1, 0, 8). An index out of range throws.
engine::scene::Vec3 Formation::PointPosition(std::size_t index) const {
    return _position + _rotation * _localPoints.at(index);
}

engine::scene::Vec3 Formation::TrackingPoint() const { return _position + _rotation * _localFollowPoint; }

}  // namespace game::battle
