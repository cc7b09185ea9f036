#pragma once
#include <string>
#include <vector>

#include "engine/animation/animated_look.h"
#include "engine/render/world_drawable.h"
#include "engine/ui/geometry.h"

namespace engine::render {

// A picture standing in the world (a character, an enemy, a scenery chunk), facing the camera,
// sized in world units and turned with its object's rotation about the camera's view axis.
// Clips may tint and fade it (on top of `color`) and pick one of its `frames` (a flip-book).
class SpriteRenderer : public WorldDrawable, public animation::IAnimatedLook {
public:
    std::string sprite;
    std::vector<std::string> frames;  // pictures a clip's frame track picks from
    int rasterSize = 0;
    ui::Vec2 size{1, 1};       // world units at scale one
    ui::Vec2 pivot{0.5f, 1};   // 0,0 top left .. 1,1 bottom right; the default stands on its feet
    ui::Color color = ui::Color::White();
    bool flipX = false;
    bool flipY = false;

    void DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) override;
    void FromJson(scene::FieldReader& fields) override;

    // The picture drawn now: the frame a clip picked, or `sprite`.
    const std::string& ShownSprite() const;
    // The colour drawn now: `color` under the clip's tint.
    ui::Color ShownColor() const;
    void SetAnimatedTint(const animation::AnimatedTint& tint) override { _tint = tint; }
    animation::AnimatedTint AnimatedTintValue() const override { return _tint; }
    void SetAnimatedFrame(int frame) override { _frame = frame; }

private:
    animation::AnimatedTint _tint;
    int _frame = -1;
};

// The angle (degrees, clockwise on screen) at which a rotation shows its up axis to a camera.
float ScreenAngle(const CameraView& camera, const scene::Quat& rotation);

}  // namespace engine::render
