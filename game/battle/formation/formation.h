#pragma once
#include <vector>

#include "engine/scene/math.h"
#include "game/battle/formation/formation_config.h"
#include "game/economy/roster/i_team_service.h"

namespace game::battle {

// One placed formation: a root position and rotation carrying the template's points and its
// follow point into the world. A unit team spawns unit i at point i and walks the formation
// root between waves; the camera follows the tracking point.
class Formation final : public economy::IFormation {
public:
    Formation(const FormationTemplate& formation, const engine::scene::Vec3& position,
              const engine::scene::Quat& rotation);

    const engine::scene::Vec3& Position() const { return _position; }
    const engine::scene::Quat& Rotation() const { return _rotation; }
    void Place(const engine::scene::Vec3& position, const engine::scene::Quat& rotation);

    std::size_t PointCount() const { return _localPoints.size(); }
    // World position of point i (i below PointCount()); every point faces the root's way.
    engine::scene::Vec3 PointPosition(std::size_t index) const;
    const engine::scene::Quat& PointRotation() const { return _rotation; }
    engine::scene::Vec3 TrackingPoint() const;

    bool Disposed() const { return _disposed; }
    void Dispose() override { _disposed = true; }

private:
    std::vector<engine::scene::Vec3> _localPoints;
    engine::scene::Vec3 _localFollowPoint;
    engine::scene::Vec3 _position;
    engine::scene::Quat _rotation;
    bool _disposed = false;
};

}  // namespace game::battle
