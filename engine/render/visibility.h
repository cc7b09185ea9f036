#pragma once
#include <span>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/signals/callback.h"

namespace engine::render {

// A box in the world: its centre and half its size along each axis.
struct WorldBounds {
    Vec3 center{};
    Vec3 extents{};
};

// True when some part of the box lies in front of the camera and inside its viewport.
bool IsVisible(const CameraView& camera, const WorldBounds& bounds);

// Something that wants to know whether any camera sees it (a renderer's bounds). The tester sets
// the result each time it runs; listeners hear changes only. Headless runs test the same bounds
// against the same camera views, so what is on show does not depend on a window.
class VisibilityReporter : public scene::Component {
public:
    Vec3 size{1, 1, 1};  // world units, centred on the object's position plus `center`
    Vec3 center{};

    WorldBounds Bounds() const;
    bool IsVisible() const { return _visible; }
    signals::Callback<bool>& VisibilityChanged() { return _changed; }

    // The tester's result: visible to any of the cameras, or to none.
    void Report(bool visible);

    // Hidden, it is seen by nobody: it starts unseen when shown again (a pooled chunk, reused),
    // without telling anyone as it goes.
    void OnDisable() override { _visible = false; }
    void FromJson(scene::FieldReader& fields) override;

private:
    bool _visible = false;
    signals::Callback<bool> _changed;
};

// Tests every reporter that is active and enabled against the cameras (visible to any of them).
void UpdateVisibility(std::span<VisibilityReporter* const> reporters, std::span<const CameraView> cameras);

}  // namespace engine::render
