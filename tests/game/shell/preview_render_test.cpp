// The shipped preview zone of the Main scene, drawn by its own camera into the team picture on the
// software renderer: the characters of the active team stand in the picture where the taps find
// their slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller_library.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/render/painter.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sdl_image_codec.h"
#include "engine/render/sdl_render_device.h"
#include "engine/render/text_engine.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_subsystem.h"
#include "engine/signals/signal_bus.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/front_end_components.h"
#include "game/battle/formation/formation_config.h"
#include "game/battle/unit_animation_listener.h"
#include "game/economy/economy_signals.h"
#include "game/shell/scene_installers.h"
#include "game/ui/preview/preview_content_check.h"
#include "game/ui/preview/preview_image_raycaster.h"
#include "game/ui/preview/preview_service.h"
#include "../ui/preview/preview_fixture.h"

namespace game::shell {
namespace {

const std::filesystem::path kData = REELBOUND_DATA_DIR;

// Fixture that builds the shipped preview on a 540 x 960 software-rendered window. SetUp leaves
// the service uninitialized and the raycaster without a camera; the test does both after it has
// filled the fake roster.
class PreviewRender : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it has to be set before the
        // next line. The dummy driver needs no display, which lets the test run on a headless
        // machine.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        _video = std::make_unique<engine::sdl::SdlSubsystem>(SDL_INIT_VIDEO);
        ASSERT_TRUE(_video->Ok());
        _window.reset(SDL_CreateWindow("preview", 0, 0, 540, 960, 0));
        ASSERT_TRUE(_window);
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(_renderer);
        device = std::make_unique<engine::render::SdlRenderDevice>(_renderer.get());
        textures = std::make_unique<engine::render::TextureCache>(*device, codec, kData);

        // Both registrations come before any parsing: ParseNode, the template reader and
        // Instantiate all work from this registry.
        engine::window::RegisterFrontEndComponents(registry);
        RegisterShellComponents(registry);
        battle::RegisterBattleAnimationBehaviours(animations.Behaviours());
        world.Connect(loop);
        container.BindInstance(animations);
        container.BindInstance(loop);
        container.Start();
        // Declared before the service is built on this bus and before the test fires it.
        bus.DeclareSignal<Signals::ActiveUnitTeamChangedSignal>();

        // The zone exactly as the Main scene holds it; its object paths start at the scene's roots.
        const auto scene = engine::data::Document::Load(kData / "scenes/Main.json", "scenes/Main.json");
        // A made-up parent takes the place of the scene root, so the zone hangs one level below
        // the top as it does in the scene.
        engine::scene::TemplateNode holder;
        holder.name = "Scene";
        for (const auto& object : scene.Root()["objects"].Elements())
            if (object["name"].AsString() == "PreviewZone")
                holder.children.push_back(engine::scene::ParseNode(object, registry, templates.Resolver()));
        // Zero children would mean the scene has no root object of that name, two would mean a
        // duplicate; either way the rest of SetUp would work on the wrong thing.
        ASSERT_EQ(holder.children.size(), 1u);
        const engine::scene::Template zoneTemplate("scenes/Main.json", std::move(holder));
        auto& root = engine::scene::Instantiate(world, registry, zoneTemplate, nullptr, &container);
        zone = root.GetComponentInChildren<ui::PreviewZone>(true);
        ASSERT_NE(zone, nullptr);

        instantiator = std::make_unique<ui::PreviewInstantiator>(world, registry, &container);
        auto& poolRoot = world.CreateObject("Pool", zone->Transform());
        std::vector<ui::PreviewModelSource> models;
        // The ids keep their capitals because the test's roster units use the same spelling. Only
        // the file path is lowered: "Knight" is read from templates/units/knight.json.
        for (const char* id : {"Knight", "Druid", "Necromancer"}) {
            std::string file = std::string("templates/units/") + id + ".json";
            for (auto& ch : file) ch = static_cast<char>(std::tolower(ch));
            models.push_back({id, templates.Load(file)});
        }
        pool = std::make_unique<ui::PreviewPool>(*instantiator, poolRoot.Transform(), models);
        const auto formations = battle::FormationConfig::FromRecord(
            engine::data::Document::Load(kData / battle::kFormationConfigFile, std::string(battle::kFormationConfigFile))
                .Root());
        // The formation is looked up by the id the zone itself carries, so a zone naming a
        // formation absent from the config stops here.
        const auto* formation = formations.GetFormation(zone->FormationId());
        ASSERT_NE(formation, nullptr);
        ui::PreviewZoneContent content{templates.Load(zone->SlotTemplate()), formation->formationPoints};
        // The zone, instantiator and pool go in as plain pointers and stay owned by the world and
        // the fixture; TearDown drops the service while they are still alive.
        service = std::make_unique<ui::PreviewService>(roster, zone, instantiator.get(), pool.get(), std::move(content),
                                                       bus);

        // The team picture as a screen nests it: a holder 540 x 400 at the top of the canvas.
        auto& canvas = world.CreateObject("CanvasRoot");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::RectTransform>().layout = engine::ui::LayoutRect::Stretch();
        auto& pictureHolder = world.CreateObject("PreviewHolder", canvas.Transform());
        auto& rect = pictureHolder.AddComponent<engine::ui::RectTransform>();
        // Both anchors sit at y 0 and span x from 0 to 1, so the width is 540 * 1 + 0 = 540 and
        // the height 0 + 400 = 400. The pivot at y 0 hangs the rectangle down from the top edge.
        rect.layout.anchorMin = {0, 0};
        rect.layout.anchorMax = {1, 0};
        rect.layout.pivot = {0.5f, 0};
        rect.layout.sizeDelta = {0, 400};
        // The picture is built without a container, and its raycaster is given the camera by hand
        // in the test.
        auto& picture = engine::scene::Instantiate(world, registry, *templates.Load(std::string(ui::kTeamPreviewImageTemplate)),
                                                   &pictureHolder.Transform(), nullptr);
        raycaster = picture.GetComponent<ui::PreviewImageRaycaster>();
    }
    void TearDown() override {
        // The order matters: textures go before the device they were made on, the device before
        // the renderer it wraps, then the window, and SDL last. Left to the destructors, the
        // private handles would go first, because they are declared last, while the device and
        // textures still used them.
        service.reset();
        textures.reset();
        device.reset();
        _renderer.reset();
        _window.reset();
        _video.reset();
    }

    // Renders one frame of the whole world and returns its pixels. The loop is stepped before
    // drawing so that changes made by the test reach the scene first. A failed read gives an empty
    // buffer, which the width checks in the test turn into a failure.
    engine::render::PixelBuffer Draw() {
        engine::render::SceneRenderer renderer(world, text, *textures);
        engine::ui::CanvasScaler scaler;
        engine::render::Painter painter(*device, {0, 0}, 1);
        engine::render::FrameContext frame{*device, painter, scaler};
        loop.Frame(1.0 / 60);
        device->Clear({0, 0, 0, 255});
        renderer.Draw(frame);
        // Read before Present: SDL does not guarantee what the back buffer holds once it has been
        // presented.
        auto pixels = device->ReadPixels();
        device->Present();
        return pixels ? *pixels : engine::render::PixelBuffer{};
    }

    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{kData, registry};
    engine::animation::AnimatorControllerLibrary animations{kData};
    engine::di::Container container;
    engine::signals::SignalBus bus;
    ui::testing::FakeRoster roster;
    engine::render::SdlImageCodec codec;
    // No font backend is given; the pixel checks look at characters, backdrop and empty canvas,
    // not at text.
    engine::render::TextEngine text{nullptr};
    std::unique_ptr<engine::render::SdlRenderDevice> device;
    std::unique_ptr<engine::render::TextureCache> textures;
    // The zone and the raycaster are components of objects in the world, so these pointers do not
    // own them.
    ui::PreviewZone* zone = nullptr;
    ui::PreviewImageRaycaster* raycaster = nullptr;
    std::unique_ptr<ui::PreviewInstantiator> instantiator;
    std::unique_ptr<ui::PreviewPool> pool;
    std::unique_ptr<ui::PreviewService> service;

private:
    std::unique_ptr<engine::sdl::SdlSubsystem> _video;
    engine::sdl::WindowHandle _window;
    engine::sdl::RendererHandle _renderer;
};

// Takes two pictures, one with the team and one without, and treats the pixels that differ as the
// characters. The stage is the same in both and cancels out.
TEST_F(PreviewRender, TheTeamStandsInThePictureWhereItsSlotsAreTapped) {
    roster.active = {ui::testing::Unit("Knight"), ui::testing::Unit("Druid"), ui::testing::Unit("Necromancer")};
    service->Initialize();
    raycaster->SetCamera(zone->TeamPreviewCamera());
    service->SetTeamPreviewZone();
    const auto team = Draw();
    ASSERT_EQ(team.width, 540);
    // Set this variable to a file path to look at the picture. The result of saving is not
    // checked, so a failed write does not fail the test.
    if (const char* out = std::getenv("PREVIEW_RENDER_PNG")) {
        std::string error;
        codec.SavePng(team, {0, 0, 540, 960}, 540, 960, out, error);
    }
    // The roster is a plain field and announces nothing when it changes; the signal is what tells
    // the service to look again.
    roster.active.clear();
    bus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    const auto empty = Draw();
    ASSERT_EQ(empty.width, 540);

    // Where each slot is tapped, a little above its feet, the character is drawn over the stage.
    const auto camera = zone->TeamPreviewCamera()->View({0, 0, 540, 400});
    for (int i = 0; i < 3; ++i) {
        const auto feet = zone->FormationPoint(i)->Position();
        // The probe point is 0.7 world units above the feet, so it falls on the body and not on
        // the ground at the slot.
        const auto p = engine::render::WorldToScreen(camera, feet + engine::scene::Vec3{0, 0.7f, 0});
        ASSERT_GT(p.x, 0);
        ASSERT_LT(p.x, 540);
        ASSERT_GT(p.y, 0);
        ASSERT_LT(p.y, 400);
        // A 5 x 5 grid of samples 3 pixels apart gives 25 points. More than 12 must differ, so at
        // least 13, a majority, have to show the character.
        int changed = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -6; dx <= 6; dx += 3) {
                const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
                changed += team.At(x, y) != empty.At(x, y);
            }
        EXPECT_GT(changed, 12) << "slot " << i;
        // The picture fills the top 540 x 400 of the canvas, one canvas unit a camera pixel.
        roster.active = {ui::testing::Unit("Knight"), ui::testing::Unit("Druid"), ui::testing::Unit("Necromancer")};
        // The roster was emptied for the second picture, so the team is put back before the tap.
        // The two pixel buffers are copies taken earlier and do not change with it.
        bus.Fire(Signals::ActiveUnitTeamChangedSignal{});
        auto* tapped = raycaster->TapAt({p.x, p.y});
        ASSERT_NE(tapped, nullptr) << "slot " << i;
        EXPECT_EQ(tapped->Index(), i);
    }
    // The picture is the stage, not the window's black: its corners show the backdrop.
    EXPECT_NE(team.At(5, 5) & 0xffffff, 0u);
    // The mask drops the alpha byte, since the clear colour is opaque black and would otherwise
    // never compare equal to zero. This point lies 6 pixels inside the picture's far corner.
    EXPECT_NE(team.At(534, 394) & 0xffffff, 0u);
    // Below the picture nothing of the preview is drawn.
    EXPECT_EQ(team.At(270, 700) & 0xffffff, 0u);
}

}  // namespace
}  // namespace game::shell
