#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/scene/field_reader.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/world.h"

using namespace engine::scene;

namespace {

class Ticker : public Component {
public:
    void Update(float dt) override { total += dt; }
    float total = 0;
};

class Idle : public Component {};

class Sized : public Component {
public:
    void FromJson(FieldReader& f) override { f.Read("size", size); }
    int size = 0;
};

// One frame's update pass over `state.range(0)` objects, of which one in ten wants Update:
// the other nine must cost nothing.
void BM_UpdatePass(benchmark::State& state) {
    World world;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        SceneObject& o = world.CreateObject("o");
        o.AddComponent<Idle>();
        if (i % 10 == 0) o.AddComponent<Ticker>();
    }
    world.RunUpdate(0.016f);  // the first pass runs the Starts
    for (auto _ : state) world.RunUpdate(0.016f);
    state.counters["updated"] = static_cast<double>(world.UpdateListSize());
}
BENCHMARK(BM_UpdatePass)->Arg(1000)->Arg(10000);

// Instantiating and destroying a 21-object template (a screen with a list of rows).
void BM_InstantiateTemplate(benchmark::State& state) {
    ComponentRegistry registry;
    registry.Register<Sized>();
    nlohmann::json row = {{"name", "Row"}, {"components", {{{"type", "Sized"}, {"fields", {{"size", 2}}}}}}};
    nlohmann::json root = {{"name", "Screen"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 20; ++i) root["children"].push_back(row);
    TemplatePtr templ = ParseTemplate(engine::data::Document::Parse(root.dump(), "bench.json"), registry);
    World world;
    for (auto _ : state) {
        SceneObject& o = Instantiate(world, registry, *templ);
        world.DestroyImmediate(o);
    }
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace
