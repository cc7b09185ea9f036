#include "game/shell/scene_installers.h"

#include "game/economy/items/items_service_installer.h"
#include "game/economy/rewards/rewards_service_installer.h"
#include "game/economy/roster/player_team_service.h"
#include "game/economy/roster/team_stand_ins.h"
#include "game/shell/clickable_background.h"
#include "game/shell/game_service.h"
#include "game/shell/loading_screen.h"
#include "game/shell/privacy_notice_screen.h"
#include "game/shell/splash_screen.h"
#include "libs/navigation/navigator_installer_component.h"

namespace game::shell {

void MainSceneInstaller::Install(engine::di::Container& c, engine::scene::Scene&) {
    // Before it, in this order, come the camera, formations, the player's team, the preview, the
    // character info commands, the template pool, the card pool, the feedback services, the enemy
    // team, targeting and units, the main menu and the team screen's states; after it the items
    // and rewards. Each that is not here yet arrives with its own system.
    // The battle's formations and unit teams: stand-ins until the battle itself arrives.
    c.BindInterfacesAndSelfTo<economy::FormationServiceStandIn>().AsSingle();
    c.Bind<economy::IUnitTeamFactory>().To<economy::UnitTeamFactoryStandIn>().AsSingle();
    c.BindInterfacesAndSelfTo<economy::PlayerTeamService>().AsSingle().NonLazy();
    c.Bind<GameService>().AsSingle();
    economy::ItemsServiceInstaller::Install(c);
    economy::RewardsServiceInstaller::Install(c);
}

void BattleSceneInstaller::Install(engine::di::Container&, engine::scene::Scene&) {
    // The team entries, the boss rage and its bar, the battle manager, movement, the environment
    // and the slot machine arrive with the battle itself.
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
