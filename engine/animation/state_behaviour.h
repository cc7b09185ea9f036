#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/util/type_name.h"

namespace engine::data {
class Field;
}

namespace engine::animation {

class Animator;
struct AnimatorStateInfo;

// Code attached to an animator state in the controller file, by its registered type name and
// with its own fields. Every animator gets its own instances, made when it binds its controller,
// so a behaviour may keep per-animator state; Reset() makes them again, fresh.
// Calls, from the animator's step (never from inside SetTrigger, Play and the like):
//   OnStateEnter   the state was entered (a transition into it restarts it, and calls this again)
//   OnStateUpdate  every step while in it, with the state's normalised time, which goes on past
//                  1.0 at the end of the first pass (2.0 at the end of the second, ...)
//   OnStateExit    a transition or Play left it
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // The designer-set fields of the behaviour's "fields" object; when the file writes none, a
    // field that holds nothing (Valid() false) but still names its place. Check them here and
    // fail through the field: the file and pointer are named.
    virtual void FromRecord(const data::Field&) {}

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

// Maps the behaviour type names of controller files to types. The game registers its own
// ("UnitAnimationListener"); the engine registers none. A name taken twice throws.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

    StateBehaviourRegistry() = default;
    StateBehaviourRegistry(const StateBehaviourRegistry&) = delete;
    StateBehaviourRegistry& operator=(const StateBehaviourRegistry&) = delete;

    // Registers T under a name (by default its short type name).
    template <class T>
    void Register(std::string name = {});
    void Register(std::string name, Factory make);

    // Null for a name nobody registered.
    const Factory* Find(std::string_view name) const;
    std::size_t Size() const { return _types.size(); }

private:
    std::map<std::string, Factory, std::less<>> _types;
};

template <class T>
void StateBehaviourRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<StateBehaviour, T>, "Register takes a StateBehaviour type");
    if (name.empty()) name = std::string(util::ShortTypeName<T>());
    Register(std::move(name), [] { return std::unique_ptr<StateBehaviour>(std::make_unique<T>()); });
}

}  // namespace engine::animation
