/*
 * Checks what a camera sees and where it stands: bounds tested against a view, reporters that
 * signal when they come into or leave sight, the mirroring of objects turned round in the side
 * view, and a virtual camera that follows one object while facing another. The visibility and
 * mirroring tests share one side view, so their expected values follow from its position, size and
 * viewport.
 */
#include "engine/render/visibility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/side_view.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::render {
namespace {

// The battle's side view: forward (+z) to the right; 80 units a world unit, so the picture spans
// z from -0.375 to 6.375 around z = 3.
CameraView SideView(bool orthographic = true) {
    CameraView c;
    c.position = {10, 2, 3};
    c.rotation = SideViewRotation();
    c.orthographic = orthographic;
    // Half the height of the picture: 12 units over 960 pixels give the 80 pixels a unit, and 540
    // / 80 = 6.75 units of width, 3.375 to each side of z = 3. Vertically the picture spans y from
    // -4 to 8.
    c.orthographicSize = 6;
    c.fieldOfView = 50;
    c.viewport = {0, 0, 540, 960};
    return c;
}

TEST(Visibility, BoundsAgainstTheSideView) {
    struct Case {
        const char* name;
        WorldBounds bounds;
        bool orthographic;
        bool visible;
    };
    // Bounds are a centre and half sizes. The two cases at z = -1 straddle the left edge at
    // -0.375: a half size of 0.7 reaches -0.3 and shows, while 0.5 stops at -0.5 and doesn't. The
    // camera stands at x = 10 looking towards smaller x, so a box at x = 20 is behind it.
    const std::vector<Case> cases = {
        {"in the middle", {{0, 2, 3}, {0.5f, 0.5f, 0.5f}}, true, true},
        {"reaching in from the left", {{0, 2, -1}, {0.5f, 0.5f, 0.7f}}, true, true},
        {"just left of the picture", {{0, 2, -1}, {0.5f, 0.5f, 0.5f}}, true, false},
        {"far to the right", {{0, 2, 12}, {0.5f, 0.5f, 0.5f}}, true, false},
        {"above the picture", {{0, 30, 3}, {0.5f, 0.5f, 0.5f}}, true, false},
        {"behind the camera", {{20, 2, 3}, {0.5f, 0.5f, 0.5f}}, true, false},
        {"perspective, in front", {{0, 2, 3}, {0.5f, 0.5f, 0.5f}}, false, true},
        {"perspective, behind", {{20, 2, 3}, {0.5f, 0.5f, 0.5f}}, false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsVisible(SideView(c.orthographic), c.bounds), c.visible) << c.name;
}

// Reporters hear changes only; one that is hidden is not tested (it keeps its last report).
TEST(Visibility, ReportersHearChangesAgainstAnyCamera) {
    scene::World world;
    auto& object = world.CreateObject("Chunk");
    auto& reporter = object.AddComponent<VisibilityReporter>();
    std::vector<bool> heard;
    auto connection = reporter.VisibilityChanged().Connect([&](bool v) { heard.push_back(v); });
    std::vector<VisibilityReporter*> reporters{&reporter};
    CameraView away = SideView();
    // Far enough along z to see none of the positions used below, so each true report must come
    // from the second camera: one view is enough, even when an earlier one misses.
    away.position = {10, 2, 100};
    const std::vector<CameraView> both{away, SideView()};

    object.Transform().SetPosition({0, 2, 3});
    UpdateVisibility(reporters, both);
    // Nothing moved since the pass before, so this one must add no second true.
    UpdateVisibility(reporters, both);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    object.Transform().SetPosition({0, 2, 50});
    UpdateVisibility(reporters, both);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    object.Transform().SetPosition({0, 2, 3});
    UpdateVisibility(reporters, both);
    // Hiding the object makes IsVisible() false at once, yet sends no report: the list heard still
    // ends in true after the next pass.
    object.SetActive(false);
    EXPECT_FALSE(reporter.IsVisible());
    UpdateVisibility(reporters, both);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    // Headless runs have cameras too, but a run with none sees nothing.
    object.SetActive(true);
    UpdateVisibility(reporters, {});
    EXPECT_FALSE(reporter.IsVisible());
}

TEST(SideView, TurningRoundMirrorsThePicture) {
    const CameraView side = SideView();
    EXPECT_FALSE(MirroredInView(side, scene::Quat::Identity()));
    EXPECT_TRUE(MirroredInView(side, scene::Quat::Euler(0, 180, 0)));
    // A turn of 10 degrees leaves forward pointing mostly along +z (cos 10° is about 0.98), still
    // to the right on screen. Only a forward that points left counts as mirrored, as after the
    // half turn above.
    EXPECT_FALSE(MirroredInView(side, scene::Quat::Euler(0, 10, 0)));
    // Forward along the view axis: never mirrored.
    EXPECT_FALSE(MirroredInView(side, scene::Quat::Euler(0, 90, 0)));
    EXPECT_FALSE(MirroredInView(CameraView{}, scene::Quat::Euler(0, 180, 0)));
    // Screen right is the field's forward.
    EXPECT_GT(WorldToScreen(side, {0, 2, 4}).x, WorldToScreen(side, {0, 2, 3}).x);
}

TEST(VirtualCamera, FollowsAndLooksAtItsTargetsAndForgetsDestroyedOnes) {
    scene::World world;
    auto& camera = world.CreateObject("Camera");
    auto& formation = world.CreateObject("Formation");
    auto& boss = world.CreateObject("Boss");
    formation.Transform().SetPosition({0, 0, 10});
    boss.Transform().SetPosition({0, 0, 20});
    VirtualCamera v;
    v.body.offset = {10, 2, 0};
    v.body.damping = {0.5f, 0.5f, 0.5f};
    v.SetFollow(&formation);
    v.SetLookAt(&boss);
    // Snap ignores the damping and goes straight to the followed position plus the offset: {0, 0,
    // 10} + {10, 2, 0} = {10, 2, 10}.
    v.Snap(camera.Transform());
    EXPECT_EQ(camera.Transform().Position(), (scene::Vec3{10, 2, 10}));
    const scene::Vec3 facing = camera.Transform().Rotation() * scene::Vec3{0, 0, 1};
    const scene::Vec3 toBoss = (scene::Vec3{0, 0, 20} - scene::Vec3{10, 2, 10});
    EXPECT_NEAR(scene::Dot(facing, toBoss / toBoss.Length()), 1.0f, 1e-4f);

    formation.Transform().SetPosition({0, 0, 16});
    // Five seconds in steps of a sixtieth, ten times the damping of 0.5, so the camera has all but
    // caught up with z = 16; the tolerance covers what remains of the lag.
    for (int i = 0; i < 300; ++i) v.Drive(camera.Transform(), 1.0f / 60);
    EXPECT_NEAR(camera.Transform().Position().z, 16, 0.05f);

    world.DestroyImmediate(formation);
    world.DestroyImmediate(boss);
    // The camera must drop a destroyed target by itself, as nobody calls SetFollow again. With
    // neither target left, Drive keeps the position it had.
    EXPECT_EQ(v.Follow(), nullptr);
    const scene::Vec3 before = camera.Transform().Position();
    v.Drive(camera.Transform(), 1.0f / 60);
    EXPECT_EQ(camera.Transform().Position(), before);
}

TEST(VirtualCamera, LookRotationFacesTheDirection) {
    // The directions aren't all of unit length, hence the division below. None is vertical, since
    // a direction straight up or down would leave the level right axis undetermined.
    const std::vector<scene::Vec3> directions = {{0, 0, 1}, {-1, 0, 0}, {1, 1, 0}, {0, -1, 1}, {3, 0.5f, -2}};
    for (const auto& d : directions) {
        const scene::Vec3 f = LookRotation(d) * scene::Vec3{0, 0, 1};
        EXPECT_NEAR(scene::Dot(f, d / d.Length()), 1.0f, 1e-4f) << d.x << "," << d.y << "," << d.z;
        // Up stays up: the camera's right is level.
        EXPECT_NEAR((LookRotation(d) * scene::Vec3{1, 0, 0}).y, 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine::render
