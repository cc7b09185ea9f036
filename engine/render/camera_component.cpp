/*
 * Turns a camera's stored settings and its object's transform into the plain view that projection
 * works from, and loads those settings from scene fields.
 */
#include "engine/render/camera_component.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::render {

// Builds a new value from the transform as it stands at the call; LastView stays as it was until
// SetLastView is called.
CameraView Camera::View(const ui::Rect& viewport) const {
    CameraView v;
    const auto& t = GameObject().Transform();
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.viewport = viewport;
    return v;
}

void Camera::FromJson(scene::FieldReader& f) {
    f.Read("orthographic", orthographic);
    f.Read("orthographicSize", orthographicSize);
    f.Read("fieldOfView", fieldOfView);
    f.Read("nearClip", nearClip);
    f.Read("farClip", farClip);
    f.Read("depth", depth);
    f.Read("cullingMask", cullingMask);
    f.Read("background", background);
    f.Read("targetSize", targetSize);
    f.Read("id", id);
}

}  // namespace engine::render
