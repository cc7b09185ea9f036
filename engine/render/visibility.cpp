/*
 * Decides which boxes in the world show in a camera's viewport. UpdateVisibility tests the Bounds
 * of each live reporter with IsVisible and passes the answer to Report, which calls listeners on a
 * change.
 */
#include "engine/render/visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/field_reader.h"
#include "engine/scene/transform.h"

namespace engine::render {

bool IsVisible(const CameraView& camera, const WorldBounds& bounds) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool anyInFront = false;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: 5 is binary 101, so +x, -y, +z.
        const Vec3 corner{bounds.center.x + ((i & 1) ? bounds.extents.x : -bounds.extents.x),
                          bounds.center.y + ((i & 2) ? bounds.extents.y : -bounds.extents.y),
                          bounds.center.z + ((i & 4) ? bounds.extents.z : -bounds.extents.z)};
        const Vec3 s = WorldToScreen(camera, corner);
        // A perspective projection of a point behind the camera is meaningless: such corners
        // count only by making the box reach across the view.
        if (!camera.orthographic && s.z <= 0) continue;
        if (s.z > camera.farClip) continue;
        if (camera.orthographic && s.z < 0) continue;
        anyInFront = true;
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    if (!anyInFront) return false;
    const auto& v = camera.viewport;
    // Compares the rectangle around the projected corners, not the exact outline; touching edges
    // count as visible.
    return maxX >= v.x && minX <= v.x + v.width && maxY >= v.y && minY <= v.y + v.height;
}

// Rotation is not applied, and center is not scaled. abs keeps mirrored objects' extents positive:
// a size of 2 at scale -3 gives 3.
WorldBounds VisibilityReporter::Bounds() const {
    const auto& t = Transform();
    const Vec3 scale = t.LossyScale();
    return {t.Position() + center,
            {size.x * 0.5f * std::abs(scale.x), size.y * 0.5f * std::abs(scale.y), size.z * 0.5f * std::abs(scale.z)}};
}

void VisibilityReporter::Report(bool visible) {
    if (visible == _visible) return;
    // Stored before the call, so a listener that asks IsVisible gets the new value.
    _visible = visible;
    _changed(visible);
}

void VisibilityReporter::FromJson(scene::FieldReader& fields) {
    fields.Read("size", size);
    fields.Read("center", center);
}

void UpdateVisibility(std::span<VisibilityReporter* const> reporters, std::span<const CameraView> cameras) {
    for (auto* r : reporters) {
        if (r == nullptr || !r->IsActiveAndEnabled()) continue;
        const WorldBounds b = r->Bounds();
        // With no cameras any_of is false, so the reporter becomes unseen.
        const bool seen = std::any_of(cameras.begin(), cameras.end(), [&](const CameraView& c) { return IsVisible(c, b); });
        r->Report(seen);
    }
}

}  // namespace engine::render
