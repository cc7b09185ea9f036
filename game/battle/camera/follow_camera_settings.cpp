/*
 * Reads the framing from fields and copies offset and damping to a virtual camera; ApplyTo leaves
 * the rotation out, so callers take it from Rotation().
 */
#include "game/battle/camera/follow_camera_settings.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/math_fields.h"

namespace game::battle {

void FollowCameraSettings::ApplyTo(engine::render::VirtualCamera& camera) const {
    camera.body.offset = offset;
    camera.body.damping = damping;
}

void FollowCameraSettings::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("offset", offset);
    fields.Read("rotation", rotation);
    fields.Read("damping", damping);
}

}  // namespace game::battle
