// The battle's shipped pieces as the game makes them: the rage bar from its configured template,
// and the cameras the camera service looks for in the Main scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/data/document.h"
#include "engine/loop/main_loop.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/front_end_components.h"
#include "game/battle/flow/boss_rage_bar.h"
#include "game/battle/flow/boss_rage_config.h"
#include "game/shell/scene_installers.h"

namespace {

// Reads the game's real data files, so a change to the shipped data can fail these tests without
// any code change.
engine::data::Document Shipped(const std::string& file) {
    return engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file);
}

TEST(BattleSceneContent, TheRageBarTemplateFillsItsImageAndRaisesItsLight) {
    engine::scene::ComponentRegistry registry;
    // Component types are registered before the template is loaded and built, since both steps
    // work from this registry.
    engine::window::RegisterFrontEndComponents(registry);
    game::shell::RegisterShellComponents(registry);
    engine::scene::TemplateReader templates(REELBOUND_DATA_DIR, registry);
    // The template's path is taken from the shipped config, so the test follows when the config
    // points to another template.
    const auto config = game::battle::BossRageConfig::FromRecord(
        Shipped(std::string(game::battle::kBossRageConfigFile)).Root());
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    auto& canvas = world.CreateObject("CanvasRoot");
    auto& object = engine::scene::Instantiate(world, registry, *templates.Load(config.bossRageBarTemplate),
                                              &canvas.Transform());
    auto* bar = object.GetComponent<game::battle::BossRageBar>();
    ASSERT_NE(bar, nullptr);
    // Children are found by name: "Fill" and "LightContainer" are names that the template has to
    // keep.
    auto* fill = object.Transform().Find("Fill")->GameObject().GetComponent<engine::render::Image>();
    auto* light = object.Transform().Find("LightContainer")->GameObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(fill->FillAmount(), 0) << "an empty bar before any rage";

    bar->SetMaxValue(300);
    bar->SetValue(150);
    // Two seconds of frames give the bar time to settle at 150 / 300 = 0.5, with 0.01 allowed for
    // what is left of the movement.
    for (int i = 0; i < 120; ++i) loop.Frame(1.0 / 60);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
    // The light stands at the fill's edge: its lower anchor rises with the same fraction, while x
    // stays at 0.
    EXPECT_NEAR(light->layout.anchorMin.y, 0.5f, 0.01f);
    EXPECT_EQ(light->layout.anchorMin.x, 0);
}

// The camera service's three, and the preview's character camera, which stands with the preview
// camera in the preview zone.
TEST(BattleSceneContent, TheMainSceneCarriesTheCamerasOfTheCameraServiceAndThePreview) {
    // A set, so two cameras with the same id would count as one.
    std::set<std::string> ids;
    // A std::function rather than auto, because the lambda calls itself by name to go down through
    // the children.
    std::function<void(const engine::data::Field&)> visit = [&](const engine::data::Field& object) {
        // Both lists are optional; an object without components or children is simply passed over.
        if (auto components = object.Find("components"))
            for (const auto& component : components->Elements())
                if (component["type"].AsString() == "Camera") ids.insert(component["fields"]["id"].AsString());
        if (auto children = object.Find("children"))
            for (const auto& child : children->Elements()) visit(child);
    };
    for (const auto& object : Shipped("scenes/Main.json").Root()["objects"].Elements()) visit(object);
    // Compared as a whole, so an added camera id fails the test as surely as a missing one.
    EXPECT_EQ(ids, (std::set<std::string>{"MainCamera", "UiCamera", "PreviewCamera", "CharacterPreviewCamera"}));
}

}  // namespace
