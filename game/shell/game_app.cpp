#include "game/shell/game_app.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>

#include "engine/animation/animator_controller_library.h"
#include "engine/assets/asset_system.h"
#include "engine/debug_ui/debug_ui.h"
#include "engine/di/container.h"
#include "engine/input/sdl_input_script.h"
#include "engine/loop/clock.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/curl_web_client.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/app_events.h"
#include "engine/platform/desktop_reachability.h"
#include "engine/platform/device_info.h"
#include "engine/platform/fake_reachability.h"
#include "engine/platform/quit_signal_watcher.h"
#include "engine/random/random.h"
#include "engine/render/sdl_render_device.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/installer_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/front_end.h"
#include "engine/window/front_end_components.h"
#include "engine/window/window.h"
#include "game/battle/unit_animation_listener.h"
#include "game/debug/debug_tuning.h"
#include "game/debug/imgui_tuning_panel.h"
#include "game/services/i_ads_service.h"
#include "game/persistence/data_containers_service.h"
#include "game/shell/ad_overlay.h"
#include "game/shell/app_session_service.h"
#include "game/shell/auto_play.h"
#include "game/shell/configs_installer.h"
#include "game/shell/event_log.h"
#include "game/shell/headless_privacy_notice.h"
#include "game/shell/log_texts.h"
#include "game/shell/network_status_settings.h"
#include "game/shell/open_screen.h"
#include "game/shell/run_stats.h"
#include "game/shell/scene_installers.h"
#include "game/shell/screenshot_layout.h"
#include "game/shell/services_installer.h"
#include "game/shell/signals/game_signals.h"
#include "game/shell/startup_exit_status.h"
#include "game/shell/startup_status.h"
#include "game/shell/startup_watchdog.h"
#include "game/slot_machine/slot_machine_service.h"
#include "game/ui/results/result_screens_auto_close.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/sdk_settings.h"

namespace game::shell {

namespace {

// --show-ad: the rewarded ad as soon as it has loaded (it loads shortly after the SDK comes up),
// so that the overlay can be looked at and captured with --screenshot.
engine::tasks::Task<void> ShowAdOnceLoaded(engine::tasks::Scheduler& scheduler, services::IAdsService& ads) {
    constexpr int kFramesToWait = 60 * 60;
    for (int frame = 0; frame < kFramesToWait && !ads.IsRewardedAvailable(); ++frame) co_await scheduler.NextFrame();
    const bool watched = co_await ads.TryShowRewarded();
    engine::log::Info(log_texts::kDebugAdFinished, watched);
}

}  // namespace

struct GameApp::Parts {
    engine::loop::MainLoop loop;
    std::unique_ptr<engine::loop::IWallClock> clock;
    std::unique_ptr<engine::storage::SqlitePreferences> sqlitePreferences;
    // The data folder's file, or the simulator's store.
    engine::storage::IPreferences* preferences = nullptr;
    engine::platform::AppEvents appEvents;
    engine::platform::DesktopReachability reachability;
    engine::platform::FakeReachability noNetwork{engine::platform::Reachability::None};
    engine::random::GuidSource guids;
    engine::platform::DeviceInfo device;
    std::unique_ptr<engine::random::SeededRandom> random;
    engine::scene::ComponentRegistry components;
    engine::scene::InstallerRegistry installers;
    engine::scene::World world;
    std::unique_ptr<engine::window::FrontEnd> frontEnd;
    engine::signals::Connection focusFromWindow;
    std::unique_ptr<engine::net::IWebClient> web;
    std::unique_ptr<engine::input::SdlInputScriptPlayer> inputPlayer;
    std::unique_ptr<engine::input::SdlInputRecorder> recorder;
    std::unique_ptr<engine::scene::TemplateReader> templates;
    std::unique_ptr<engine::assets::AssetSystem> assets;
    std::unique_ptr<engine::animation::AnimatorControllerLibrary> animations;
    std::unique_ptr<engine::di::Container> project;
    std::unique_ptr<engine::scene::SceneManager> scenes;
    std::unique_ptr<HeadlessPrivacyNotice> privacy;
    engine::signals::Connection gameStart;
    // Headless only: without a window nobody would see a start that hangs.
    std::optional<StartupWatchdog> watchdog;
    std::optional<::Signals::GameStartSignal> started;
    std::optional<std::int64_t> gameStartMs;
    engine::ui::Vec2 screenshotSize;
    // --show-ad's show: it awaits the project's ads service.
    engine::tasks::TaskScope debugTasks;
    // In a window only: the developers' overlay with the tuning panel.
    std::unique_ptr<engine::debug_ui::DebugUi> debugUi;
    std::unique_ptr<debug::TuningPanel> tuningPanel;

    ~Parts() {
        // The overlay first: it draws with the window's renderer and reads the project.
        if (debugUi) {
            frontEnd->Presenter().RemoveLayer(*debugUi);
            frontEnd->Input().takenByOverlay = nullptr;
        }
        debugUi.reset();
        tuningPanel.reset();
        // The signal bus goes with the project: nothing may stay connected to it. Then scenes
        // (their containers hang under the project's), then the project-wide services; the
        // world's last objects and the platform after them.
        gameStart.Reset();
        debugTasks.CancelAll();
        watchdog.reset();
        scenes.reset();
        if (project) project->Dispose();
        project.reset();
        assets.reset();
        templates.reset();
        web.reset();
        focusFromWindow.Reset();
        recorder.reset();
        inputPlayer.reset();
        frontEnd.reset();
    }
};

// The session count as it was before this launch, so that a refused notice does not count it.
struct GameApp::SessionBefore {
    bool had = false;
    std::int64_t value = 0;

    static SessionBefore Read(const engine::storage::IPreferences& preferences) {
        return {preferences.HasKey(AppSessionService::kSessionNumber),
                preferences.GetInt(AppSessionService::kSessionNumber, 0)};
    }
    void Restore(engine::storage::IPreferences& preferences) const {
        if (had) {
            preferences.SetInt(AppSessionService::kSessionNumber, value);
        } else {
            preferences.DeleteKey(AppSessionService::kSessionNumber);
        }
    }
};

void RegisterGameComponents(engine::scene::ComponentRegistry& registry) {
    engine::window::RegisterFrontEndComponents(registry);
    RegisterShellComponents(registry);
}

GameApp::GameApp(GameOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {}

GameApp::~GameApp() = default;

std::optional<std::int64_t> GameApp::GameStartMs() const { return _parts ? _parts->gameStartMs : _gameStartMs; }

int GameApp::Run() {
    // A script that cannot be played is a usage error, said before anything starts.
    if (!_options.inputScript.empty()) {
        try {
            _script = engine::input::LoadInputScript(_options.inputScript);
        } catch (const engine::input::InputScriptError& e) {
            _err << "reelbound: --input " << e.what() << std::endl;
            return kExitBadArguments;
        }
    }
    if (!_options.openScreen.empty()) {
        try {
            _openScreen = std::make_unique<OpenScreenDriver>(ParseOpenScreen(_options.openScreen), _err);
        } catch (const OpenScreenError& e) {
            _err << "reelbound: --open-screen: " << e.what() << std::endl;
            return kExitBadArguments;
        }
        _drivers.push_back(_openScreen.get());
    }
    if (_options.autoPlay) {
        _autoPlay = std::make_unique<AutoPlay>();
        _drivers.push_back(_autoPlay.get());
    }
    if (!_options.eventLogFile.empty()) {
        _eventLog = std::make_unique<EventLog>();
        _drivers.push_back(_eventLog.get());
    }
    if (!_options.statsFile.empty()) {
        _runStats = std::make_unique<RunStats>(_options.statsFile);
        _drivers.push_back(_runStats.get());
    }
    std::filesystem::path dataDir;
    try {
        // Before the log exists: a data folder that cannot be made is said on the console.
        dataDir = engine::storage::ResolveDataDir(_options.dataDir);
        StartLogging(dataDir);
        // Which copy of the data a run read: an installed game and a build tree differ only here.
        engine::log::Info(log_texts::kDataFolders, _options.dataRoot.string(), dataDir.string());
    } catch (const std::exception& e) {
        _err << "reelbound: cannot start: " << e.what() << std::endl;
        return kExitStartupFailed;
    }
    _parts = std::make_unique<Parts>();
    engine::platform::QuitSignalWatcher quitWatcher;

    // Whatever way the run ends, no driver stays connected to a project that is going.
    struct DetachDrivers {
        std::vector<IGameDriver*>* drivers = nullptr;
        ~DetachDrivers() {
            if (drivers)
                for (IGameDriver* d : *drivers) d->Detach();
        }
    } detachDrivers;
    try {
        BuildPlatform(dataDir);
        BindProject();
        detachDrivers.drivers = &_drivers;
        for (IGameDriver* driver : _drivers) driver->Attach(*_parts->project, _parts->loop);
    } catch (const engine::input::InputScriptError& e) {
        _err << "reelbound: --record " << e.what() << std::endl;
        return kExitBadArguments;
    } catch (const std::exception& e) {
        _err << "reelbound: cannot start: " << e.what() << std::endl;
        return StartupExitStatus(std::current_exception());
    }

    const SessionBefore sessionBefore = SessionBefore::Read(*_parts->preferences);
    engine::scene::SceneOperation firstScene;
    try {
        firstScene = StartProject();
    } catch (const std::exception& e) {
        _err << "reelbound: start-up failed: " << e.what() << std::endl;
        return StartupExitStatus(std::current_exception());
    }

    int exitStatus = RunFrames(firstScene, sessionBefore, quitWatcher);
    _endGameMs = _parts->loop.Time().TimeMs();
    if (exitStatus == kExitPrivacyNotConfirmed) return exitStatus;
    if (_parts->recorder) _parts->recorder->Finish();
    exitStatus = FinishScreenshot(exitStatus);
    exitStatus = QuitRegularly(exitStatus);

    const std::optional<::Signals::GameStartSignal> started = _parts->started;
    for (IGameDriver* d : _drivers) d->Detach();
    detachDrivers.drivers = nullptr;
    if (_eventLog) _eventLog->WriteTo(_options.eventLogFile);
    ShutDown();
    // The last line on standard output, once everything else has been said.
    if (started && _gameStartMs && _options.quitAfterStart && exitStatus == kExitOk) {
        _out << "started level=" << started->level << " wave=" << started->wave << " game_ms=" << *_gameStartMs
             << std::endl;
    }
    return exitStatus;
}

void GameApp::CopyStartingSave(const std::filesystem::path& dataDir, const std::filesystem::path& recordFile) {
    // The save as it was before this run touched it, so that the recording replays from it.
    namespace fs = std::filesystem;
    fs::path copy = recordFile;
    copy += ".save";
    std::error_code error;
    fs::remove_all(copy, error);
    fs::create_directories(copy);
    for (const char* suffix : {"", "-wal"}) {
        const fs::path file = dataDir / (std::string(engine::storage::SqlitePreferences::kFileName) + suffix);
        if (fs::exists(file)) fs::copy_file(file, copy / file.filename(), fs::copy_options::overwrite_existing);
    }
}

void GameApp::StartLogging(const std::filesystem::path& dataDir) const {
    engine::log::Settings settings;
    settings.consoleLevel = _options.logLevel;
    if (_options.logToFile) settings.file = dataDir / "reelbound.log";
    engine::log::Init(settings);
}

void GameApp::BuildPlatform(const std::filesystem::path& dataDir) {
    Parts& p = *_parts;
    if (_options.fast) {
        p.clock = std::make_unique<engine::loop::LoopWallClock>(p.loop, engine::loop::SystemWallClock().NowUnixMs());
    } else {
        p.clock = std::make_unique<engine::loop::SystemWallClock>();
    }
    if (!_options.recordFile.empty()) CopyStartingSave(dataDir, _options.recordFile);
    if (_options.memoryStorage) {
        p.preferences = _options.memoryStorage.get();
    } else {
        p.sqlitePreferences = std::make_unique<engine::storage::SqlitePreferences>(
            dataDir, engine::storage::SqlitePreferencesOptions{p.clock.get()});
        p.preferences = p.sqlitePreferences.get();
    }
    const std::uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();
    p.random = std::make_unique<engine::random::SeededRandom>(seed);
    // A recording replays only with its seed: say which one a drawn seed was.
    if (!_options.recordFile.empty()) engine::log::Info(log_texts::kRecording, _options.recordFile.string(), seed);

    RegisterGameComponents(p.components);
    RegisterSceneInstallers(p.installers);
    p.world.Connect(p.loop);

    engine::window::FrontEndOptions frontEndOptions;
    frontEndOptions.headless = _options.headless;
    frontEndOptions.audio = !_options.headless;
    frontEndOptions.draw = _options.draw || !_options.headless;
    frontEndOptions.dataRoot = _options.dataRoot;
    frontEndOptions.window.width = _options.windowSize.width;
    frontEndOptions.window.height = _options.windowSize.height;
    frontEndOptions.window.fullscreen = _options.fullscreen;
    if (!_options.screenshot.empty()) {
        // The software renderer draws the same pixels on every machine and driver.
        frontEndOptions.window.softwareRenderer = true;
        frontEndOptions.screenshot.file = _options.screenshot;
        frontEndOptions.screenshot.afterMs = _options.screenshotAfterMs;
        p.screenshotSize = frontEndOptions.screenshot.size;
    }
    p.frontEnd = std::make_unique<engine::window::FrontEnd>(frontEndOptions, p.loop, p.world);
    // The window knows when the player leaves; the services hear it through the app events.
    p.focusFromWindow = p.appEvents.FollowFocusOf(p.frontEnd->Input());
    if (_script) {
        p.inputPlayer = std::make_unique<engine::input::SdlInputScriptPlayer>(*_script, p.frontEnd->Input(), p.loop);
        p.inputPlayer->onScreenshot = [this](const std::filesystem::path& file) { TakeCheckpoint(file); };
    }
    if (!_options.recordFile.empty())
        p.recorder = std::make_unique<engine::input::SdlInputRecorder>(_options.recordFile, p.frontEnd->Input(), p.loop);
    if (_options.offline) {
        // Every request fails as a lost connection would, on the next frame: nothing from outside
        // changes what a simulated run does.
        p.web = std::make_unique<engine::net::FakeWebClient>(p.loop);
    } else {
        p.web = std::make_unique<engine::net::CurlWebClient>(p.loop);
    }
    // The screen the SDK reports: the window's pixels and its display's DPI; none headless.
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
    if (engine::window::Window* window = p.frontEnd->GetWindow()) {
        const engine::ui::Vec2 pixels = window->PixelSize();
        screenWidth = static_cast<int>(pixels.x);
        screenHeight = static_cast<int>(pixels.y);
        dpi = window->Dpi();
    }
    p.device = engine::platform::CollectDeviceInfo(screenWidth, screenHeight, dpi);
    p.templates = std::make_unique<engine::scene::TemplateReader>(_options.dataRoot, p.components);
    p.assets = std::make_unique<engine::assets::AssetSystem>(p.loop, p.world, p.components, _options.dataRoot);
    p.animations = std::make_unique<engine::animation::AnimatorControllerLibrary>(_options.dataRoot);
    battle::RegisterBattleAnimationBehaviours(p.animations->Behaviours());
}

void GameApp::BindProject() {
    Parts& p = *_parts;
    p.project = std::make_unique<engine::di::Container>("project");
    auto& c = *p.project;
    p.scenes = std::make_unique<engine::scene::SceneManager>(p.world, p.loop, p.components, p.installers, c,
                                                             _options.dataRoot);
    // The platform first, then the installers in the order the services must exist.
    c.BindInstance(p.loop);
    c.BindInstance<engine::loop::IWallClock>(*p.clock);
    c.BindInstance<engine::storage::IPreferences>(*p.preferences);
    c.BindInstance<engine::platform::IAppEvents>(p.appEvents);
    if (_options.offline) {
        c.BindInstance<engine::platform::IReachability>(p.noNetwork);
    } else {
        c.BindInstance<engine::platform::IReachability>(p.reachability);
    }
    c.BindInstance<engine::platform::IUrlOpener>(p.frontEnd->UrlOpener());
    // The mixer and the voices behind it: SDL_mixer in a window, silence headless.
    c.BindInstance(p.frontEnd->Mixer());
    c.BindInstance<engine::audio::IAudioBackend>(p.frontEnd->Audio());
    c.BindInstance<engine::net::IWebClient>(*p.web);
    c.BindInstance<engine::random::IGuidSource>(p.guids);
    c.BindInstance<engine::random::IRandom>(*p.random);
    c.BindInstance(p.device);
    c.BindInstance(p.world);
    c.BindInstance(p.components);
    c.BindInstance(*p.scenes);
    c.BindInstance(*p.templates);
    c.BindInstance(*p.assets);
    c.BindInstance(*p.animations);
    c.BindInstance(p.frontEnd->Actions());
    c.BindInstance(p.frontEnd->Keys());
    c.BindInstance(p.frontEnd->Focus());
    c.BindInstance(p.frontEnd->Tweens());
    c.BindInstance(p.frontEnd->Text());
    auto settings =
        p.assets->ReadConfigNow("config/network_status_settings.json", &NetworkStatusSettings::FromRecord);
    if (_options.statusUrl) settings.statusUrl = *_options.statusUrl;
    c.BindInstance(std::make_unique<NetworkStatusSettings>(settings));

    ServicesInstaller::Install(c);
    ConfigsInstaller::Install(c, *p.assets, [](const char* name) -> const char* { return std::getenv(name); });
    AddTuningPanel();
    c.BindInstance(std::make_unique<orvane_sdk::SdkSettings>(
        services::ToSdkSettings(c.Resolve<services::AnalyticsConfig>(), _options.sdkOrigin.value_or(""))));

    if (_options.autoPlay) {
        // Nobody is there to close a result screen.
        auto autoClose = std::make_unique<ui::ResultScreensAutoClose>();
        autoClose->enabled = true;
        autoClose->spinPrice = [scenes = p.scenes.get()]() -> std::int32_t {
            engine::di::Container* battle = scenes->ContainerOf("Battle");
            auto* machine = battle ? battle->TryResolve<slot_machine::SlotMachineService>() : nullptr;
            return machine ? machine->ResultRollPrice() : 1;
        };
        c.BindInstance(std::move(autoClose));
    }

    auto& bus = c.Resolve<engine::signals::SignalBus>();
    p.gameStart = bus.Connect<::Signals::GameStartSignal>([this](const ::Signals::GameStartSignal& signal) {
        Parts& parts = *_parts;
        parts.started = signal;
        parts.gameStartMs = parts.loop.Time().TimeMs();
        engine::log::Info(log_texts::kGameStarted, signal.level, signal.wave);
        if (_options.showAd)
            parts.debugTasks.Run(ShowAdOnceLoaded(parts.loop.Tasks(), parts.project->Resolve<services::IAdsService>()));
        if (_options.quitAfterStart) parts.loop.RequestQuit();
    });
    if (_options.headless) p.watchdog.emplace(bus, p.loop.Time().time);
}

void GameApp::AddTuningPanel() {
    Parts& p = *_parts;
    engine::window::Window* window = p.frontEnd->GetWindow();
    auto* device = dynamic_cast<engine::render::SdlRenderDevice*>(&p.frontEnd->Device());
    auto* tuning = p.project->TryResolve<debug::DebugTuning>();
    if (!window || !device || !tuning) return;
    p.debugUi = std::make_unique<engine::debug_ui::DebugUi>(window->Native(), device->Renderer());
    p.tuningPanel = std::make_unique<debug::TuningPanel>(*tuning, p.loop, *p.project);
    p.debugUi->AddWindow([panel = p.tuningPanel.get()] { panel->Draw(); });
    // Over everything the game draws, and in its screenshots.
    p.frontEnd->Presenter().AddLayer(*p.debugUi, kDebugUiLayerOrder);
    p.frontEnd->Input().takenByOverlay = [ui = p.debugUi.get()](const SDL_Event& e) { return ui->TakeEvent(e); };
}

engine::scene::SceneOperation GameApp::StartProject() {
    Parts& p = *_parts;
    p.project->Start();
    p.project->ConnectTicks(p.loop);
    SpawnAdOverlay(p.world, p.components, *p.templates, *p.project);
    return p.scenes->LoadSceneAsync("Bootstrap");
}

int GameApp::RunFrames(engine::scene::SceneOperation& firstScene, const SessionBefore& sessionBefore,
                       engine::platform::QuitSignalWatcher& quitWatcher) {
    Parts& p = *_parts;
    auto& status = p.project->Resolve<StartupStatus>();
    // Headless, the notice is text on the console; in a window the player closes it, unless the
    // flag already confirmed it.
    if (_options.headless || _options.acceptPrivacy) {
        p.privacy = std::make_unique<HeadlessPrivacyNotice>(p.world, _out, _options.acceptPrivacy, [&] {
            return HeadlessPrivacyNotice::AskOnTerminal(_out, [&] { return quitWatcher.QuitRequested(); });
        });
    }

    engine::window::FramePacer pacer(p.loop.TargetFrameRate());
    bool noticeAnswered = false;
    for (;;) {
        if (p.loop.QuitRequested() || p.frontEnd->Input().QuitRequested() || quitWatcher.QuitRequested()) {
            return kExitOk;
        }
        if (firstScene.Failed()) {
            try {
                firstScene.ThrowIfFailed();
            } catch (const std::exception&) {
                status.Fail("Bootstrap scene", std::current_exception());
            }
        }
        if (const auto& failure = status.Failure()) {
            _err << "reelbound: start-up failed: " << *failure << std::endl;
            return StartupExitStatus(status.Error());
        }
        if (auto overdue = p.watchdog ? p.watchdog->Check(p.loop.Time().time) : std::nullopt) {
            engine::log::Error(log_texts::kStartupFailed, *overdue);
            _err << "reelbound: start-up failed: " << *overdue << std::endl;
            return kExitStartupFailed;
        }
        // The notice comes, if at all, before the game starts: after that, looking for it would
        // walk the whole scene every frame for nothing.
        if (p.privacy && !p.gameStartMs) {
            if (auto refusal = p.privacy->Poll()) {
                _err << "reelbound: " << *refusal << std::endl;
                // Not a launch that counts: the next one shows the notice again. Saved now, since
                // the first frame's flush may already have stored this launch's count.
                sessionBefore.Restore(*p.preferences);
                try {
                    p.preferences->Save();
                } catch (const std::exception& e) {
                    engine::log::Error(log_texts::kCannotSavePreferences, e.what());
                }
                return kExitPrivacyNotConfirmed;
            }
        }
        double frame = 0;
        if (_options.fast) {
            frame = _options.frameSeconds > 0 ? _options.frameSeconds : 1.0 / p.loop.TargetFrameRate();
        } else {
            pacer.SetRate(p.loop.TargetFrameRate());
            frame = pacer.NextFrame();
        }
        // A recording replays its own frame lengths (paced in real time in a window all the same).
        if (p.inputPlayer)
            if (auto recorded = p.inputPlayer->NextFrame()) frame = *recorded;
        if (p.recorder) p.recorder->Frame(frame);
        p.loop.Frame(frame);
        if (_options.quitAfterMs > 0 && p.loop.Time().TimeMs() >= _options.quitAfterMs)
            p.loop.RequestQuit();
        for (IGameDriver* driver : _drivers)
            if (auto outcome = driver->AfterFrame()) {
                if (*outcome == kExitOk) p.loop.RequestQuit();
                else return *outcome;
            }
        // An answer typed on the terminal took real time that start-up did not use.
        if (p.watchdog && !noticeAnswered && p.privacy && p.privacy->Shown()) {
            noticeAnswered = true;
            p.watchdog->Restart(p.loop.Time().time);
        }
    }
}

void GameApp::TakeCheckpoint(const std::filesystem::path& file) {
    Parts& p = *_parts;
    const engine::ui::Vec2 size = engine::render::ScreenshotRequest{}.size;
    p.frontEnd->Presenter().CaptureNextFrame(file, size, [this, file, size](bool saved) {
        Parts& parts = *_parts;
        // Called after the frame's layers drew: the layout is that of the picture.
        bool ok = saved && WriteScreenshotLayout(parts.world, parts.frontEnd->Scaler(), size, file,
                                                 &parts.frontEnd->Renderer().Ui());
        if (parts.sqlitePreferences) {
            try {
                // Saves the game would write a few seconds later, so that the copy is this moment's.
                if (auto* containers = parts.project->TryResolve<persistence::DataContainersService>())
                    containers->SaveAll();
                parts.sqlitePreferences->Save();
                parts.sqlitePreferences->CopyTo(CheckpointStoreFor(file));
            } catch (const std::exception& e) {
                engine::log::Error(log_texts::kCannotCopyStore, CheckpointStoreFor(file).string(), e.what());
                ok = false;
            }
        }
        if (!ok) _failedCheckpoints.push_back(file.string());
    });
}

int GameApp::FinishScreenshot(int exitStatus) {
    if (exitStatus == kExitOk && !_failedCheckpoints.empty()) {
        for (const auto& file : _failedCheckpoints)
            _err << "reelbound: the screenshot " << file << " was not saved" << std::endl;
        exitStatus = kExitScreenshotFailed;
    }
    if (_options.screenshot.empty() || exitStatus != kExitOk) return exitStatus;
    Parts& p = *_parts;
    if (p.frontEnd->ScreenshotSaved().value_or(false)) {
        WriteScreenshotLayout(p.world, p.frontEnd->Scaler(), p.screenshotSize, _options.screenshot,
                              &p.frontEnd->Renderer().Ui());
        return exitStatus;
    }
    // Quitting is still regular: the error is only in the exit status.
    _err << "reelbound: the screenshot " << _options.screenshot.string() << " was not saved" << std::endl;
    return kExitScreenshotFailed;
}

int GameApp::QuitRegularly(int exitStatus) {
    if (exitStatus != kExitOk && exitStatus != kExitScreenshotFailed) return exitStatus;
    // A regular quit: the quit signal first, then the SDK's last work, then storage made durable,
    // then the containers go.
    _parts->appEvents.NotifyQuit();
    SettleSdk();
    try {
        _parts->preferences->Save();
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotSavePreferencesAtQuit, e.what());
        if (exitStatus == kExitOk) exitStatus = kExitStartupFailed;
    }
    return exitStatus;
}

void GameApp::SettleSdk() {
    Parts& p = *_parts;
    auto& runtime = p.project->Resolve<orvane_sdk::SdkRuntime>();
    // A report or batch under way gets a moment to finish (its own time-out may be longer):
    // bounded in real time and in loop time, so neither a slow peer nor --fast holds the quit up.
    const double realStart = engine::loop::MonotonicSeconds();
    const double loopStart = p.loop.Time().unscaledTime;
    engine::window::FramePacer pacer(p.loop.TargetFrameRate());
    auto waited = [&] {
        return std::max(engine::loop::MonotonicSeconds() - realStart, p.loop.Time().unscaledTime - loopStart);
    };
    while (runtime.RequestsInFlight() > 0 && waited() < kSdkQuitWaitSeconds) {
        if (_options.fast) {
            p.loop.StepFrame();
        } else {
            p.loop.Frame(pacer.NextFrame());
        }
    }
    if (runtime.RequestsInFlight() > 0)
        engine::log::Warning(orvane_sdk::log_texts::kQuitWaitedForRequests, runtime.RequestsInFlight(),
                             std::llround(waited() * 1000));
    // Delayed writes that have not run yet would die with the process.
    runtime.RunPendingWrites();
}

void GameApp::ShutDown() {
    _gameStartMs = _parts->gameStartMs;
    _parts.reset();
}

}  // namespace game::shell
