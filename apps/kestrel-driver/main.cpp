// kestrel-driver: the SDK's event collector on its own, on the real SQLite preferences store and
// libcurl, tracking numbered events at a steady pace, for process tests that end it by signal.
//
//   kestrel-driver --data-dir D --origin URL --tracked FILE [--first N] [--count C]
//                  [--per-second R] [--timeout-ms T] [--until-empty]
//
// It tracks "driver_event" {"n": first .. first+count-1}, R a second, and appends "n time_ms" to
// FILE as each one is queued (straight to the file, so a kill -9 loses no line of an event it
// queued). Then it keeps collecting. SIGTERM or SIGINT quits as the game does: requests in flight
// get at most 2 s, then the pending writes run and the store is saved. --until-empty quits that way
// once the event queue is empty and nothing is in flight.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <thread>

#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/curl_web_client.h"
#include "engine/platform/platform.h"
#include "engine/storage/sqlite_preferences.h"
#include "engine/tasks/task.h"
#include "libs/sdk/kestrel/kestrel.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/sdk_settings.h"
#include "libs/sdk/storage.h"

namespace {

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

// The time of the current frame: every event of one frame shares its millisecond, as in the game.
class FrameWallClock final : public engine::loop::IWallClock {
public:
    std::int64_t NowUnixMs() const override { return _now; }
    void Tick() { _now = _system.NowUnixMs(); }

private:
    engine::loop::SystemWallClock _system;
    std::int64_t _now = _system.NowUnixMs();
};

constexpr double kQuitWaitSeconds = 2.0;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The SDK's event collector under a steady stream of events.", "kestrel-driver"};
    std::string dataDir, origin, trackedPath;
    std::int64_t first = 0, count = 0;
    double perSecond = 1000;
    int timeoutMs = 5000;
    bool untilEmpty = false;
    app.add_option("--data-dir", dataDir, "Where preferences.sqlite3 lives")->required();
    app.add_option("--origin", origin, "The collector's origin")->required();
    app.add_option("--tracked", trackedPath, "Where each queued event's number and time are appended")->required();
    app.add_option("--first", first, "The first event's number");
    app.add_option("--count", count, "How many events to track");
    app.add_option("--per-second", perSecond, "Events a second");
    app.add_option("--timeout-ms", timeoutMs, "Each request's time-out");
    app.add_flag("--until-empty", untilEmpty, "Quit once the event queue is empty");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    try {
        const int tracked = ::open(trackedPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (tracked < 0) throw std::runtime_error("cannot write " + trackedPath);

        engine::loop::MainLoop loop;
        engine::net::CurlWebClient web(loop);
        FrameWallClock clock;
        engine::storage::SqlitePreferences preferences(dataDir);
        orvane_sdk::SdkSettings settings;
        settings.collectorOrigin = origin;
        settings.requestTimeout = std::chrono::milliseconds(timeoutMs);
        engine::platform::DeviceInfo device;
        device.appVersion = "0.1.0";
        device.osName = "Linux";
        orvane_sdk::Storage storage(preferences);
        orvane_sdk::SdkRuntime runtime(loop, web, clock, settings);
        orvane_sdk::Orvane sdk(storage, runtime, device);
        orvane_sdk::kestrel::Kestrel collector(sdk);

        auto last = std::chrono::steady_clock::now();
        auto frame = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            clock.Tick();
            loop.Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        };

        engine::tasks::TaskScope scope;
        scope.Run(sdk.Initialize("driver-token"));
        while (!sdk.IsInitialized() && !g_quit) frame();
        collector.Initialize();

        const auto start = std::chrono::steady_clock::now();
        std::int64_t next = first;
        const std::int64_t end = first + count;
        while (!g_quit) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::int64_t due = std::min(end, first + static_cast<std::int64_t>(elapsed * perSecond) + 1);
            for (; next < due; ++next) {
                collector.TrackEvent("driver_event", nlohmann::ordered_json{{"n", next}});
                const std::string line = std::to_string(next) + " " + std::to_string(clock.NowUnixMs()) + "\n";
                if (::write(tracked, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                    throw std::runtime_error("cannot write " + trackedPath);
            }
            if (untilEmpty && next == end && collector.GetStorage()->Events().Empty() &&
                runtime.RequestsInFlight() == 0)
                break;
            frame();
        }

        // The game's quit hook.
        const auto quitStart = std::chrono::steady_clock::now();
        while (runtime.RequestsInFlight() > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - quitStart).count() < kQuitWaitSeconds)
            frame();
        runtime.RunPendingWrites();
        preferences.Save();
        ::close(tracked);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kestrel-driver: " << e.what() << std::endl;
        return 1;
    }
}
