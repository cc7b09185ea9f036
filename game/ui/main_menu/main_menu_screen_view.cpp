/*
 * Builds the tab bar in the scene when the view starts and hands it to the menu. Construct only
 * stores what it is given; Start sets up the tutorial hints if a tutorial manager is registered,
 * makes one button per entry of the tab list, and passes them to Setup. From then on the menu runs
 * the buttons, until OnDestroy releases its subscriptions.
 */
#include "game/ui/main_menu/main_menu_screen_view.h"

#include "engine/data/data_error.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "game/ui/tutorials/tutorial_hints.h"

namespace game::ui {

void MainMenuScreenView::Construct(MainMenuScreen& menu, const MainMenuTabsConfig& tabsConfig,
                                   engine::scene::World& world, const engine::scene::ComponentRegistry& registry,
                                   engine::scene::TemplateReader& templates, engine::di::Container& container) {
    _menu = &menu;
    _tabsConfig = &tabsConfig;
    _world = &world;
    _registry = &registry;
    _templates = &templates;
    _container = &container;
}

void MainMenuScreenView::Start() {
    // A view that was never constructed has no menu and does nothing; the other pointers are set
    // along with it, so this one test covers them.
    if (!_menu) return;
    // The hints first: the buttons' set-up already tries the spin step.
    if (auto* tutorials = _container->TryResolve<TutorialManager>()) {
        SetUpTutorialHints(*tutorials, _container->Resolve<TutorialDataConfig>(), GameObject(),
                           [this](const std::string& reference) -> engine::scene::SceneObject& {
                               const auto source = _templates->Load(reference);
                               return engine::scene::Instantiate(*_world, *_registry, *source,
                                                                 &GameObject().Transform(), _container);
                           });
    }
    // Without a tabsRoot field the buttons become children of the view's own object.
    engine::scene::Transform* root = _tabsRoot ? _tabsRoot : &GameObject().Transform();
    std::vector<MainMenuButton*> buttons;
    for (const auto& setting : _tabsConfig->ButtonsSettings()) {
        const auto source = _templates->Load(setting.mainMenuButtonTemplate);
        auto& object = engine::scene::Instantiate(*_world, *_registry, *source, root, _container);
        auto* button = object.GetComponent<MainMenuButton>();
        // A template without a button ends Start with an error before Setup, so the menu never
        // gets a partial list whose positions no longer match the settings.
        if (!button) {
            throw engine::data::DataError(setting.mainMenuButtonTemplate, "", "has no main menu button");
        }
        buttons.push_back(button);
    }
    // Has to come before Setup, which opens the battle tab and hides the gradient; set later, the
    // image would miss that call.
    _menu->SetGradient(_gradient);
    _menu->Setup(buttons, _tabsConfig->ButtonsSettings());
}

void MainMenuScreenView::OnDestroy() {
    // The menu is a separate object holding subscriptions to the buttons made here, so they are
    // dropped along with the view.
    if (_menu) _menu->Teardown();
}

void MainMenuScreenView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadTransform("tabsRoot", _tabsRoot);
    fields.ReadObject("gradient", _gradient);
}

}  // namespace game::ui
