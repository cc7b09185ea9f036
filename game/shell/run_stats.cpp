/*
 * Records a long run as lines of JSON. Attach opens the file, stores the engine pointers and
 * listens for the level; after that AfterFrame samples at the end of each frame, folding the cheap
 * counts into running minimums. When a period is up, Write combines those minimums with a fresh
 * count of the pools and starts the next period. Detach writes the closing line. Attach must come
 * first, because the other steps use the pointers it stores and only Detach checks for them.
 */
#include "game/shell/run_stats.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/task.h"
#include "game/battle/template_pool.h"
#include "game/shell/signals/game_signals.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"
#include "game/ui/preview/preview_service.h"
#include "game/ui/results/victory_screen_blanks_pool.h"
#include "game/ui/team/character_card_pool.h"

namespace game::shell {

// Doubled braces are fmt's escape for the literal ones around the object; the values must stay in
// the order of their keys.
std::string ToJsonLine(const RunCounts& counts) {
    return fmt::format(
        R"({{"game_ms":{},"level":{},"scene_objects":{},"pooled_views":{},"view_templates":{},)"
        R"("timers":{},"pending_tasks":{}}})",
        counts.gameMs, counts.level, counts.sceneObjects, counts.pooledViews, counts.viewTemplates, counts.timers,
        counts.pendingTasks);
}

// Each service is looked up with TryResolve, so one that is not bound adds nothing instead of
// failing the count.
std::size_t CountPooledViews(engine::scene::SceneManager& scenes, const engine::scene::World& world) {
    std::size_t views = 0;
    if (engine::di::Container* main = scenes.ContainerOf("Main")) {
        if (auto* pool = main->TryResolve<battle::TemplatePool>()) views += pool->InstanceCount();
        // The preview service is bound even in a scene without a preview zone, and then has no
        // pool.
        if (auto* preview = main->TryResolve<ui::PreviewService>(); preview && preview->Pool())
            views += preview->Pool()->ModelCount();
        if (auto* cards = main->TryResolve<ui::team::CharacterCardPool>()) views += cards->Count();
        if (auto* bars = main->TryResolve<ui::feedback::ProgressBarService>()) views += bars->Bars().size();
        if (auto* numbers = main->TryResolve<ui::feedback::EffectDisplayService>()) views += numbers->Views().size();
    }
    // The reward slots belong to the victory screen's object rather than to a service.
    auto slots = [&](const engine::scene::Scene& scene) {
        // The true argument includes inactive objects, so the slots of a hidden victory screen
        // count too.
        for (const auto* blanks : scene.FindComponents<ui::VictoryScreenBlanksPool>(true)) views += blanks->Size();
    };
    for (const engine::scene::Scene* scene : world.Scenes()) slots(*scene);
    slots(world.PersistentScene());
    return views;
}

std::size_t CountViewTemplates(engine::scene::SceneManager& scenes) {
    engine::di::Container* main = scenes.ContainerOf("Main");
    auto* pool = main ? main->TryResolve<battle::TemplatePool>() : nullptr;
    return pool ? pool->PoolCount() : 0;
}

// A zero, negative or NaN period falls back to the default; 0.25 seconds becomes 250 ms.
RunStats::RunStats(std::filesystem::path file, double periodSeconds)
    : _file(std::move(file)),
      _periodMs(std::llround((periodSeconds > 0 ? periodSeconds : kDefaultPeriodSeconds) * 1000.0)) {}

void RunStats::Attach(engine::di::Container& project, engine::loop::MainLoop& loop) {
    _out.open(_file, std::ios::trunc);
    // Checked before _loop is set, so after a failed open Detach finds nothing to finish.
    if (!_out) throw std::runtime_error("cannot write " + _file.string());
    _loop = &loop;
    _world = &project.Resolve<engine::scene::World>();
    _scenes = &project.Resolve<engine::scene::SceneManager>();
    // The first line waits a full period: attached at 500 ms with the default period, it is due at
    // 60500.
    _nextLineMs = loop.Time().TimeMs() + _periodMs;
    auto& bus = project.Resolve<engine::signals::SignalBus>();
    // The pools are looked for only once the game has started: the scenes' services are built then.
    _connections.push_back(bus.Connect<::Signals::GameStartSignal>([this](const ::Signals::GameStartSignal& s) {
        _started = true;
        _level = s.level;
    }));
    _connections.push_back(
        bus.Connect<::Signals::LevelSignal>([this](const ::Signals::LevelSignal& s) { _level = s.level; }));
}

std::optional<int> RunStats::AfterFrame() {
    Sample();
    // Stamped as the input script and --quit-after-ms round game time, so a line falls on the
    // frame those would.
    if (_loop->Time().TimeMs() >= _nextLineMs) {
        Write();
        // Advances from the due time, not from the current frame, so lateness does not add up: a
        // line due at 60000 and written at 60007 is followed by one due at 120000. After a jump
        // over several periods, one line is written per frame until the due time has caught up.
        _nextLineMs += _periodMs;
    }
    return std::nullopt;
}

void RunStats::Sample() {
    // Time, level and the pool counts stay zero here because Write takes them from Count instead.
    const RunCounts now{0, 0, _world->ObjectCount(), 0, _loop->Tasks().PendingTimers(), engine::tasks::LiveTaskFrames()};
    if (!_sampled) {
        _least = now;
        _sampled = true;
        return;
    }
    // Each minimum is kept separately, so one line may join values from different frames: object
    // counts of 120, 95 and 140 give 95, whichever frame had the fewest timers.
    _least.sceneObjects = std::min(_least.sceneObjects, now.sceneObjects);
    _least.timers = std::min(_least.timers, now.timers);
    _least.pendingTasks = std::min(_least.pendingTasks, now.pendingTasks);
}

void RunStats::Detach() {
    // Null when Attach did not get as far as storing the loop, or when Detach has already run.
    if (!_loop) return;
    // A run that ends on the frame of a line has said its last already.
    if (_loop->Time().TimeMs() != _lastLineMs) Write();
    // The handlers capture this, so they are disconnected here.
    _connections.clear();
    _out.close();
    _loop = nullptr;
}

RunCounts RunStats::Count() const {
    RunCounts counts;
    counts.gameMs = _loop->Time().TimeMs();
    counts.level = _level;
    counts.sceneObjects = _world->ObjectCount();
    // Before the start signal the pools are reported as zero without touching the scenes'
    // containers.
    counts.pooledViews = _started ? CountPooledViews(*_scenes, *_world) : 0;
    counts.viewTemplates = _started ? CountViewTemplates(*_scenes) : 0;
    counts.timers = _loop->Tasks().PendingTimers();
    counts.pendingTasks = engine::tasks::LiveTaskFrames();
    return counts;
}

void RunStats::Write() {
    RunCounts counts = Count();
    // Without a sample since the last line, as when the run ends before its first frame, the
    // counts of this moment stand.
    if (_sampled) {
        counts.sceneObjects = _least.sceneObjects;
        counts.timers = _least.timers;
        counts.pendingTasks = _least.pendingTasks;
    }
    // Makes the next Sample start new minimums instead of carrying this period's over.
    _sampled = false;
    _lastLineMs = counts.gameMs;
    // Flushed line by line: a run that dies still leaves what it counted.
    _out << ToJsonLine(counts) << std::endl;
}

}  // namespace game::shell
