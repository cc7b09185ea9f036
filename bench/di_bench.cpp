/*
 * Measures two container costs: finding a singleton through two parent containers, and building an
 * object through a factory that mixes resolved references with a run-time argument. Leaf, Mid and
 * Made are the small object graph both draw on.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/di/container.h"

using namespace engine;

namespace {
struct Leaf {};
struct Mid {
    using Inject = di::Inject<Leaf&>;
    explicit Mid(Leaf& l) : leaf(l) {}
    Leaf& leaf;
};
struct Made {
    using Inject = di::Inject<Mid&, Leaf&>;
    // Inject lists only the two references; the trailing int is the argument given to Create.
    Made(Mid& m, Leaf& l, int v) : mid(m), leaf(l), value(v) {}
    Mid& mid;
    Leaf& leaf;
    int value;
};
using MadeFactory = di::PlaceholderFactory<Made, int>;

// Services looked up through two parents, as the battle scene does for project services.
void ResolveSingleThroughParents(benchmark::State& state) {
    di::Container project;
    // Forty unrelated bindings, with ids "0" to "39", keep Leaf from being the project container's
    // only entry.
    for (int i = 0; i < 40; ++i) project.BindInstance(std::make_unique<int>(i)).WithId(std::to_string(i));
    project.Bind<Leaf>().AsSingle();
    di::Container main(project, "Main");
    main.Bind<Mid>().AsSingle();
    di::Container battle(main, "Battle");
    for (auto _ : state) benchmark::DoNotOptimize(&battle.Resolve<Leaf>());
}
BENCHMARK(ResolveSingleThroughParents);

void FactoryCreate(benchmark::State& state) {
    di::Container c;
    c.Bind<Leaf>().AsSingle();
    c.Bind<Mid>().AsSingle();
    c.BindFactory<MadeFactory>();
    MadeFactory& factory = c.Resolve<MadeFactory>();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(factory.Create(++i));
}
BENCHMARK(FactoryCreate);
}  // namespace
