// Targeting for one turn: three heroes each take their targets among five enemies.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/battle/targeting/targeting_service.h"

namespace {

// Fills the unit slot of the BasicTargetingService template with plain data, so no scene is
// needed. `alive` stays true for the whole run, so each round offers the same five enemies.
struct BenchUnit {
    engine::scene::Vec3 position;
    bool alive = true;
    bool IsAlive() const { return alive; }
    engine::scene::Vec3 Position() const { return position; }
};

struct BenchTeam {
    std::vector<BenchUnit*> active;
    const std::vector<BenchUnit*>& ActiveUnits() const { return active; }
};

void BM_TargetingOppositeTeam(benchmark::State& state) {
    std::vector<BenchUnit> heroes = {{{0, 0, 0}}, {{-1.6f, 0, 0.9f}}, {{-1.6f, 0, -0.9f}}};
    std::vector<BenchUnit> enemies = {
        {{6, 0, 0}}, {{7.4f, 0, 1}}, {{7.4f, 0, -1}}, {{8.8f, 0, 1.6f}}, {{8.8f, 0, -1.6f}}};
    // The teams keep raw pointers into the two vectors above, which must not grow after this
    // point: a reallocation would leave the pointers dangling.
    BenchTeam players, foes;
    for (auto& u : heroes) players.active.push_back(&u);
    for (auto& u : enemies) foes.active.push_back(&u);
    game::battle::BasicTargetingService<BenchTeam, BenchUnit> targeting;
    targeting.SetPlayerTeam(&players);
    targeting.SetEnemyTeam(&foes);
    for (auto _ : state) {
        // Reset sits inside the timed loop, so its cost is part of the figure.
        targeting.Reset();
        auto targets = targeting.GetOppositeTeamTargets(players.active);
        benchmark::DoNotOptimize(targets.data());
    }
}
BENCHMARK(BM_TargetingOppositeTeam);

}  // namespace
