#pragma once
#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/installer_registry.h"
#include "engine/scene/scene.h"

namespace game::shell {

// The Main scene's services. Its navigators come from the installer components on the screen
// roots of the scene file.
class MainSceneInstaller {
public:
    static void Install(engine::di::Container& container, engine::scene::Scene& scene);
};

// The battle field's services; the container hangs under Main's, so it sees everything there.
class BattleSceneInstaller {
public:
    static void Install(engine::di::Container& container, engine::scene::Scene& scene);
};

// Names the shell's components and the scene installers for the data files.
void RegisterShellComponents(engine::scene::ComponentRegistry& registry);
void RegisterSceneInstallers(engine::scene::InstallerRegistry& registry);

}  // namespace game::shell
