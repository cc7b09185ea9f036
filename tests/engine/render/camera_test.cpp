/*
 * Checks the camera's mapping between world and screen, the scale and angles it gives to drawn
 * things, and the damped follow camera. The mapping tests share a view from the side, in an
 * orthographic or a perspective form, so that world axes and screen axes differ and a mixed-up
 * axis shows as a wrong number.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/follow_camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine::render {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

CameraView SideView(bool orthographic) {
    CameraView c;
    c.position = {10, 2, 3};
    c.rotation = scene::Quat::Euler(0, -90, 0);  // looks along -x: the field's forward (+z) runs to the right
    c.orthographic = orthographic;
    c.orthographicSize = 6;
    c.fieldOfView = 50;
    c.viewport = {0, 0, 540, 960};
    return c;
}

// The points all have x below the camera's 10, so they lie in front of it and their depth is
// positive. Each is recovered in two ways: from its screen position and depth, and by meeting the
// ray through that position with a plane through the point.
TEST(Camera, WorldToScreenAndBackRoundTrips) {
    const Vec3 points[] = {{0, 0, 0}, {-3, 5, 8}, {2, -1, -4}, {-20, 3, 3}};
    for (bool ortho : {true, false}) {
        CameraView c = SideView(ortho);
        for (const Vec3& p : points) {
            Vec3 s = WorldToScreen(c, p);
            ASSERT_GT(s.z, 0);
            ExpectNear(ScreenToWorld(c, {s.x, s.y}, s.z), p);
            Ray r = ScreenPointToRay(c, {s.x, s.y});
            auto t = IntersectPlane(r, p, c.Forward());
            ASSERT_TRUE(t.has_value());
            ExpectNear(r.At(*t), p);
        }
    }
}

TEST(Camera, TheSideViewPutsForwardToTheRightAndUpUp) {
    CameraView c = SideView(true);
    // This point shares the camera's y and z, so it lies on the view axis and lands in the middle
    // of the 540 x 960 viewport.
    Vec3 centre = WorldToScreen(c, {0, 2, 3});
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_GT(WorldToScreen(c, {0, 2, 4}).x, centre.x);
    // Screen y grows downwards, so a higher point has a smaller y.
    EXPECT_LT(WorldToScreen(c, {0, 3, 3}).y, centre.y);
    EXPECT_NEAR(c.PixelsPerUnit(5), 80, 1e-3);  // 960 / (2 x 6)
    EXPECT_TRUE(InFront(c, {0, 0, 0}));
    // The camera stands at x = 10 and looks along -x, so x = 20 is behind it.
    EXPECT_FALSE(InFront(c, {20, 0, 0}));
}

TEST(Camera, PerspectiveShrinksWithDistance) {
    CameraView c = SideView(false);
    EXPECT_GT(c.PixelsPerUnit(5), c.PixelsPerUnit(10));
    // Distance 0 has no perspective scale; the result is 0 instead of a division by zero.
    EXPECT_EQ(c.PixelsPerUnit(0), 0);
}

TEST(Camera, RotationShowsAsAScreenAngle) {
    CameraView c;
    EXPECT_NEAR(ScreenAngle(c, scene::Quat::Identity()), 0, 1e-4);
    EXPECT_NEAR(ScreenAngle(c, scene::Quat::Euler(0, 0, 90)), -90, 1e-3);  // counter-clockwise in the world
    // From the side, tipped down or not: a character turned round shows upright (it is mirrored
    // instead), and a turn about the view axis shows as that turn.
    for (float pitch : {0.0f, 25.0f}) {
        CameraView side = SideView(true);
        side.rotation = scene::Quat::Euler(pitch, -90, 0);
        EXPECT_NEAR(ScreenAngle(side, scene::Quat::Identity()), 0, 1e-3) << pitch;
        EXPECT_NEAR(ScreenAngle(side, scene::Quat::Euler(0, 180, 0)), 0, 1e-3) << pitch;
        // Tipping the camera by 25 degrees shortens the vertical by cos 25 = 0.906, so a 45 degree
        // turn looks steeper: atan(1 / 0.906) = 47.8.
        EXPECT_NEAR(ScreenAngle(side, scene::Quat::AngleAxis(45, {-1, 0, 0})), pitch == 0 ? -45 : -47.8, 0.1) << pitch;
    }
}

TEST(FollowCamera, CatchesUpSmoothlyAndSnaps) {
    FollowCamera f;
    f.offset = {0, 1, -10};
    f.damping = {0.3f, 0.3f, 0};
    Vec3 cam = f.Snap({0, 0, 0});
    ExpectNear(cam, {0, 1, -10});
    Vec3 target{5, 0, 2};
    cam = f.Follow(cam, target, 1.0f / 60);
    EXPECT_GT(cam.x, 0);
    EXPECT_LT(cam.x, 5);
    // The target's z of 2 plus the offset of -10 is reached in a single step.
    EXPECT_FLOAT_EQ(cam.z, -8);  // no damping on that axis
    // 300 steps are five seconds, long enough against a damping of 0.3 to settle on target plus
    // offset.
    for (int i = 0; i < 300; ++i) cam = f.Follow(cam, target, 1.0f / 60);
    ExpectNear(cam, {5, 1, -8}, 1e-2f);
}

}  // namespace
}  // namespace engine::render
