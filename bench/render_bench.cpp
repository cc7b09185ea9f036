// The front end's three figures:
//   BM_Frame/software: one frame of 300 sprites, 100 unchanged labels and 5 particle systems of
//     200 particles, drawn by the software renderer at 540 x 960 (budget 4 ms)
//   BM_Frame/null: the same frame on the null device: our own work without the driver's (1 ms)
//   counters layouts_per_frame and textures_per_frame: unchanged text costs neither (0);
//     scaled_copies_per_frame: art drawn at steady sizes is stretched once, not per frame (0)
//   BM_StartUp: window, renderer and front end to the first drawn frame (150 ms)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/loop/main_loop.h"
#include "engine/render/camera_component.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/front_end.h"

namespace {

using namespace engine;

// The benchmark changes nothing here after the build, which is what lets the per-frame layout,
// texture and copy counters be held to zero.
void BuildScene(scene::World& world) {
    auto& cam = world.CreateObject("Camera");
    cam.Transform().SetPosition({0, 0, -10});
    cam.AddComponent<render::Camera>().orthographicSize = 8;
    const char* sprites[] = {"art/icons/hero_wizard.svg", "art/icons/enemy_orc.svg", "art/icons/element_fire.svg",
                             "art/icons/currency_soft.svg"};
    for (int i = 0; i < 300; ++i) {
        auto& o = world.CreateObject("Sprite");
        // Twenty columns by fifteen rows: the integer division i / 20 picks the row. Sprite 299
        // lands at x = 19 * 0.8 - 8 = 7.2 and y = 14 - 7 = 7.
        o.Transform().SetPosition({static_cast<float>(i % 20) * 0.8f - 8, static_cast<float>(i / 20) - 7, 0});
        auto& s = o.AddComponent<render::SpriteRenderer>();
        s.sprite = sprites[i % 4];
        s.rasterSize = 64;
        s.size = {0.7f, 0.7f};
        s.orderInLayer = i % 3;
    }
    for (int i = 0; i < 5; ++i) {
        auto& o = world.CreateObject("Sparks");
        o.Transform().SetPosition({static_cast<float>(i) * 3 - 6, 0, 0});
        auto& p = o.AddComponent<render::ParticleSystem>();
        // A rate of 400 over a fixed lifetime of 0.5 gives 200 live particles, exactly the cap, so
        // the count holds steady once the first ones expire.
        p.simulation.settings.rate = 400;
        p.simulation.settings.maxParticles = 200;
        p.simulation.settings.lifetime = {0.5f, 0.5f};
        p.simulation.settings.speed = {1, 3};
        p.simulation.settings.size = {0.15f, 0.3f};
        p.sprite = "art/ui/glow.svg";
    }
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
    for (int i = 0; i < 100; ++i) {
        auto& o = canvas.CreateChild("Label");
        // Five columns 108 apart fill the 540 width and twenty rows 46 apart take 920 of the 960
        // height. Both steps exceed the 100 by 30 label, so no two overlap.
        o.AddComponent<ui::RectTransform>().layout =
            ui::LayoutRect::Pinned({0, 0}, {100, 30}, {static_cast<float>(i % 5) * 108, static_cast<float>(i / 5) * 46}, {0, 0});
        auto& t = o.AddComponent<render::TextLabel>();
        t.SetText("<b>" + std::to_string(i * 37) + "</b> HP");
        t.SetFontSize(20);
    }
}

void BM_Frame(benchmark::State& state, bool software) {
    // The variables must be set before the front end is made, since SDL reads them when its video
    // starts. The dummy driver needs no display, and the final 1 replaces a value already in the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // loop and world are declared ahead of front, which is built from both; locals are destroyed
    // in reverse, so front goes first.
    loop::MainLoop loop;
    scene::World world;
    world.Connect(loop);
    BuildScene(world);
    window::FrontEndOptions options;
    options.dataRoot = REELBOUND_DATA_DIR;
    options.headless = !software;
    options.audio = false;
    options.window.softwareRenderer = true;
    window::FrontEnd front(options, loop, world);
    loop.RunFrames(60);  // particles at their steady count, every texture made
    // Baselines taken after the warm-up, so the first layouts and textures don't count against the
    // timed frames.
    auto layouts = front.Text().Stats().layouts;
    auto textures = front.Device().Stats().texturesCreated;
    auto copies = front.Device().Stats().scaledCopies;
    for (auto _ : state) loop.StepFrame();
    // New layouts over timed frames: one label laid out again each frame would show as 1, and none
    // as 0.
    state.counters["layouts_per_frame"] =
        static_cast<double>(front.Text().Stats().layouts - layouts) / static_cast<double>(state.iterations());
    state.counters["textures_per_frame"] =
        static_cast<double>(front.Device().Stats().texturesCreated - textures) / static_cast<double>(state.iterations());
    state.counters["scaled_copies_per_frame"] =
        static_cast<double>(front.Device().Stats().scaledCopies - copies) / static_cast<double>(state.iterations());
    // Unlike the three above, this divides the device's figures as they stand, with no baseline
    // subtracted.
    state.counters["draw_calls_per_frame"] = static_cast<double>(front.Device().Stats().drawCalls) /
                                             static_cast<double>(front.Device().Stats().frames);
}
BENCHMARK_CAPTURE(BM_Frame, software, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, null, false)->Unit(benchmark::kMillisecond);

// Everything is built and torn down inside the loop, so each iteration makes its own window and
// scene, and the destruction at its closing brace is timed too.
void BM_StartUp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    for (auto _ : state) {
        loop::MainLoop loop;
        scene::World world;
        world.Connect(loop);
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        canvas.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
        auto& label = canvas.CreateChild("Loading");
        label.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Pinned({0.5f, 0.5f}, {300, 60});
        label.AddComponent<render::TextLabel>().SetText("Loading...");
        window::FrontEndOptions options;
        options.dataRoot = REELBOUND_DATA_DIR;
        options.audio = false;
        options.window.softwareRenderer = true;
        window::FrontEnd front(options, loop, world);
        loop.StepFrame();
        benchmark::DoNotOptimize(front.Device().Stats().frames);
    }
}
// The count is fixed at ten instead of being left to the library, which bounds how often a window
// and renderer are made.
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
