#pragma once
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/scene/component.h"

namespace engine::render {

// A camera in the scene: it draws the world drawables whose layer is in its mask, placed by its
// object's transform. With a target size it draws into a texture (shown by a raw image)
// instead of the screen; screen cameras draw under the canvases, in depth order.
class Camera : public scene::Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    int depth = 0;
    std::uint32_t cullingMask = 0xffffffffu;
    ui::Color background = ui::Color::Clear();  // a screen camera clears only with alpha > 0
    ui::Vec2 targetSize{0, 0};                  // pixels; zero: the screen
    std::string id;                             // what the game finds it by ("MainCamera")

    bool IsOffscreen() const { return targetSize.x > 0 && targetSize.y > 0; }
    // The view this frame, over the given viewport (canvas units, or target pixels).
    CameraView View(const ui::Rect& viewport) const;
    // The view of the last frame it drew (for projecting pointers and world canvases).
    const CameraView& LastView() const { return _last; }
    void SetLastView(const CameraView& v) { _last = v; }

    // Off-screen cameras draw here (made on first use by the world renderer).
    const TexturePtr& Target() const { return _target; }
    void SetTarget(TexturePtr t) { _target = std::move(t); }

    void FromJson(scene::FieldReader& fields) override;

private:
    CameraView _last;
    TexturePtr _target;
};

}  // namespace engine::render
