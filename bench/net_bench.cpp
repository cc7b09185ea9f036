// What a frame pays when a request ends at its deadline while the host name is still being looked
// up (a player without a network, or a resolver that never answers). The request below gives up
// after 50 ms of loop time, a few frames, whatever the resolver does meanwhile.
//
// Where names fail at once this measures a quick failure. To see the dropped lookup, run it with a
// resolver that swallows queries (e.g. a private mount namespace whose resolv.conf names a local
// UDP socket that never answers): a frame that waited for curl's resolver thread shows up here as
// seconds per iteration.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/loop/main_loop.h"
#include "engine/net/curl_web_client.h"

namespace {

void BM_RequestDroppedWhileItsHostIsLookedUp(benchmark::State& state) {
    engine::loop::MainLoop loop;
    engine::net::CurlWebClient client{loop};
    for (auto _ : state) {
        auto task = client.Send({.method = engine::net::HttpMethod::Get,
                                 .url = "http://unresolvable.invalid/config",
                                 .timeout = std::chrono::milliseconds(50)});
        while (!task.IsCompleted()) loop.StepFrame();
        benchmark::DoNotOptimize(task.GetResult().error);
    }
}
BENCHMARK(BM_RequestDroppedWhileItsHostIsLookedUp)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
