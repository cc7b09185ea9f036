/*
 * Provides instrumented screens, their component registration and their templates for tests of
 * stack and queue navigation. A test registers the screens, builds the templates from that
 * registry and hands them to a navigator, which creates the screens and injects a shared EventLog
 * into them. The order of lines in that log is what the tests compare. Registration has to come
 * first, since parsing a template takes the registry.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/template.h"
#include "libs/navigation/queue_screen.h"
#include "libs/navigation/screen_templates.h"
#include "libs/navigation/stack_screen.h"

// Screens for the navigator tests: each logs its life cycle as "<object> <event>", and an
// "animated" one holds its appear and disappear completions until the test finishes them.
namespace navigation_test {

using quillfern::navigation::Completion;

// One log is shared by all screens of a test, so its order also shows how the events of different
// screens interleave. Screens keep a pointer to it and write to it when destroyed, so it has to
// outlive the world that holds them.
struct EventLog {
    std::vector<std::string> lines;
};

struct Payload {
    std::string text;
};

// Wraps either kind of screen base, so stack and queue screens log in the same way. A non-animated
// screen passes its completions on to the base class; an animated one holds them back.
template <class TBase>
class Logged : public TBase {
public:
    using ConstructInject = engine::di::Inject<EventLog&>;
    void Construct(EventLog& log) { _log = &log; }

    // The line is logged before the completion is passed on, because the base may complete at
    // once, and "appear" has to come before the "active" that follows from it.
    void OnAppear(Completion done) override {
        Log("appear");
        if (_animated) {
            pendingAppear = std::move(done);
        } else {
            TBase::OnAppear(std::move(done));
        }
    }
    void OnDisappear(Completion done) override {
        Log("disappear");
        if (_animated) {
            // The base class is not called here, so the disappear stays unfinished until a test
            // calls FinishDisappear.
            pendingDisappear = std::move(done);
        } else {
            TBase::OnDisappear(std::move(done));
        }
    }
    // Here the base runs first, so the line shows up only after the base's own work is done.
    void OnBecameActive() override {
        TBase::OnBecameActive();
        Log("active");
    }
    void OnBecameInactive() override {
        TBase::OnBecameInactive();
        Log("inactive");
    }
    void OnDestroy() override { Log("destroyed"); }
    // A template without "animated" leaves the flag false. The base then reads its own fields,
    // such as isPoolable, from the same reader.
    void FromJson(engine::scene::FieldReader& fields) override {
        fields.Read("animated", _animated);
        TBase::FromJson(fields);
    }

    // The held completions, as an animation would call them (the same one may come twice).
    void FinishAppear() {
        // Empty on a screen that is not animated, or has not appeared yet; then nothing happens.
        // The completion is kept after the call, so a second call runs it again.
        if (pendingAppear) pendingAppear();
    }
    void FinishDisappear() {
        if (pendingDisappear) pendingDisappear();
    }
    bool Injected() const { return _log != nullptr; }
    // Opens the listener keeping of the base class to tests, which can then see when a connection
    // is dropped.
    void Keep(engine::signals::Connection c) { this->KeepListener(std::move(c)); }

    Completion pendingAppear;
    Completion pendingDisappear;

protected:
    // The name is that of the scene object, taken from the template: ScreenA logs as "A", not
    // "ScreenA". Without an injected log the line is left out.
    void Log(const char* what) {
        if (_log) _log->lines.push_back(this->GameObject().Name() + " " + what);
    }
    EventLog* _log = nullptr;
    bool _animated = false;
};

// These classes add nothing; they exist because a navigator finds templates and pools by screen
// type, so each behaviour under test needs a type of its own.
class ScreenA : public Logged<quillfern::navigation::StackScreen> {};
class ScreenB : public Logged<quillfern::navigation::StackScreen> {};
class ScreenC : public Logged<quillfern::navigation::StackScreen> {};
class PooledScreen : public Logged<quillfern::navigation::StackScreen> {};
class AnimatedScreen : public Logged<quillfern::navigation::StackScreen> {};
class PooledAnimated : public Logged<quillfern::navigation::StackScreen> {};
class MissingScreen : public Logged<quillfern::navigation::StackScreen> {};

// Receives what a context decorator bound in its child container.
class DataScreen : public Logged<quillfern::navigation::StackScreen> {
public:
    using ConstructInject = engine::di::Inject<EventLog&, Payload&>;
    // This Construct hides the inherited one, so the log has to be handed on explicitly or the
    // screen would log nothing.
    void Construct(EventLog& log, Payload& payload) {
        Logged::Construct(log);
        this->payload = &payload;
    }
    Payload* payload = nullptr;
};

// Binds a counter's value: the setter records what it was given.
class BoundScreen : public Logged<quillfern::navigation::StackScreen> {
public:
    using ConstructInject = engine::di::Inject<EventLog&, int&>;
    void Construct(EventLog& log, int& source) {
        Logged::Construct(log);
        // The getter holds a reference to the injected int, so a test can change its own variable
        // and see it arrive. That int has to live as long as the binder can still run.
        BindData<int>([&source] { return source; }, [this](const int& v) { shown.push_back(v); },
                      [](const int& a, const int& b) { return a != b; });
    }
    std::vector<int> shown;
};

namespace one {
// Shares its short name with the class in the next namespace, to show that two types called Twin
// are not mixed up.
class Twin : public Logged<quillfern::navigation::StackScreen> {};
}  // namespace one
namespace two {
class Twin : public Logged<quillfern::navigation::StackScreen> {};
}  // namespace two

class QueueA : public Logged<quillfern::navigation::QueueScreen> {};
class QueueB : public Logged<quillfern::navigation::QueueScreen> {};
class QueuePooled : public Logged<quillfern::navigation::QueueScreen> {};

inline void RegisterTestScreens(engine::scene::ComponentRegistry& registry) {
    registry.Register<ScreenA>();
    registry.Register<ScreenB>();
    registry.Register<ScreenC>();
    registry.Register<PooledScreen>();
    registry.Register<AnimatedScreen>();
    registry.Register<PooledAnimated>();
    registry.Register<MissingScreen>();
    registry.Register<DataScreen>();
    registry.Register<BoundScreen>();
    // The two Twin classes need explicit names, since templates refer to a component by name and
    // the short one would fit both.
    registry.Register<one::Twin>("OneTwin");
    registry.Register<two::Twin>("TwoTwin");
    registry.Register<QueueA>();
    registry.Register<QueueB>();
    registry.Register<QueuePooled>();
}

// fields: the component's fields as JSON text.
inline engine::scene::TemplatePtr MakeTemplate(const engine::scene::ComponentRegistry& registry,
                                               const std::string& name, const std::string& type,
                                               const std::string& fields = "{}") {
    // Joins the texts without escaping, so the name and type must not contain quotes. "A" and
    // "ScreenA" give {"name": "A", "components": [{"type": "ScreenA", "fields": {}}]}.
    const std::string node = R"({"name": ")" + name + R"(", "components": [{"type": ")" + type +
                             R"(", "fields": )" + fields + "}]}";
    // The second argument names the document in error messages: a template called BadC is reported
    // as test/BadC.json.
    return engine::scene::ParseTemplate(engine::data::Document::Parse(node, "test/" + name + ".json"), registry);
}

// Every screen but MissingScreen has a template.
inline quillfern::navigation::ScreenTemplates TestTemplates(const engine::scene::ComponentRegistry& r) {
    // Stack and queue screens share one list. Templates with isPoolable are reused after release,
    // and those with animated wait for the test to finish their transitions.
    return {{
        MakeTemplate(r, "A", "ScreenA"),
        MakeTemplate(r, "B", "ScreenB"),
        MakeTemplate(r, "C", "ScreenC"),
        MakeTemplate(r, "Pooled", "PooledScreen", R"({"isPoolable": true})"),
        MakeTemplate(r, "Animated", "AnimatedScreen", R"({"animated": true})"),
        MakeTemplate(r, "PooledAnimated", "PooledAnimated", R"({"isPoolable": true, "animated": true})"),
        MakeTemplate(r, "Data", "DataScreen"),
        MakeTemplate(r, "Bound", "BoundScreen"),
        MakeTemplate(r, "TwinOne", "OneTwin", R"({"isPoolable": true})"),
        MakeTemplate(r, "TwinTwo", "TwoTwin", R"({"isPoolable": true})"),
        MakeTemplate(r, "QA", "QueueA", R"({"animated": true})"),
        MakeTemplate(r, "QB", "QueueB"),
        MakeTemplate(r, "QPooled", "QueuePooled", R"({"isPoolable": true})"),
    }};
}

}  // namespace navigation_test
