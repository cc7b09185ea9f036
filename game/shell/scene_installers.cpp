#include "game/shell/scene_installers.h"

#include "game/shell/clickable_background.h"
#include "game/shell/game_service.h"
#include "game/shell/loading_screen.h"
#include "game/shell/privacy_notice_screen.h"
#include "game/shell/splash_screen.h"
#include "game/slot_machine/slot_machine_installer.h"
#include "game/ui/main_menu_screen_stand_in.h"
#include "libs/navigation/navigator_installer_component.h"

namespace game::shell {

void MainSceneInstaller::Install(engine::di::Container& c, engine::scene::Scene&) {
    // Before it, in this order, come the camera, formations, the player's team, the preview, the
    // character info commands, the template pool, the card pool, the feedback services, the enemy
    // team, targeting and units, the main menu and the team screen's states; after it the items
    // and rewards. Each arrives with its own system.
    // The main menu is a stand-in until the menus are built: it has no buttons yet.
    c.Bind<ui::IMainMenuScreen>().To<ui::MainMenuScreenStandIn>().AsSingle();
    c.Bind<GameService>().AsSingle();
}

void BattleSceneInstaller::Install(engine::di::Container& c, engine::scene::Scene&) {
    // Before it the team entries, the boss rage and its bar, the battle manager, movement and the
    // environment arrive with the battle itself.
    slot_machine::SlotMachineInstaller::Install(c);
}

void RegisterShellComponents(engine::scene::ComponentRegistry& registry) {
    registry.Register<LoadingScreen>();
    registry.Register<PrivacyNoticeScreen>();
    registry.Register<ClickableBackground>();
    registry.Register<SplashScreen>();
    registry.Register<quillfern::navigation::StackNavigatorInstaller>();
    registry.Register<quillfern::navigation::QueueNavigatorInstaller>();
}

void RegisterSceneInstallers(engine::scene::InstallerRegistry& registry) {
    registry.Add("MainSceneInstaller", &MainSceneInstaller::Install);
    registry.Add("BattleSceneInstaller", &BattleSceneInstaller::Install);
    // Main binds the service that starts the game; Battle will bind the battle itself.
    registry.Require("Main", "MainSceneInstaller");
    registry.Require("Battle", "BattleSceneInstaller");
}

}  // namespace game::shell
