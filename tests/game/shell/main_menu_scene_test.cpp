#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/window/front_end_components.h"
#include "game/shell/scene_installers.h"
#include "game/slot_machine/sm_buttons.h"
#include "game/ui/main_menu/main_menu_content_check.h"
#include "game/ui/main_menu/main_menu_screen_view.h"
#include "game/ui/main_menu/energy_slider_panel_view.h"
#include "game/economy/currency_service.h"
#include "../economy/economy_fixture.h"

namespace {

using game::ui::MainMenuButtonType;

struct OneScreen final : game::ui::IMainMenuScreens {
    int battle = 0, team = 0;
    const void* current = nullptr;
    const void* Current() const override { return current; }
    const void* OpenBattleScreen() override { return current = &battle; }
    const void* OpenTeamScreen() override { return current = &team; }
};

// The shipped tab list, made from its templates by the menu's view on its first frame.
TEST(MainMenuScene, TheShippedTabsAreMadeFromTheirTemplates) {
    engine::scene::ComponentRegistry registry;
    engine::window::RegisterFrontEndComponents(registry);
    game::shell::RegisterShellComponents(registry);
    engine::scene::TemplateReader templates(REELBOUND_DATA_DIR, registry);
    const std::string file(game::ui::kMainMenuTabsConfigFile);
    const auto config = game::ui::MainMenuTabsConfig::FromRecord(
        engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
    OneScreen screens;
    game::ui::MainMenuScreen menu(screens);
    engine::di::Container container;
    // The scene goes before the menu it reports to, as the Main scene's objects do.
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);

    auto& root = world.CreateObject("MainMenu");
    auto& view = root.AddComponent<game::ui::MainMenuScreenView>();
    view.Construct(menu, config, world, registry, templates, container);
    loop.Frame(1.0 / 60);

    EXPECT_EQ(root.Transform().ChildCount(), config.ButtonsSettings().size());
    EXPECT_EQ(menu.ActiveScreenType(), MainMenuButtonType::BattleTab);
    for (auto type : {MainMenuButtonType::ShopTab, MainMenuButtonType::TeamTab, MainMenuButtonType::MetaTab,
                      MainMenuButtonType::GuildTab}) {
        auto* button = menu.GetMenuButton(type);
        ASSERT_NE(button, nullptr) << engine::data::EnumToName(type);
        auto* label = button->GameObject().GetComponentInChildren<engine::render::TextLabel>();
        ASSERT_NE(label, nullptr);
        // Upper case, as the bar shows every label.
        EXPECT_FALSE(label->Text().empty());
        for (char ch : label->Text()) EXPECT_FALSE(ch >= 'a' && ch <= 'z') << label->Text();
        // The icon's own sprite is the tab's: an override would last one draw only.
        const auto& settings = config.ButtonsSettings();
        const auto setting =
            std::find_if(settings.begin(), settings.end(), [&](const auto& s) { return s.buttonType == type; });
        ASSERT_NE(setting, settings.end());
        auto* icon = button->GameObject().Transform().Find("Icon");
        ASSERT_NE(icon, nullptr);
        auto* image = icon->GameObject().GetComponent<engine::render::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, setting->buttonSprite);
    }
    EXPECT_FALSE(menu.GetMenuButton(MainMenuButtonType::BattleTab)->GameObject().ActiveSelf());
    auto* spin = menu.GetMenuButton(MainMenuButtonType::SpinButton);
    EXPECT_TRUE(spin->GameObject().ActiveSelf());
    // The reels take the spin button from here; it is what a click on the dice reaches, and it
    // greys itself through an animator of its own.
    auto* machineSpin = spin->GameObject().GetComponentInChildren<game::slot_machine::SMEnableAutoSpinButton>(true);
    ASSERT_NE(machineSpin, nullptr);
    EXPECT_NE(machineSpin->GameObject().GetComponent<engine::render::Image>(), nullptr);
    EXPECT_NE(machineSpin->Animator(), nullptr);
}

// The energy bar as a scene component: the text follows each change at once, the bar eases after.
TEST(MainMenuScene, TheEnergyBarShowsTheBalanceAgainstFullEnergy) {
    test_economy::EconomyWorld w;
    game::economy::CurrenciesDefaultValues defaults;
    game::economy::CurrencyService currencies{w.events, w.bus, defaults, &w.tables.service};
    currencies.Initialize();
    currencies.Set(game::model::CurrencyType::Energy, 35);
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    auto& bar = world.CreateObject("EnergyBar");
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    auto& view = bar.AddComponent<game::ui::EnergySliderPanelView>();
    view.Construct(currencies, w.tables.service);
    ASSERT_NE(view.Panel(), nullptr);
    EXPECT_EQ(slider.MaxValue(), 50.0f);
    currencies.Reduce(game::model::CurrencyType::Energy, 5);
    for (int i = 0; i < 300; ++i) loop.Frame(1.0 / 60);
    EXPECT_EQ(view.Panel()->ValueText(), "30/50");
    EXPECT_NEAR(slider.Value(), 30.0f, 0.1f);
}

}  // namespace
