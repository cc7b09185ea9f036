#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/di/lifecycle.h"
#include "engine/util/type_name.h"

// The container's bookkeeping: what a Bind statement makes (Provider), under which names it can be
// asked for (Binding), and each object the container holds (Entry).
namespace engine::di {
class Container;
}

namespace engine::di::detail {

inline constexpr std::size_t kAnyTarget = std::numeric_limits<std::size_t>::max();

// The lifecycle interfaces one object implements, found once when it enters the container.
struct Lifecycle {
    IInitializable* init = nullptr;
    ITickable* tick = nullptr;
    ILateTickable* lateTick = nullptr;
    IDisposable* dispose = nullptr;
    ILateDisposable* lateDispose = nullptr;
};

template <class U>
inline constexpr bool kHasLifecycle =
    std::is_base_of_v<IInitializable, U> || std::is_base_of_v<ITickable, U> || std::is_base_of_v<ILateTickable, U> ||
    std::is_base_of_v<IDisposable, U> || std::is_base_of_v<ILateDisposable, U>;

// dynamic_cast also finds the interfaces of an object handed over through one of its bases.
template <class U>
Lifecycle LifecycleOf(U* object) {
    Lifecycle l;
    if constexpr (std::is_polymorphic_v<U>) {
        auto* p = const_cast<std::remove_cv_t<U>*>(object);
        l.init = dynamic_cast<IInitializable*>(p);
        l.tick = dynamic_cast<ITickable*>(p);
        l.lateTick = dynamic_cast<ILateTickable*>(p);
        l.dispose = dynamic_cast<IDisposable*>(p);
        l.lateDispose = dynamic_cast<ILateDisposable*>(p);
    }
    return l;
}

using Deleter = void (*)(void*);

template <class U>
void DeleteAs(void* p) {
    delete static_cast<U*>(p);
}

// One object held by a container, owned (freed at the container's destruction) or borrowed.
struct Entry {
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        if (deleter) deleter(object);
    }

    void* object = nullptr;  // points to the concrete type
    Deleter deleter = nullptr;
    std::string_view typeName;
    Lifecycle lifecycle;
    std::size_t order = 0;  // binding order of the statement that made it
    std::size_t seq = 0;    // creation order
    bool initialized = false;
};

template <class U>
std::unique_ptr<Entry> Own(std::unique_ptr<U> object) {
    auto e = std::make_unique<Entry>();
    e->lifecycle = LifecycleOf(object.get());
    e->typeName = util::TypeName<U>();
    e->object = object.release();
    e->deleter = &DeleteAs<U>;
    return e;
}

template <class U>
std::unique_ptr<Entry> Borrow(U& object) {
    auto e = std::make_unique<Entry>();
    e->lifecycle = LifecycleOf(&object);
    e->typeName = util::TypeName<U>();
    e->object = const_cast<std::remove_cv_t<U>*>(&object);
    return e;
}

enum class Source { None, New, Instance, Method, Resolve, SubContainer };

// What one Bind statement makes; every contract of the statement shares it, hence one instance.
struct Provider {
    std::size_t order = 0;
    Source source = Source::None;
    bool single = true;
    bool eager = false;
    bool lifecycleKnown = false;  // the concrete type implements a lifecycle interface
    std::string_view name;        // concrete type, else the first contract
    std::function<std::unique_ptr<Entry>(Container&)> make;  // New, Method, SubContainer
    std::function<void*(Container&)> resolve;                // Resolve: the aliased object
    Entry* instance = nullptr;                               // the single object, once made
};

// One contract (type and id, maybe a target condition) under which a provider can be resolved.
struct Binding {
    std::size_t contract = 0;
    std::string_view contractName;
    std::string id;
    std::size_t whenInto = kAnyTarget;
    std::string_view whenIntoName;
    void* (*cast)(void*) = nullptr;  // concrete object -> contract pointer
    Provider* provider = nullptr;
};

template <class C, class U>
void* Upcast(void* p) {
    return static_cast<void*>(static_cast<C*>(static_cast<U*>(p)));
}

// Who is asking: the type whose dependencies are being resolved (for WhenInjectedInto).
struct Target {
    std::size_t type = kAnyTarget;
    std::string_view name;
};

struct Request {
    std::size_t contract;
    std::string_view contractName;
    std::string_view id;
    Target target;
};

}  // namespace engine::di::detail
