// The battle feedback on a hit: one floating number shown and one health bar updated and eased
// for a frame, from warm pools. Heap allocations per hit are counted by replacing the global
// operator new in this program; the goal is none.
//   BM_FeedbackShow: the services alone
//   BM_FeedbackShowDrawn: the same with their drawn views from the shipped templates (a frame of
//     the scene included: the bar follows its unit, the numbers' clips run on their animators)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <new>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/render/camera_component.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"
#include "game/ui/feedback/views/feedback_service_views.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};

// Counts what comes through the plain forms of new replaced below. Over-aligned requests keep the
// library's own operators and are not in the tally.
void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // A request for 0 bytes becomes 1, since malloc(0) may return null and would be mistaken for a
    // lack of memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
// Everything from CountedAlloc came from malloc, so the four forms of delete that pair with it
// must all end in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace game::ui::feedback;

// Shows a number, updates the bar and ticks both services in each iteration, with no view attached
// to either.
void BM_FeedbackShow(benchmark::State& state) {
    EffectDisplayConfig numbers;
    // One entry is enough: Show below asks for exactly this stat type and group.
    numbers.effectsList.push_back(
        {game::combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy, "n.json", EffectDisplayStyle{}});
    ProgressBarsConfig bars;
    bars.progressBars.push_back({ProgressBarType::Enemy, "b.json", true});
    engine::random::SeededRandom cosmetic(7);
    EffectDisplayService display(numbers, cosmetic, 1.0f);
    // Fills the pool before the count starts, so making the numbers is not charged to the hits.
    display.Reserve(8);
    ProgressBarService barService(bars);
    // Only its address matters: it is the key under which the bar is created and later updated, so
    // it has to live as long as the bar is used.
    const int unit = 0;
    barService.CreateProgressBar(&unit, ProgressBarType::Enemy, BarUnitInfo{"Goblin", 3, 500.0f, 500.0f}, false);
    float health = 500.0f;
    const std::uint64_t before = g_allocations.load();
    for (auto _ : state) {
        // Health falls by 7 a hit from 500 to 10 and then jumps back to 500, a cycle of 71 hits.
        // It changes every time, so the bar has something to ease, and it does not reach zero.
        health = health > 10.0f ? health - 7.0f : 500.0f;
        benchmark::DoNotOptimize(display.Show(game::combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy,
                                              {1.0f, 2.0f, 0.0f}, -7.0f, false));
        barService.SetUnitProgress(&unit, "Goblin", health, 3);
        barService.Tick(1.0f / 60.0f);
        // A whole second is passed here against one frame for the bar, so the number is back
        // before the next Show and a single pooled one can serve every hit.
        display.Tick(1.0f);  // the clip ends: the number goes back to the pool
    }
    // kAvgIterations divides the difference by the number of iterations, so the goal of no
    // allocations reads as 0.
    state.counters["allocs_per_hit"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FeedbackShow);

// Works for any Config with a static FromRecord. The reference serves both as the path under the
// data folder and as the document's name. The document is a temporary that ends with the return
// statement, so a Config must not keep views into it.
template <class Config>
Config LoadShipped(std::string_view reference) {
    const std::string file(reference);
    return Config::FromRecord(
        engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
}

void BM_FeedbackShowDrawn(benchmark::State& state) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    // Ties the scene to the loop, so the single loop.Frame call in each hit also runs the world's
    // components.
    world.Connect(loop);
    engine::scene::ComponentRegistry registry;
    // The engine's components are given the names they go by in the templates, while the feedback
    // views register without one. All of this must be done before a template that uses them is
    // built.
    registry.Register<engine::ui::RectTransform>("RectTransform");
    registry.Register<engine::ui::CanvasGroup>("CanvasGroup");
    registry.Register<engine::ui::Slider>("Slider");
    registry.Register<engine::render::Image>("Image");
    registry.Register<engine::render::TextLabel>("Text");
    registry.Register<engine::animation::Animator>("Animator");
    registry.Register<ToastView>();
    registry.Register<ToastsServiceView>();
    registry.Register<ProgressBarView>();
    registry.Register<ProgressBarServiceView>();
    registry.Register<EffectDisplayView>();
    registry.Register<EffectDisplayServiceView>();
    engine::scene::TemplateReader templates(REELBOUND_DATA_DIR, registry);
    engine::animation::AnimatorControllerLibrary animations(REELBOUND_DATA_DIR);
    // The library and the loop are bound from locals declared above, which therefore outlive the
    // container. Both bindings are in place before Start.
    engine::di::Container container;
    container.BindInstance(animations);
    container.BindInstance(loop);
    container.Start();
    const auto toastsConfig = LoadShipped<ToastsConfig>(kToastsConfigFile);
    const auto barsConfig = LoadShipped<ProgressBarsConfig>(kProgressBarsConfigFile);
    const auto numbersConfig = LoadShipped<EffectDisplayConfig>(kEffectDisplayConfigFile);
    engine::random::SeededRandom cosmetic(7);
    ToastsService toasts(toastsConfig);
    ProgressBarService bars(barsConfig);
    EffectDisplayService numbers(numbersConfig, cosmetic);
    // One number is shown per frame of 1/60 s and a clip lasts under a second, so fewer than 60
    // are alive at once; 80 leaves room to spare.
    numbers.Reserve(80);
    auto& camera = world.CreateObject("Camera").AddComponent<engine::render::Camera>();
    camera.id = "MainCamera";
    auto& canvasRoot = world.CreateObject("CanvasRoot");
    canvasRoot.AddComponent<engine::ui::RectTransform>();
    // From here on the same service calls also drive drawn objects. Toasts get their view as well,
    // though no toast is shown in this benchmark.
    CreateFeedbackServiceViews({&world, &registry, &templates, &container}, canvasRoot, "", toasts, toastsConfig, bars,
                               barsConfig, numbers, numbersConfig);
    auto& unit = world.CreateObject("Unit");
    const int key = 0;
    // Unlike the benchmark above, the bar is given the unit's transform, so it has a moving object
    // to follow.
    bars.CreateProgressBar(&key, ProgressBarType::Enemy, BarUnitInfo{"Goblin", 3, 500.0f, 500.0f}, false,
                           &unit.Transform());
    float health = 500.0f;
    // Shared by the warm-up and the timed loop, so both do exactly the same work and health
    // carries on from one to the other.
    auto hit = [&] {
        health = health > 10.0f ? health - 7.0f : 500.0f;
        // Moves the unit a little on each hit, so following it is real work: health 493 puts x at
        // 0.986, and x stays between 0.02 and 1.
        unit.Transform().SetPosition({health / 500.0f, 0, 0});
        benchmark::DoNotOptimize(numbers.Show(game::combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy,
                                              unit.Transform(), -7.0f, false));
        bars.SetUnitProgress(&key, "Goblin", health, 3);
        // A single frame advances everything, so numbers from earlier hits are still playing while
        // new ones appear.
        loop.Frame(1.0 / 60);
    };
    // Every pooled number made and shown once: a clip lasts under a second of frames.
    for (int i = 0; i < 240; ++i) hit();
    // Read only after 240 warm-up hits, or 4 s of frames, so what was allocated while pools and
    // clips were first used is left out.
    const std::uint64_t before = g_allocations.load();
    for (auto _ : state) hit();
    state.counters["allocs_per_hit"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FeedbackShowDrawn);

}  // namespace
