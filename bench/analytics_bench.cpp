// The analytics path as the game drives it: an event through the hub to the collector's queue
// (with 10,000 already queued), a burst of 1,000 in one millisecond, and the two texts the
// collector writes: the whole queue as stored JSON and one 500-event request body.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/platform.h"
#include "engine/storage/preferences.h"
#include "libs/analytics/analytics.h"
#include "libs/analytics/kestrel_analytics_module.h"
#include "libs/sdk/kestrel/kestrel.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"

namespace {

using Json = nlohmann::ordered_json;

// An initialised SDK with an offline collector (no origin), so nothing but the queue is measured.
struct World {
    World() {
        engine::tasks::TaskScope scope;
        scope.Run(orvane.Initialize("token"));
        loop.RunSeconds(0.1);
        module.Initialize();
    }
    engine::loop::MainLoop loop;
    engine::net::FakeWebClient web{loop};
    engine::loop::ManualWallClock clock;
    engine::storage::MemoryPreferences preferences;
    orvane_sdk::SdkSettings settings;
    engine::platform::DeviceInfo device;
    orvane_sdk::Storage storage{preferences};
    orvane_sdk::SdkRuntime runtime{loop, web, clock, settings};
    orvane_sdk::Orvane orvane{storage, runtime, device};
    quillfern::analytics::Analytics hub{preferences, clock};
    orvane_sdk::kestrel::Kestrel collector{orvane};
    quillfern::analytics::KestrelAnalyticsModule module{hub, collector};
};

Json SixParameters(int i) {
    return Json{{"bet", 2}, {"level", 14}, {"wave", 3}, {"character_id", "knight"}, {"slot", i % 3}, {"value", 0.012}};
}

void Fill(World& w, int count) {
    for (int i = 0; i < count; ++i) {
        Json params = SixParameters(i);
        w.hub.TrackEvent("level", "wave_complete", &params);
        w.clock.AdvanceMs(1);
    }
}

void BM_TrackEvent(benchmark::State& state) {
    World w;
    Fill(w, 10'000);
    int i = 0;
    for (auto _ : state) {
        Json params = SixParameters(i++);
        w.hub.TrackEvent("level", "wave_complete", &params);
        w.clock.AdvanceMs(1);
    }
}
BENCHMARK(BM_TrackEvent);

// 1,000 events in one millisecond: their keys take 0 to 999 leading zeros.
void BM_TrackEventBurstInOneMillisecond(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            Json params = SixParameters(i);
            w->hub.TrackEvent("spin", "", &params);
        }
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrackEventBurstInOneMillisecond)->Unit(benchmark::kMillisecond);

void BM_QueueSerialise(benchmark::State& state) {
    World w;
    Fill(w, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (state.range(0) == 500) {
            benchmark::DoNotOptimize(w.collector.EventsBody(500));
        } else {
            benchmark::DoNotOptimize(w.collector.GetStorage()->Events().ToStoredJson());
        }
    }
}
// 10,000 events: the stored queue; 500: one request body.
BENCHMARK(BM_QueueSerialise)->Arg(10'000)->Arg(500)->Unit(benchmark::kMicrosecond);

// The stored queue read back at start: the record reader's parse, each entry's check and the
// queue rebuilt in order.
void BM_QueueLoad(benchmark::State& state) {
    World w;
    Fill(w, static_cast<int>(state.range(0)));
    w.collector.GetStorage()->WriteNow();
    for (auto _ : state) {
        orvane_sdk::kestrel::KestrelStorage loaded(w.storage, w.runtime);
        loaded.Initialize();
        if (loaded.Events().Size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("entries lost");
        benchmark::DoNotOptimize(loaded.Events().Size());
    }
}
BENCHMARK(BM_QueueLoad)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
