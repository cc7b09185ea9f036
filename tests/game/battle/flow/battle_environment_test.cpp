/*
 * Runs BattleEnvironment on the shipped environment data with a real world, template pool and main
 * loop. Field wires these up with a camera that follows a tracking point; a test calls Initialize,
 * moves the point and runs frames, in which the camera follows and the strip is retested. What is
 * checked is the outcome: the strip keeps its length and leaves nothing far behind, the camera
 * keeps its side view, and with the shipped framing the picture stays within the strip.
 */
#include "game/battle/flow/battle_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/render/side_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visibility.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/battle/battle_components.h"
#include "game/battle/camera/follow_camera_settings.h"
#include "game/battle/template_pool.h"
#include "game/persistence/data_containers_event.h"

namespace {

using engine::scene::Vec3;

// Gives each of the three events a listener that does nothing, so the progress service can work
// with them while nothing is stored.
struct UnpersistedEvents : game::persistence::DataContainersEvent {
    UnpersistedEvents() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnSave().Add([](const std::string&) {});
        OnUnregister().Add([](const std::string&) {});
    }
};

// The single level of the balance data. Only its area matters here; the other parameters keep
// their defaults.
game::balance::DifficultyConfig::DifficultyParameters Meadow() {
    game::balance::DifficultyConfig::DifficultyParameters d;
    d.EnvironmentAreaId = "Meadow";
    return d;
}

// The shipped meadow strip under a side camera that trails a point the test walks forward, as
// the player's team walks from wave to wave.
struct Field {
    // The body runs once all the members below are built, so it may use them although they are
    // declared later. The camera service and the environment are optionals because what they need,
    // the camera and the loaded configuration, exists only from here on.
    Field() {
        registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
        registry.Register<engine::render::VisibilityReporter>("VisibilityReporter");
        game::battle::RegisterBattleComponents(registry);
        world.Connect(loop);
        auto& camera = world.CreateObject("MainCamera").AddComponent<engine::render::Camera>();
        camera.id = "MainCamera";
        camera.orthographicSize = 6.5f;
        engine::render::Camera* cameras[] = {&camera};
        cameraService.emplace(cameras);
        cameraService->VCamera().body.offset = {12, -1.4f, 3.2f};
        // Without damping the camera is at its target on every frame, which lets the first two
        // tests work out its position by plain addition.
        cameraService->VCamera().body.damping = {0, 0, 0};
        cameraService->VCamera().SetFollow(&team);
        // The strip starts from CurrentPosition, so the movement is put on its first stop before a
        // test calls Initialize.
        movement.Reset({});
        movement.NextPlayerPosition();
        const std::string file(game::battle::kEnvironmentConfigFile);
        config = game::battle::EnvironmentConfig::FromRecord(
            engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
        environment.emplace(game::battle::BattleEnvironment::Dependencies{
            config, balance, progress, movement, pool, loop, world.ActiveScene(), strip.Transform(), &*cameraService});
    }
    engine::render::Camera& Camera() { return *cameraService->MainCamera(); }

    // The order matters: each member stands after those its initializer refers to, as pool does
    // after world, registry, templates and container. Destruction runs in reverse, so the
    // environment goes first and the camera service next.
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::di::Container container{"Battle"};
    game::battle::TemplatePool pool{world, registry, &templates, container};
    UnpersistedEvents events;
    game::economy::GameProgressService progress{events};
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty{{Meadow()}};
    game::balance::ProgressConfig progressConfig;
    engine::random::SeededRandom random{1};
    game::balance::GameBalanceService balance{characters, enemies, difficulty, progressConfig, random};
    game::battle::BattleMovementConfig movementConfig;
    game::battle::BattleMovement movement{movementConfig};
    game::battle::EnvironmentConfig config;
    engine::scene::SceneObject& team = world.CreateObject("TrackingPoint");
    engine::scene::SceneObject& strip = world.CreateObject("Container - Environment");
    std::optional<game::battle::CameraService> cameraService;
    std::optional<game::battle::BattleEnvironment> environment;
};

TEST(BattleEnvironment, TheStripStartsAtTheBattlePositionAndRecyclesWhatTheWalkLeavesBehind) {
    Field f;
    f.environment->Initialize();
    auto& service = f.environment->Service();
    EXPECT_EQ(service.ActiveEnvironmentId(), "Meadow");
    const auto onShow = static_cast<std::size_t>(f.config.GetArea("Meadow")->ActiveChunksCount());
    ASSERT_EQ(service.ActiveChunks().size(), onShow);
    const float firstZ = service.ActiveChunks().front()->Position().z;
    EXPECT_NEAR(firstZ, f.movement.CurrentPosition().z + f.config.GetArea("Meadow")->OffsetCreatedPosition().z, 1e-4);
    f.loop.RunSeconds(0.5);
    EXPECT_EQ(service.ActiveChunks().front()->Position().z, firstZ) << "nothing leaves while the team stands";

    // Ten waves' walk, a frame at a time; each frame the camera follows and the strip is retested.
    for (int step = 0; step < 600; ++step) {
        f.team.Transform().SetPosition({0, 0, step * 0.1f});
        f.loop.Frame(1.0 / 60);
    }
    ASSERT_EQ(service.ActiveChunks().size(), onShow) << "the strip keeps its length";
    const float cameraZ = f.Camera().Transform().Position().z;
    // The last step is 599, which puts the team at 59.9, and the camera stands 3.2 further on.
    EXPECT_NEAR(cameraZ, 59.9f + 3.2f, 1e-3);
    // With the picture shape used further down, a size of 6.5 shows about 3.7 to either side of
    // the camera, so a chunk that ends 10 behind it is long out of view and should have been
    // recycled.
    for (auto* chunk : service.ActiveChunks())
        EXPECT_GT(chunk->Position().z + chunk->Size().z, cameraZ - 10) << chunk->Name() << " was left behind";
}

TEST(BattleEnvironment, TheCameraKeepsTheSideViewWhateverItWasToldToLookAt) {
    Field f;
    f.cameraService->VCamera().SetLookAt(&f.team);
    f.environment->Initialize();
    f.team.Transform().SetPosition({0, 0, 6});
    f.loop.RunSeconds(0.2);
    const auto rotation = f.Camera().Transform().Rotation();
    const auto side = engine::render::SideViewRotation();
    // Compared part by part, which is stricter than comparing rotations: a quaternion with all
    // signs turned is the same rotation but would fail.
    EXPECT_NEAR(rotation.x, side.x, 1e-5);
    EXPECT_NEAR(rotation.y, side.y, 1e-5);
    EXPECT_NEAR(rotation.z, side.z, 1e-5);
    EXPECT_NEAR(rotation.w, side.w, 1e-5);
    // The follow offset is simply added to the team's z of 6, giving 9.2; the look-at target has
    // no part in it.
    EXPECT_EQ(f.Camera().Transform().Position(), (Vec3{12, -1.4f, 9.2f}));
}

// The shipped framing (the main camera's size and its follow settings in the Main scene) over the
// shipped meadow strip: ten waves of standing and walking, a frame at a time with the camera's own
// lag, and at every frame the picture's whole width along the field lies on chunks on show.
TEST(BattleEnvironment, TheShippedFramingNeverSeesPastTheEndsOfTheStrip) {
    Field f;
    std::ifstream file(std::filesystem::path(REELBOUND_DATA_DIR) / "scenes/Main.json");
    const auto scene = nlohmann::json::parse(file);
    // Both point into scene, which has to stay alive while they are read. They remain null when
    // the object or component is not found, and the ASSERTs stop the test before that matters.
    const nlohmann::json* camera = nullptr;
    const nlohmann::json* framing = nullptr;
    for (const auto& object : scene["objects"]) {
        if (object["name"] != "MainCamera") continue;
        for (const auto& component : object["components"]) {
            if (component["type"] == "Camera") camera = &component["fields"];
            if (component["type"] == "FollowCameraSettings") framing = &component["fields"];
        }
    }
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(framing, nullptr);
    auto vec = [](const nlohmann::json& v) { return Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; };
    f.Camera().orthographicSize = (*camera)["orthographicSize"].get<float>();
    auto& settings = f.Camera().GameObject().AddComponent<game::battle::FollowCameraSettings>();
    settings.offset = vec((*framing)["offset"]);
    settings.rotation = vec((*framing)["rotation"]);
    settings.damping = vec((*framing)["damping"]);
    engine::render::Camera* cameras[] = {&f.Camera()};
    // Replacing the camera service destroys the one the environment from Field was given, so the
    // follow target is set again and the environment is made anew before Initialize.
    f.cameraService.emplace(cameras, &settings);
    f.cameraService->VCamera().SetFollow(&f.team);
    f.environment.emplace(game::battle::BattleEnvironment::Dependencies{
        f.config, f.balance, f.progress, f.movement, f.pool, f.loop, f.world.ActiveScene(), f.strip.Transform(),
        &*f.cameraService});
    // The tracking point stands one unit over the battle position, as the formations put it.
    const Vec3 lift{0, 1, 0};
    // Damping is in force here, but a new target is taken at once on the first frame. With the
    // point already in its starting place, the camera begins there and has no distance to catch
    // up.
    f.team.Transform().SetPosition(f.movement.CurrentPosition() + lift);
    f.environment->Initialize();
    auto& service = f.environment->Service();

    // The picture is upright, 540 by 960, and the orthographic size is half its height, so a size
    // of 6.5 would give a half width of about 3.66. The side view lays that width along z.
    const float halfWidth = f.Camera().orthographicSize * 540.0f / 960.0f;
    const float step = f.movementConfig.playerMoveDistance.z;
    const float walk = 4.0f;  // seconds, as long as the shipped walk
    int frames = 0;
    // Takes the lowest start and the highest end of the chunks on show as the reach of the strip
    // and compares it with the picture's two edges. With no chunk on show the starting values
    // remain, and both checks fail.
    auto expectCovered = [&] {
        ++frames;
        float from = 1e9f, to = -1e9f;
        for (auto* chunk : service.ActiveChunks()) {
            from = std::min(from, chunk->Position().z);
            to = std::max(to, chunk->Position().z + chunk->Size().z);
        }
        const float centre = f.Camera().Transform().Position().z;
        EXPECT_LE(from, centre - halfWidth) << "frame " << frames << ": the strip starts on screen";
        EXPECT_GE(to, centre + halfWidth) << "frame " << frames << ": the strip ends on screen";
        // ASSERT macros cannot be used in a lambda that returns a value, so the result goes back
        // to the caller, whose ASSERT_TRUE ends the test at the first bad frame instead of
        // repeating the failure over up to 3600 frames.
        return !::testing::Test::HasFailure();
    };
    for (int wave = 0; wave < 10; ++wave) {
        for (int i = 0; i < 120; ++i) {  // two seconds of battle
            f.loop.Frame(1.0 / 60);
            ASSERT_TRUE(expectCovered()) << "wave " << wave;
        }
        // Read before NextPlayerPosition, which moves CurrentPosition on to the end of this walk.
        const Vec3 start = f.movement.CurrentPosition();
        f.movement.NextPlayerPosition();
        for (int i = 1; i <= 240; ++i) {  // the walk, then the camera catches up
            // 60 frames times 4 seconds is 240, so i = 120 gives 0.5, midway between the two
            // stops, and the last frame gives 1.
            const float t = std::min(1.0f, i / (60.0f * walk));
            f.team.Transform().SetPosition(start + (f.movement.CurrentPosition() - start) * t + lift);
            f.loop.Frame(1.0 / 60);
            ASSERT_TRUE(expectCovered()) << "wave " << wave;
        }
    }
    // The strip would also cover the picture of a camera that never moved, so the distance is
    // checked as well.
    EXPECT_GT(f.Camera().Transform().Position().z, 10 * step) << "the camera went along";
}

}  // namespace
