#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/signals/connection.h"
#include "game/shell/game_driver.h"

namespace engine::scene {
class SceneManager;
class World;
}  // namespace engine::scene

namespace game::shell {

// What a long run must not accumulate: its live scene objects, the instances the game's pools
// hold (out or waiting), the delays not yet due and the task frames not yet ended. Beside them,
// how many view templates the battle's pool has met: a new team, boss or area makes its views
// once, at its first showing, and a soak only holds counts to "no growth" once that stops.
struct RunCounts {
    std::int64_t gameMs = 0;
    std::int32_t level = 0;  // the level last played (0 before the game started)
    std::size_t sceneObjects = 0;
    std::size_t pooledViews = 0;
    std::size_t viewTemplates = 0;
    std::size_t timers = 0;
    std::size_t pendingTasks = 0;
};

// One JSON object on one line:
// {"game_ms":60000,"level":1,"scene_objects":..,"pooled_views":..,"view_templates":..,"timers":..,
//  "pending_tasks":..}
std::string ToJsonLine(const RunCounts& counts);

// The instances held by the game's pools: the template pool's (units, effects, reward views), the
// preview's models, the team's character cards, the victory screen's reward slots, and the
// feedback services' bars and floating numbers. Zero for pools of a scene that is not loaded.
std::size_t CountPooledViews(engine::scene::SceneManager& scenes, const engine::scene::World& world);
// The templates the battle's pool keeps a pool for; zero when the main scene is not loaded.
std::size_t CountViewTemplates(engine::scene::SceneManager& scenes);

// --stats FILE: the counts written every `period` of game time and once more as the run ends,
// so that a soak can compare its end with the stretch after its last new content. Scene objects, timers and tasks come
// and go with every attack: a line gives the least of each seen at the end of a frame over its
// period, the floor a leak would raise, rather than whatever one frame held. Pools never shrink,
// so their instances are counted once per line (that walks the scenes; the others cost nothing).
// The line written as the run ends covers only the frames since the last full period, the quit
// among them (its save and last sends add tasks and timers of their own): a soak compares full
// periods and takes this one for what the run ended with.
class RunStats final : public IGameDriver {
public:
    static constexpr double kDefaultPeriodSeconds = 60.0;

    explicit RunStats(std::filesystem::path file, double periodSeconds = kDefaultPeriodSeconds);

    // Throws std::runtime_error when the file cannot be written.
    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override;
    std::optional<int> AfterFrame() override;
    void Detach() override;

    // The counts at the end of the last frame.
    RunCounts Count() const;

private:
    void Write();
    void Sample();

    std::filesystem::path _file;
    std::ofstream _out;
    engine::loop::MainLoop* _loop = nullptr;
    engine::scene::World* _world = nullptr;
    engine::scene::SceneManager* _scenes = nullptr;
    bool _started = false;
    std::int32_t _level = 0;
    std::int64_t _nextLineMs = 0;
    std::int64_t _periodMs = 0;
    std::int64_t _lastLineMs = -1;
    RunCounts _least;
    bool _sampled = false;
    std::vector<engine::signals::Connection> _connections;
};

}  // namespace game::shell
