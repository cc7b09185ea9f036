#include "game/battle/camera/camera_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game::battle {
namespace {

engine::render::Camera& AddCamera(engine::scene::World& world, const char* id) {
    auto& camera = world.CreateObject(id).AddComponent<engine::render::Camera>();
    camera.id = id;
    return camera;
}

TEST(CameraServiceTest, FindsTheThreeCamerasByIdAndDrivesTheMainOne) {
    engine::scene::World world;
    auto& preview = AddCamera(world, "PreviewCamera");
    auto& main = AddCamera(world, "MainCamera");
    auto& other = AddCamera(world, "MainCamera");  // a second one of an id is not taken
    auto& ui = AddCamera(world, "UiCamera");
    const std::vector<engine::render::Camera*> cameras{&preview, nullptr, &main, &other, &ui};
    CameraService service(cameras);
    EXPECT_EQ(service.MainCamera(), &main);
    EXPECT_EQ(service.UiCamera(), &ui);
    EXPECT_EQ(service.PreviewCamera(), &preview);

    auto& formation = world.CreateObject("Formation");
    formation.Transform().SetPosition({0, 0, 12});
    service.VCamera().body.offset = {10, 2, 0};
    service.VCamera().body.damping = {0, 0, 0};
    service.VCamera().SetFollow(&formation);
    service.LateUpdate(1.0f / 60);
    EXPECT_EQ(main.Transform().Position(), (engine::scene::Vec3{10, 2, 12}));
    EXPECT_EQ(other.Transform().Position(), (engine::scene::Vec3{0, 0, 0}));

    // A camera that goes is no longer handed out.
    world.DestroyImmediate(main.GameObject());
    EXPECT_EQ(service.MainCamera(), nullptr);
    service.LateUpdate(1.0f / 60);
}

// The scene's framing: the offset and damping reach the follow camera, the rotation is held
// whatever the camera is told to look at, a new team is taken at once and a step forward is
// followed softly.
TEST(CameraServiceTest, TheFramingTrailsTheTeamAtItsOffsetAndHoldsItsRotation) {
    engine::scene::World world;
    auto& main = AddCamera(world, "MainCamera");
    auto& framing = main.GameObject().AddComponent<FollowCameraSettings>();
    framing.offset = {15, 5, 2.5f};
    framing.rotation = {25, -90, 0};
    framing.damping = {0.5f, 0.5f, 0.5f};
    const std::vector<engine::render::Camera*> cameras{&main};
    CameraService service(cameras, &framing);
    const engine::scene::Quat held = engine::scene::Quat::Euler(25, -90, 0);
    auto expectHeld = [&] {
        const engine::scene::Vec3 forward = main.Transform().Rotation() * engine::scene::Vec3{0, 0, 1};
        const engine::scene::Vec3 wanted = held * engine::scene::Vec3{0, 0, 1};
        EXPECT_NEAR(engine::scene::Dot(forward, wanted), 1.0f, 1e-5f);
    };

    auto& team = world.CreateObject("TrackingPoint");
    team.Transform().SetPosition({0, 1, 30});
    service.VCamera().SetFollow(&team);
    service.VCamera().SetLookAt(&team);  // a team entry asks for it; the side view stays
    service.LateUpdate(1.0f / 60);
    EXPECT_EQ(main.Transform().Position(), (engine::scene::Vec3{15, 6, 32.5f})) << "a new team is taken at once";
    expectHeld();

    team.Transform().SetPosition({0, 1, 36});
    service.LateUpdate(1.0f / 60);
    const float z = main.Transform().Position().z;
    EXPECT_GT(z, 32.5f);
    EXPECT_LT(z, 38.5f) << "a step forward is followed, not jumped to";
    for (int i = 0; i < 600; ++i) service.LateUpdate(1.0f / 60);
    EXPECT_NEAR(main.Transform().Position().z, 38.5f, 1e-2f);
    expectHeld();

    // A team spawned again (a retry) is a new target: straight onto it.
    auto& retry = world.CreateObject("TrackingPoint");
    retry.Transform().SetPosition({0, 1, 0});
    service.VCamera().SetFollow(&retry);
    service.LateUpdate(1.0f / 60);
    EXPECT_EQ(main.Transform().Position(), (engine::scene::Vec3{15, 6, 2.5f}));
}

TEST(CameraServiceTest, MissingCamerasAreNull) {
    CameraService service({});
    EXPECT_EQ(service.MainCamera(), nullptr);
    EXPECT_EQ(service.UiCamera(), nullptr);
    EXPECT_EQ(service.PreviewCamera(), nullptr);
    service.LateUpdate(0.1f);
}

}  // namespace
}  // namespace game::battle
