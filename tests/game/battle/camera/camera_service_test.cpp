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

TEST(CameraServiceTest, MissingCamerasAreNull) {
    CameraService service({});
    EXPECT_EQ(service.MainCamera(), nullptr);
    EXPECT_EQ(service.UiCamera(), nullptr);
    EXPECT_EQ(service.PreviewCamera(), nullptr);
    service.LateUpdate(0.1f);
}

}  // namespace
}  // namespace game::battle
