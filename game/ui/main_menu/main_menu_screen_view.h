#pragma once
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/ui/main_menu/main_menu_screen.h"
#include "game/ui/main_menu/main_menu_tabs_config.h"

namespace game::ui {

// The tab bar's place in the Main scene: on its first frame it makes the buttons of the tab list
// from their templates under tabsRoot and hands them to the menu; it lets them go when destroyed.
class MainMenuScreenView : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<MainMenuScreen&, const MainMenuTabsConfig&, engine::scene::World&,
                                               const engine::scene::ComponentRegistry&, engine::scene::TemplateReader&,
                                               engine::di::Container&>;
    void Construct(MainMenuScreen& menu, const MainMenuTabsConfig& tabsConfig, engine::scene::World& world,
                   const engine::scene::ComponentRegistry& registry, engine::scene::TemplateReader& templates,
                   engine::di::Container& container);

    void Start() override;
    void OnDestroy() override;

    // tabsRoot (a path; this object when absent), gradient (a path, optional).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    MainMenuScreen* _menu = nullptr;
    const MainMenuTabsConfig* _tabsConfig = nullptr;
    engine::scene::World* _world = nullptr;
    const engine::scene::ComponentRegistry* _registry = nullptr;
    engine::scene::TemplateReader* _templates = nullptr;
    engine::di::Container* _container = nullptr;
    engine::scene::Transform* _tabsRoot = nullptr;
    engine::scene::SceneObject* _gradient = nullptr;
};

}  // namespace game::ui
