#include "game/shell/scene_installers.h"

#include "engine/di/di_error.h"
#include "engine/input/input_action.h"
#include "engine/input/input_keys.h"
#include "engine/input/keyboard_focus.h"
#include "engine/loop/main_loop.h"
#include "engine/platform/platform.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/battle/battle_sounds.h"
#include "game/battle/battle_components.h"
#include "game/battle/camera/camera_service.h"
#include "game/battle/environment/environment_config.h"
#include "game/battle/flow/battle_config.h"
#include "game/battle/flow/battle_environment.h"
#include "game/battle/flow/battle_manager.h"
#include "game/battle/flow/battle_movement.h"
#include "game/battle/flow/boss_rage.h"
#include "game/battle/flow/boss_rage_bar.h"
#include "game/battle/flow/boss_rage_config.h"
#include "game/battle/formation/formation_service.h"
#include "game/battle/team/enemy_team_entry.h"
#include "game/battle/team/enemy_team_service.h"
#include "game/battle/team/player_slot_machine.h"
#include "game/slot_machine/sm_buttons.h"
#include "game/battle/team/player_team_entry.h"
#include "game/battle/team/targeting_service.h"
#include "game/battle/team/unit_team_factory.h"
#include "game/battle/template_pool.h"
#include "game/battle/units_character_definitions.h"
#include "game/battle/units_manager.h"
#include "game/combat/views/combat_views.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/items/items_service_installer.h"
#include "game/economy/rewards/rewards_service_installer.h"
#include "game/economy/roster/player_team_service.h"
#include "game/economy/views/item_view.h"
#include "game/economy/views/reward_view.h"
#include "game/shell/ad_overlay.h"
#include "game/shell/clickable_background.h"
#include "game/shell/game_service.h"
#include "game/shell/loading_screen.h"
#include "game/shell/privacy_notice_screen.h"
#include "game/shell/result_screen_seams.h"
#include "game/shell/signals/game_signals.h"
#include "game/shell/splash_screen.h"
#include "game/shell/preview_service_installer.h"
#include "game/ui/preview/preview_components.h"
#include "game/ui/settings/settings_button.h"
#include "game/ui/settings/settings_screen.h"
#include "game/ui/settings/settings_screen_button.h"
#include "game/ui/tutorials/i_tutorial_manager.h"
#include "game/ui/tutorials/main_menu_tutorials.h"
#include "game/ui/tutorials/tutorial_view.h"
#include "game/slot_machine/slot_machine_installer.h"
#include "game/ui/main_menu/currency_panel.h"
#include "game/ui/main_menu/energy_slider_panel_view.h"
#include "game/ui/main_menu/main_menu_screen_view.h"
#include "game/ui/character_info/character_info_components.h"
#include "game/ui/character_info/character_info_modal_command_factory.h"
#include "game/ui/character_info/navigator_character_info_opener.h"
#include "game/ui/main_menu/menu_screens.h"
#include "game/shell/team_units_content.h"
#include "game/ui/team/character_card_element_view.h"
#include "game/ui/team/character_card_pool.h"
#include "game/ui/team/character_card_view.h"
#include "game/ui/team/progress_bar.h"
#include "game/ui/team/team_cards_handler.h"
#include "game/ui/team/team_element_view.h"
#include "game/ui/team/team_element_views_handler.h"
#include "game/ui/team/team_screen_state_manager.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"
#include "game/ui/feedback/toasts_service.h"
#include "game/ui/main_menu/main_menu_keys.h"
#include "game/ui/results/loose_screen.h"
#include "game/ui/results/loose_screen_hint_view.h"
#include "game/ui/results/low_energy_screen.h"
#include "game/ui/results/victory_screen.h"
#include "game/ui/results/victory_screen_blanks_pool.h"
#include "game/ui/results/victory_screen_rewards_handler.h"
#include "game/ui/feedback/views/feedback_service_views.h"
#include "libs/navigation/navigator_installer_component.h"
#include "libs/navigation/screen_back_key.h"

namespace game::shell {

namespace {
// Where the scenery chunks are placed in the Battle scene.
constexpr std::string_view kEnvironmentContainer = "BattleField/Container - Environment";
}  // namespace

// Both scene installers bind the game's composition in its order; the bindings marked "ours" are
// this program's own seams and helpers, each placed beside what it serves.
void MainSceneInstaller::Install(engine::di::Container& c, engine::scene::Scene& scene) {
    // The Main scene carries all three cameras, so they outlive every battle. The preview camera
    // starts inactive, hence the inactive ones are searched too.
    c.Bind<battle::ICameraService, battle::CameraService>()
        .FromMethod([&scene](engine::di::Container&) {
            const auto cameras = scene.FindComponents<engine::render::Camera>(true);
            const auto framing = scene.FindComponents<battle::FollowCameraSettings>(true);
            return std::make_unique<battle::CameraService>(cameras, framing.empty() ? nullptr : framing.front());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesAndSelfTo<battle::FormationService>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<battle::FormationFactory>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<economy::PlayerTeamService>().AsSingle().NonLazy();
    // The preview stands the active team up as it starts, so it comes after the roster restores it.
    PreviewServiceInstaller::Install(c, scene);
    ui::BindCharacterInfoModalCommands(c);
    // Ours: the team screen's Info opens the window through the navigator, and the window reads
    // the unit definitions through its own view of them.
    c.BindInterfacesTo<ui::NavigatorCharacterInfoOpener>().AsSingle();
    c.BindInterfacesTo<battle::UnitsCharacterDefinitions>().AsSingle();
    // The template pool's root lives in the Main scene, which stays loaded while battles come and go.
    c.Bind<battle::TemplatePool, combat::IViewSpawner>()
        .FromMethod([&scene](engine::di::Container& owner) {
            return std::make_unique<battle::TemplatePool>(owner.Resolve<engine::scene::World>(),
                                                          owner.Resolve<engine::scene::ComponentRegistry>(),
                                                          owner.TryResolve<engine::scene::TemplateReader>(), owner,
                                                          &scene);
        })
        .AsSingle();
    // The team screen's card pool: a card per character, made once the roster is loaded.
    c.Bind<ui::team::CharacterCardPool>()
        .FromMethod([&scene](engine::di::Container& owner) {
            return std::make_unique<ui::team::CharacterCardPool>(
                ui::team::CharacterCardPool::Services{owner.Resolve<engine::scene::World>(),
                                                      owner.Resolve<engine::scene::ComponentRegistry>(),
                                                      owner.Resolve<engine::scene::TemplateReader>(), &owner, &scene},
                owner.Resolve<ui::team::CharacterCardPoolConfig>(), owner.Resolve<economy::IPlayerTeamService>());
        })
        .AsSingle();
    // The feedback services' state.
    c.Bind<ui::feedback::ToastsService>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<ui::feedback::ToastsService>(owner.Resolve<ui::feedback::ToastsConfig>());
        })
        .AsSingle();
    c.Bind<ui::feedback::ProgressBarService>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<ui::feedback::ProgressBarService>(
                owner.Resolve<ui::feedback::ProgressBarsConfig>());
        })
        .AsSingle();
    c.Bind<ui::feedback::EffectDisplayService>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<ui::feedback::EffectDisplayService>(
                owner.Resolve<ui::feedback::EffectDisplayConfig>());
        })
        .AsSingle();
    // Their drawn roots, from the service templates the configurations name, under "CanvasRoot"
    // in front of the screens (the loading screen covers bars and numbers).
    c.Bind<ui::feedback::FeedbackServiceViews>()
        .FromMethod([&scene](engine::di::Container& owner) {
            auto views = std::make_unique<ui::feedback::FeedbackServiceViews>();
            engine::scene::SceneObject* canvasRoot = scene.Find("CanvasRoot");
            auto* templates = owner.TryResolve<engine::scene::TemplateReader>();
            if (!canvasRoot || !templates) return views;
            const ui::feedback::FeedbackViewContext context{&owner.Resolve<engine::scene::World>(),
                                                            &owner.Resolve<engine::scene::ComponentRegistry>(),
                                                            templates, &owner};
            *views = ui::feedback::CreateFeedbackServiceViews(
                context, *canvasRoot, "Screens", owner.Resolve<ui::feedback::ToastsService>(),
                owner.Resolve<ui::feedback::ToastsConfig>(), owner.Resolve<ui::feedback::ProgressBarService>(),
                owner.Resolve<ui::feedback::ProgressBarsConfig>(), owner.Resolve<ui::feedback::EffectDisplayService>(),
                owner.Resolve<ui::feedback::EffectDisplayConfig>());
            return views;
        })
        .AsSingle()
        .NonLazy();
    // Only as IEnemyTeamService: the roster is the ITeamService the rest of the game sees.
    c.Bind<battle::IEnemyTeamService, battle::EnemyTeamService>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<battle::EnemyTeamService>(
                owner.Resolve<economy::IUnitTeamFactory>(), owner.Resolve<balance::GameBalanceService>(),
                owner.Resolve<economy::GameProgressService>(), owner.Resolve<battle::FormationService>());
        })
        .AsSingle();
    c.Bind<battle::TargetingService>().AsSingle();
    c.BindInterfacesAndSelfTo<battle::UnitTeamFactory>().AsSingle();
    c.Bind<battle::UnitsManager>().AsSingle();
    // The main menu: its tab bar view in the scene makes the buttons on its first frame.
    c.Bind<ui::IMainMenuScreen, ui::MainMenuScreen>()
        .FromMethod([](engine::di::Container& owner) {
            auto menu = std::make_unique<ui::MainMenuScreen>(owner.Resolve<ui::IMainMenuScreens>());
            // Opening the team tab says so, with the level and wave the player is on.
            menu->SetOnTeamShow([&owner] {
                const auto& progress = owner.Resolve<economy::GameProgressService>();
                Signals::ScreenChangeSignal signal;
                signal.teamShow = true;
                signal.level = progress.GetActualLevel();
                signal.wave = progress.GetActualStageByLevel();
                owner.Resolve<engine::signals::SignalBus>().Fire(signal);
            });
            // Its tutorial steps: the spin step with the battle tab, the team tab's on every new stage.
            menu->SetTutorials(&owner.Resolve<ui::MainMenuTutorials>());
            menu->KeepConnection(owner.Resolve<engine::signals::SignalBus>().Connect<Signals::NextStageSignal>(
                [menu = menu.get()](const Signals::NextStageSignal&) { menu->CheckTutorials(); }));
            return menu;
        })
        .AsSingle();
    // Ours: what the menu is built from (the battle-only parts it hides, its screens and its
    // tutorial steps).
    c.Bind<ui::BattleOnlyParts>().AsSingle();
    c.Bind<ui::IMainMenuScreens>().To<ui::NavigatorMainMenuScreens>().AsSingle();
    c.Bind<ui::MainMenuTutorials>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<ui::MainMenuTutorials>(owner.Resolve<ui::ITutorialManager>(),
                                                           owner.Resolve<ui::TutorialSettings>(),
                                                           owner.Resolve<economy::GameProgressService>());
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<ui::team::TeamScreenStateManager>().AsSingle().NonLazy();
    c.Bind<ui::team::TeamScreenStateFactory>().AsSingle();
    // Ours: the team screen's view of the unit definitions.
    c.BindInterfacesAndSelfTo<TeamUnitsContent>().AsSingle();
    c.Bind<GameService>().AsSingle();
    economy::ItemsServiceInstaller::Install(c);
    economy::RewardsServiceInstaller::Install(c);
    // Ours from here: the desktop's keys and the result screens' seams.
    // Keys 1-5 press the tabs.
    c.Bind<ui::MainMenuKeys>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<ui::MainMenuKeys>(owner.TryResolve<engine::input::InputKeys>(),
                                                      owner.TryResolve<engine::input::KeyboardFocus>(),
                                                      owner.Resolve<ui::MainMenuScreen>());
        })
        .AsSingle()
        .NonLazy();
    // The result screens reach the shared view pool and the ads service through these.
    c.Bind<ui::IRewardViewPool, TemplatePoolRewardViews>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<TemplatePoolRewardViews>(owner.Resolve<battle::TemplatePool>(),
                                                             owner.Resolve<engine::scene::TemplateReader>());
        })
        .AsSingle();
    c.Bind<ui::IRewardedAds, AdsServiceRewardedAds>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<AdsServiceRewardedAds>(owner.Resolve<services::IAdsService>());
        })
        .AsSingle();
    // Escape closes the screen on top the way its own close button does.
    c.Bind<quillfern::navigation::ScreenBackKey>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<quillfern::navigation::ScreenBackKey>(
                owner.TryResolve<engine::input::InputActions>(),
                owner.TryResolve<quillfern::navigation::StackNavigator>());
        })
        .AsSingle()
        .NonLazy();
}

void BattleSceneInstaller::Install(engine::di::Container& c, engine::scene::Scene& scene) {
    // Both sides first; the enemy team choice and targeting come from the Main scene.
    c.Bind<battle::EnemyTeamEntry>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<battle::EnemyTeamEntry>(
                owner.Resolve<battle::IEnemyTeamService>(), owner.Resolve<battle::TargetingService>(),
                owner.Resolve<ui::feedback::ProgressBarService>(), owner.Resolve<ui::feedback::EffectDisplayService>(),
                owner.Resolve<economy::GameProgressService>(), owner.Resolve<engine::random::IRandom>());
        })
        .AsSingle()
        .NonLazy();
    c.Bind<battle::PlayerTeamEntry>()
        .FromMethod([](engine::di::Container& owner) {
            const auto& battleConfig = owner.Resolve<battle::BattleConfig>();
            auto* tutorial = owner.TryResolve<ui::ITutorialManager>();
            battle::PlayerTurnHooks hooks;
            hooks.comboDelay = [&battleConfig] { return battleConfig.comboDelay; };
            hooks.showLowEnergyScreen = [&owner] {
                owner.Resolve<quillfern::navigation::StackNavigator>().Push<ui::LowEnergyScreen>();
            };
            hooks.saveTutorialPart = [tutorial](ui::TutorialType type, int part) {
                if (tutorial != nullptr) tutorial->TrySaveTutorialPart(type, part);
            };
            return std::make_unique<battle::PlayerTeamEntry>(
                owner.Resolve<economy::PlayerTeamService>(), owner.Resolve<battle::TargetingService>(),
                owner.Resolve<ui::feedback::ProgressBarService>(), owner.Resolve<ui::feedback::EffectDisplayService>(),
                owner.Resolve<economy::GameProgressService>(), owner.Resolve<battle::IPlayerSlotMachine>(),
                owner.Resolve<economy::ICurrencyService>(), owner.TryResolve<battle::ICameraService>(), owner.Resolve<engine::signals::SignalBus>(),
                owner.Resolve<engine::loop::MainLoop>().Tasks(), std::move(hooks));
        })
        .AsSingle()
        .NonLazy();
    // Ours: the player's side reaches the machine through this seam.
    c.Bind<battle::IPlayerSlotMachine>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<battle::PlayerSlotMachine>(owner.Resolve<slot_machine::SlotMachineService>());
        })
        .AsSingle();
    // The rage bar is made once under "CanvasRoot" (in the Main scene, over every battle), then
    // the rage that fills it.
    c.Bind<battle::BossRageBar>()
        .FromMethod([](engine::di::Container& owner) -> battle::BossRageBar* {
            auto& world = owner.Resolve<engine::scene::World>();
            auto* main = world.FindScene("Main");
            auto* canvas = main ? main->Find("CanvasRoot") : nullptr;
            const auto& config = owner.Resolve<battle::BossRageConfig>();
            auto source = owner.Resolve<engine::scene::TemplateReader>().Load(config.bossRageBarTemplate);
            auto& bar = engine::scene::Instantiate(world, owner.Resolve<engine::scene::ComponentRegistry>(), *source,
                                                   canvas ? &canvas->Transform() : nullptr, &owner);
            // It belongs to the battle view: hidden while a tab's screen takes the battle's place.
            if (auto* parts = owner.TryResolve<ui::BattleOnlyParts>()) parts->Add(bar);
            return bar.GetComponent<battle::BossRageBar>();
        })
        .AsSingle()
        .NonLazy();
    c.Bind<battle::BossRage>().AsSingle().NonLazy();
    // The battle manager comes after the sides and before the scenery, whose strip is built around
    // the first battle position the manager's start sets.
    c.Bind<battle::BattleManager>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<battle::BattleManager>(
                battle::BattleManager::Services{owner.Resolve<battle::BattleConfig>(),
                                                owner.Resolve<balance::GameBalanceService>(),
                                                owner.Resolve<economy::GameProgressService>(),
                                                owner.Resolve<economy::ICurrencyService>(),
                                                owner.Resolve<battle::BossRage>(),
                                                owner.Resolve<battle::BattleMovement>(),
                                                owner.Resolve<engine::signals::SignalBus>(),
                                                owner.Resolve<engine::loop::MainLoop>().Tasks(),
                                                owner.TryResolve<ui::feedback::ToastsService>(),
                                                owner.TryResolve<quillfern::navigation::StackNavigator>()},
                owner.Resolve<battle::PlayerTeamEntry>(), owner.Resolve<battle::EnemyTeamEntry>());
        })
        .AsSingle()
        .NonLazy();
    c.Bind<battle::BattleMovement>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<battle::BattleMovement>(owner.Resolve<battle::BattleMovementConfig>());
        })
        .AsSingle()
        .NonLazy();
    c.Bind<battle::BattleEnvironment>()
        .FromMethod([&scene](engine::di::Container& owner) {
            auto* strip = scene.Find(kEnvironmentContainer);
            if (!strip) throw engine::di::DiError(std::string("the Battle scene has no \"") +
                                                  std::string(kEnvironmentContainer) + "\" object");
            return std::make_unique<battle::BattleEnvironment>(battle::BattleEnvironment::Dependencies{
                owner.Resolve<battle::EnvironmentConfig>(),
                owner.Resolve<balance::GameBalanceService>(),
                owner.Resolve<economy::GameProgressService>(),
                owner.Resolve<battle::BattleMovement>(),
                owner.Resolve<battle::TemplatePool>(),
                owner.Resolve<engine::loop::MainLoop>(),
                scene,
                strip->Transform(),
                owner.TryResolve<battle::CameraService>(),
                owner.TryResolve<engine::signals::SignalBus>(),
                owner.TryResolve<engine::platform::IAppEvents>(),
            });
        })
        .AsSingle()
        .NonLazy();
    // The strip itself, owned by the battle's scenery above.
    c.Bind<battle::EnvironmentService>()
        .FromMethod([](engine::di::Container& owner) -> battle::EnvironmentService& {
            return owner.Resolve<battle::BattleEnvironment>().Service();
        })
        .AsSingle()
        .NonLazy();
    // The machine binds its own keys (Space, Enter and Escape through its buttons).
    slot_machine::SlotMachineInstaller::Install(c);
    // Ours: the battle's sounds.
    c.Bind<battle::BattleSounds>().AsSingle().NonLazy();
}

void RegisterShellComponents(engine::scene::ComponentRegistry& registry) {
    battle::RegisterBattleComponents(registry);
    registry.Register<LoadingScreen>();
    registry.Register<PrivacyNoticeScreen>();
    registry.Register<AdOverlay>();
    registry.Register<ClickableBackground>();
    registry.Register<SplashScreen>();
    registry.Register<economy::RewardView>();
    registry.Register<economy::ItemRewardView>();
    registry.Register<economy::RandomRewardView>();
    registry.Register<economy::ComplexRewardView>();
    registry.Register<economy::ItemView>();
    registry.Register<ui::TabMainMenuButton>();
    registry.Register<ui::SpinMainMenuButton>();
    registry.Register<slot_machine::SMEnableAutoSpinButton>();
    registry.Register<ui::MainMenuScreenView>();
    registry.Register<ui::TutorialView>();
    registry.Register<ui::CurrencyPanel>();
    registry.Register<ui::EnergySliderPanelView>();
    registry.Register<ui::feedback::ToastView>();
    registry.Register<ui::feedback::ToastsServiceView>();
    registry.Register<ui::feedback::ProgressBarView>();
    registry.Register<ui::feedback::ProgressBarServiceView>();
    registry.Register<ui::feedback::EffectDisplayView>();
    registry.Register<ui::feedback::EffectDisplayServiceView>();
    registry.Register<ui::BattleScreen>();
    registry.Register<ui::GamePlayScreen>();
    registry.Register<ui::team::TeamScreen>();
    registry.Register<ui::team::CharacterCardView>();
    registry.Register<ui::team::CharacterCardElementView>();
    registry.Register<ui::team::ProgressBar>();
    registry.Register<ui::team::TeamCardsHandler>();
    registry.Register<ui::team::TeamElementView>();
    registry.Register<ui::team::TeamElementViewsHandler>();
    registry.Register<ui::Button>();
    registry.Register<ui::VictoryScreen>();
    registry.Register<ui::LooseScreen>();
    registry.Register<ui::LowEnergyScreen>();
    registry.Register<ui::VictoryScreenRewardsHandler>();
    registry.Register<ui::VictoryScreenBlanksPool>();
    registry.Register<ui::LooseScreenHintView>();
    ui::RegisterCharacterInfoComponents(registry);
    registry.Register<ui::SettingsScreen>();
    registry.Register<ui::SettingsButton>();
    registry.Register<ui::SettingsScreenButton>();
    registry.Register<battle::BossRageBar>();
    registry.Register<quillfern::navigation::StackNavigatorInstaller>();
    registry.Register<quillfern::navigation::QueueNavigatorInstaller>();
    // The attack kinds' projectiles and effects, spawned through the template pool.
    combat::RegisterCombatViews(registry);
    ui::RegisterPreviewComponents(registry);
}

void RegisterSceneInstallers(engine::scene::InstallerRegistry& registry) {
    registry.Add("MainSceneInstaller", &MainSceneInstaller::Install);
    registry.Add("BattleSceneInstaller", &BattleSceneInstaller::Install);
    // Main binds the service that starts the game; Battle will bind the battle itself.
    registry.Require("Main", "MainSceneInstaller");
    registry.Require("Battle", "BattleSceneInstaller");
}

}  // namespace game::shell
