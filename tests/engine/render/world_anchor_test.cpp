/*
 * Checks that an anchor projects its target's position plus an offset onto the canvas at each
 * Update, and turns off screen when the target is behind the camera or null.
 */
#include "engine/render/world_anchor.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::render {
namespace {

TEST(WorldAnchor, FollowsItsTargetAndHidesBehindTheCamera) {
    scene::World world;
    scene::SceneObject& unit = world.CreateObject("unit");
    CameraView camera;  // at z -10 looking along +z
    WorldAnchor anchor{&unit.Transform(), {0, 1, 0}};
    anchor.Update(camera);
    ASSERT_TRUE(anchor.onScreen);
    const Vec3 expected = WorldToScreen(camera, {0, 1, 0});
    EXPECT_NEAR(anchor.canvasPosition.x, expected.x, 1e-3);
    EXPECT_NEAR(anchor.canvasPosition.y, expected.y, 1e-3);

    unit.Transform().SetPosition({2, 0, 0});
    anchor.Update(camera);
    EXPECT_NEAR(anchor.canvasPosition.x, WorldToScreen(camera, {2, 1, 0}).x, 1e-3);

    // z -20 is ten units behind a camera at z -10, so there is no canvas point to give and
    // WorldToCanvas returns an empty optional.
    unit.Transform().SetPosition({0, 0, -20});
    anchor.Update(camera);
    EXPECT_FALSE(anchor.onScreen);
    EXPECT_FALSE(WorldToCanvas(camera, {0, 0, -20}).has_value());

    anchor.target = nullptr;
    anchor.Update(camera);
    EXPECT_FALSE(anchor.onScreen);
}

}  // namespace
}  // namespace engine::render
