#include "game/shell/game_app.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_system.h"
#include "engine/di/container.h"
#include "engine/loop/clock.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/curl_web_client.h"
#include "engine/platform/app_events.h"
#include "engine/platform/desktop_reachability.h"
#include "engine/platform/quit_signal_watcher.h"
#include "engine/random/random.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/installer_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/front_end.h"
#include "engine/window/front_end_components.h"
#include "game/shell/app_session_service.h"
#include "game/shell/configs_installer.h"
#include "game/shell/headless_privacy_notice.h"
#include "game/shell/network_status_settings.h"
#include "game/shell/scene_installers.h"
#include "game/shell/services_installer.h"
#include "game/shell/signals/game_signals.h"
#include "game/shell/startup_exit_status.h"
#include "game/shell/startup_status.h"
#include "game/shell/startup_watchdog.h"

namespace game::shell {

struct GameApp::Parts {
    engine::loop::MainLoop loop;
    std::unique_ptr<engine::loop::IWallClock> clock;
    std::unique_ptr<engine::storage::SqlitePreferences> preferences;
    engine::platform::AppEvents appEvents;
    engine::platform::DesktopReachability reachability;
    engine::random::GuidSource guids;
    std::unique_ptr<engine::random::SeededRandom> random;
    engine::scene::ComponentRegistry components;
    engine::scene::InstallerRegistry installers;
    engine::scene::World world;
    std::unique_ptr<engine::window::FrontEnd> frontEnd;
    engine::signals::Connection focusFromWindow;
    std::unique_ptr<engine::net::CurlWebClient> web;
    std::unique_ptr<engine::scene::TemplateReader> templates;
    std::unique_ptr<engine::assets::AssetSystem> assets;
    std::unique_ptr<engine::di::Container> project;
    std::unique_ptr<engine::scene::SceneManager> scenes;
    std::unique_ptr<HeadlessPrivacyNotice> privacy;
    std::optional<std::int64_t> gameStartMs;
    engine::ui::Vec2 screenshotSize;
    bool projectStarted = false;

    ~Parts() {
        // Scenes first (their containers hang under the project's), then the project-wide
        // services; the world's last objects and the platform after them.
        scenes.reset();
        if (project) project->Dispose();
        project.reset();
        assets.reset();
        templates.reset();
        web.reset();
        focusFromWindow.Reset();
        frontEnd.reset();
    }
};

namespace {

// The session count as it was before this launch, so that a refused notice does not count it.
struct SessionBefore {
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

nlohmann::json RectJson(const engine::ui::Rect& r, engine::ui::Vec2 k) {
    return {r.x * k.x, r.y * k.y, r.width * k.x, r.height * k.y};
}

// What the screenshot shows, in its pixels: every active interface object's drawn rectangle with
// its canvas order and group alpha, texts as plain text, link boxes with their identifiers, and
// which objects are buttons. Tools and tests find things by path instead of guessing positions.
nlohmann::json DescribeInterface(engine::scene::World& world, const engine::ui::CanvasScaler& scaler,
                                 engine::ui::Vec2 shotSize) {
    const engine::ui::Vec2 k{shotSize.x / scaler.Reference().x, shotSize.y / scaler.Reference().y};
    nlohmann::json objects = nlohmann::json::array();
    std::vector<engine::scene::Scene*> scenes = world.Scenes();
    scenes.push_back(&world.PersistentScene());
    for (engine::scene::Scene* scene : scenes) {
        for (auto* rt : scene->FindComponents<engine::ui::RectTransform>()) {
            auto& object = rt->GameObject();
            if (object.IsDestroyQueued()) continue;
            nlohmann::json entry{{"path", object.Path()}, {"rect", RectJson(rt->DrawnRect(), k)}};
            if (auto* canvas = rt->GetComponentInParent<engine::ui::Canvas>()) entry["canvasOrder"] = canvas->sortingOrder;
            float alpha = 1;
            for (const engine::scene::Transform* t = &object.Transform(); t; t = t->Parent())
                if (auto* group = t->GameObject().GetComponent<engine::ui::CanvasGroup>()) alpha *= group->Alpha();
            entry["alpha"] = alpha;
            if (object.GetComponent<engine::ui::Button>()) entry["button"] = true;
            if (auto* label = object.GetComponent<engine::render::TextLabel>()) {
                entry["text"] = label->RichText() ? engine::ui::ParseRichText(label->Text(), {}).PlainText()
                                                  : label->Text();
                nlohmann::json links = nlohmann::json::array();
                if (const engine::ui::TextLayout* layout = label->Layout()) {
                    for (std::size_t i = 0; i < layout->links.size(); ++i) {
                        nlohmann::json rects = nlohmann::json::array();
                        for (const auto& r : label->LinkRects(static_cast<int>(i))) rects.push_back(RectJson(r, k));
                        links.push_back({{"id", layout->links[i]}, {"rects", rects}});
                    }
                }
                if (!links.empty()) entry["links"] = links;
            }
            objects.push_back(std::move(entry));
        }
    }
    return {{"size", {shotSize.x, shotSize.y}}, {"objects", objects}};
}

// "shot.png" -> "shot.layout.json".
std::filesystem::path LayoutFileFor(std::filesystem::path screenshot) {
    return screenshot.replace_extension(".layout.json");
}

}  // namespace

GameApp::GameApp(GameOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {}

GameApp::~GameApp() = default;

std::optional<std::int64_t> GameApp::GameStartMs() const { return _parts ? _parts->gameStartMs : _gameStartMs; }

int GameApp::Run() {
    namespace log = engine::log;
    std::filesystem::path dataDir;
    try {
        // Before the log exists: a data folder that cannot be made is said on the console.
        dataDir = engine::storage::ResolveDataDir(_options.dataDir);
        log::Settings logSettings;
        logSettings.consoleLevel = _options.logLevel;
        if (_options.logToFile) logSettings.file = dataDir / "reelbound.log";
        log::Init(logSettings);
    } catch (const std::exception& e) {
        _err << "reelbound: cannot start: " << e.what() << std::endl;
        return kExitStartupFailed;
    }

    _parts = std::make_unique<Parts>();
    Parts& p = *_parts;
    std::optional<engine::platform::QuitSignalWatcher> quitWatcher;
    quitWatcher.emplace();

    try {
        if (_options.fast) {
            p.clock = std::make_unique<engine::loop::LoopWallClock>(p.loop, engine::loop::SystemWallClock().NowUnixMs());
        } else {
            p.clock = std::make_unique<engine::loop::SystemWallClock>();
        }
        p.preferences = std::make_unique<engine::storage::SqlitePreferences>(
            dataDir, engine::storage::SqlitePreferencesOptions{p.clock.get()});
        p.random = std::make_unique<engine::random::SeededRandom>(
            _options.seed ? *_options.seed : std::random_device{}());

        engine::window::RegisterFrontEndComponents(p.components);
        RegisterShellComponents(p.components);
        RegisterSceneInstallers(p.installers);
        p.world.Connect(p.loop);

        engine::window::FrontEndOptions frontEndOptions;
        frontEndOptions.headless = _options.headless;
        frontEndOptions.audio = !_options.headless;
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
        p.web = std::make_unique<engine::net::CurlWebClient>(p.loop);
        p.templates = std::make_unique<engine::scene::TemplateReader>(_options.dataRoot, p.components);
        p.assets = std::make_unique<engine::assets::AssetSystem>(p.loop, p.world, p.components, _options.dataRoot);

        // The platform, then the installers in the order the services must exist.
        p.project = std::make_unique<engine::di::Container>("project");
        auto& c = *p.project;
        p.scenes = std::make_unique<engine::scene::SceneManager>(p.world, p.loop, p.components, p.installers, c,
                                                                 _options.dataRoot);
        c.BindInstance(p.loop);
        c.BindInstance<engine::loop::IWallClock>(*p.clock);
        c.BindInstance<engine::storage::IPreferences>(*p.preferences);
        c.BindInstance<engine::platform::IAppEvents>(p.appEvents);
        c.BindInstance<engine::platform::IReachability>(p.reachability);
        c.BindInstance<engine::platform::IUrlOpener>(p.frontEnd->UrlOpener());
        c.BindInstance<engine::net::IWebClient>(*p.web);
        c.BindInstance<engine::random::IGuidSource>(p.guids);
        c.BindInstance<engine::random::IRandom>(*p.random);
        c.BindInstance(p.world);
        c.BindInstance(p.components);
        c.BindInstance(*p.scenes);
        c.BindInstance(*p.templates);
        c.BindInstance(*p.assets);
        c.BindInstance(p.frontEnd->Tweens());
        c.BindInstance(p.frontEnd->Text());
        auto settings =
            p.assets->ReadConfigNow("config/network_status_settings.json", &NetworkStatusSettings::FromRecord);
        if (_options.statusUrl) settings.statusUrl = *_options.statusUrl;
        c.BindInstance(std::make_unique<NetworkStatusSettings>(settings));

        ServicesInstaller::Install(c);
        ConfigsInstaller::Install(c, *p.assets, [](const char* name) -> const char* { return std::getenv(name); });
    } catch (const std::exception& e) {
        _err << "reelbound: cannot start: " << e.what() << std::endl;
        return StartupExitStatus(std::current_exception());
    }

    auto& bus = p.project->Resolve<engine::signals::SignalBus>();
    auto gameStart = bus.Connect<::Signals::GameStartSignal>([&](const ::Signals::GameStartSignal& signal) {
        p.gameStartMs = std::llround(p.loop.Time().time * 1000.0);
        log::Info("Game started at level {}, wave {}", signal.level, signal.wave);
        if (_options.quitAfterStart) p.loop.RequestQuit();
    });
    std::optional<::Signals::GameStartSignal> started;
    auto remember = bus.Connect<::Signals::GameStartSignal>([&](const ::Signals::GameStartSignal& s) { started = s; });
    // Without a window nobody would see a start that hangs: it ends, naming the step it waited for.
    std::optional<StartupWatchdog> watchdog;
    if (_options.headless) watchdog.emplace(bus, p.loop.Time().time);
    bool noticeAnswered = false;

    const SessionBefore sessionBefore = SessionBefore::Read(*p.preferences);
    engine::scene::SceneOperation firstScene;
    try {
        p.project->Start();
        p.project->ConnectTicks(p.loop);
        firstScene = p.scenes->LoadSceneAsync("Bootstrap");
    } catch (const std::exception& e) {
        _err << "reelbound: start-up failed: " << e.what() << std::endl;
        return StartupExitStatus(std::current_exception());
    }

    auto& status = p.project->Resolve<StartupStatus>();
    // Headless, the notice is text on the console; in a window the player closes it, unless the
    // flag already confirmed it.
    if (_options.headless || _options.acceptPrivacy) {
        p.privacy = std::make_unique<HeadlessPrivacyNotice>(p.world, _out, _options.acceptPrivacy, [&] {
            return HeadlessPrivacyNotice::AskOnTerminal(_out, [&] { return quitWatcher->QuitRequested(); });
        });
    }

    engine::window::FramePacer pacer(p.loop.TargetFrameRate());
    int exitStatus = kExitOk;
    for (;;) {
        if (p.loop.QuitRequested() || p.frontEnd->Input().QuitRequested() || quitWatcher->QuitRequested()) break;
        if (firstScene.Failed()) {
            try {
                firstScene.ThrowIfFailed();
            } catch (const std::exception&) {
                status.Fail("Bootstrap scene", std::current_exception());
            }
        }
        if (const auto& failure = status.Failure()) {
            _err << "reelbound: start-up failed: " << *failure << std::endl;
            exitStatus = StartupExitStatus(status.Error());
            break;
        }
        if (auto overdue = watchdog ? watchdog->Check(p.loop.Time().time) : std::nullopt) {
            log::Error("Start-up failed: {}", *overdue);
            _err << "reelbound: start-up failed: " << *overdue << std::endl;
            exitStatus = kExitStartupFailed;
            break;
        }
        if (p.privacy) {
            if (auto refusal = p.privacy->Poll()) {
                _err << "reelbound: " << *refusal << std::endl;
                // Not a launch that counts: the next one shows the notice again. Saved now, since
                // the first frame's flush may already have stored this launch's count.
                sessionBefore.Restore(*p.preferences);
                try {
                    p.preferences->Save();
                } catch (const std::exception& e) {
                    log::Error("Cannot save preferences: {}", e.what());
                }
                return kExitPrivacyNotConfirmed;
            }
        }
        if (_options.fast) {
            p.loop.StepFrame();
        } else {
            pacer.SetRate(p.loop.TargetFrameRate());
            p.loop.Frame(pacer.NextFrame());
        }
        // An answer typed on the terminal took real time that start-up did not use.
        if (watchdog && !noticeAnswered && p.privacy && p.privacy->Shown()) {
            noticeAnswered = true;
            watchdog->Restart(p.loop.Time().time);
        }
    }

    if (!_options.screenshot.empty() && exitStatus == kExitOk) {
        if (p.frontEnd->ScreenshotSaved().value_or(false)) {
            const auto layoutFile = LayoutFileFor(_options.screenshot);
            std::ofstream layout(layoutFile);
            layout << DescribeInterface(p.world, p.frontEnd->Scaler(), p.screenshotSize).dump(2) << "\n";
            if (!layout) log::Error("Cannot write {}", layoutFile.string());
        } else {
            // Quitting is still regular: the error is only in the exit status.
            _err << "reelbound: the screenshot " << _options.screenshot.string() << " was not saved" << std::endl;
            exitStatus = kExitScreenshotFailed;
        }
    }
    const bool regularQuit = exitStatus == kExitOk || exitStatus == kExitScreenshotFailed;
    if (regularQuit) {
        // A regular quit: the quit signal first, then storage made durable, then the containers go.
        p.appEvents.NotifyQuit();
        try {
            p.preferences->Save();
        } catch (const std::exception& e) {
            log::Error("Cannot save preferences at quit: {}", e.what());
            if (exitStatus == kExitOk) exitStatus = kExitStartupFailed;
        }
    }
    gameStart.Reset();
    remember.Reset();
    _gameStartMs = p.gameStartMs;
    _parts.reset();
    // The last line on standard output, once everything else has been said.
    if (started && _gameStartMs && _options.quitAfterStart && exitStatus == kExitOk) {
        _out << "started level=" << started->level << " wave=" << started->wave << " game_ms=" << *_gameStartMs
             << std::endl;
    }
    return exitStatus;
}

}  // namespace game::shell
