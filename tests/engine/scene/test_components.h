/*
 * Supplies the components and records shared by the scene and template tests. PanelView reads
 * fields and a label reference from JSON, takes a Greeting and a Journal by injection, and logs
 * Construct and Awake so tests can compare their order.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/field_reader.h"

// Components that the scene and template fixtures under tests/data name.
namespace scene_test {

using namespace engine::scene;

struct Greeting {
    std::string text = "hi";
};

// Shared record of hook calls, bound in containers so components can reach it by injection.
struct Journal {
    std::vector<std::string> lines;
};

class TestLabel : public Component {
public:
    void FromJson(FieldReader& f) override { f.Read("text", text); }
    std::string text;
};

class PanelView : public Component {
public:
    using ConstructInject = engine::di::Inject<Greeting&, Journal*>;
    // The journal may be null, so both hooks check it before writing; the greeting is required.
    void Construct(Greeting& g, Journal* j) {
        greeting = &g;
        journal = j;
        awakeAtConstruct = IsAwake();
        if (journal) journal->lines.push_back("Construct " + GameObject().Name());
    }
    void Awake() override {
        if (journal) journal->lines.push_back("Awake " + GameObject().Name());
    }
    void FromJson(FieldReader& f) override {
        f.Read("title", title);
        f.Read("speed", speed);
        f.ReadRef("label", label);
        f.Read("offset", offset);
    }
    std::string title;
    float speed = 1;
    TestLabel* label = nullptr;
    Vec3 offset{};
    Greeting* greeting = nullptr;
    Journal* journal = nullptr;
    // Starts as true so that a Construct that was not called cannot pass for one that ran before
    // Awake.
    bool awakeAtConstruct = true;
};

class BadgeView : public Component {
public:
    void FromJson(FieldReader& f) override { f.ReadRef("label", label); }
    TestLabel* label = nullptr;
};

// Fixtures refer to components by these class names; one that is not registered fails to load as
// an unknown component type.
inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<TestLabel>();
    registry.Register<PanelView>();
    registry.Register<BadgeView>();
}

}  // namespace scene_test
