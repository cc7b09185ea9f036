#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/scene/ref.h"

namespace engine::scene {

class SceneObject;
class Transform;
class World;
class FieldReader;

// The per-frame calls a component takes part in. Only components that override a hook are put
// on that phase's list, so a view without Update costs nothing per frame.
enum PhaseBits : std::uint8_t {
    kPhaseNone = 0,
    kPhaseStart = 1 << 0,
    kPhaseFixedUpdate = 1 << 1,
    kPhaseUpdate = 1 << 2,
    kPhaseLateUpdate = 1 << 3,
};

// A behaviour attached to a scene object. Hooks, as the scene system calls them:
//   Awake        once, when the object is first active in the hierarchy (after injection)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first per-frame call
//   FixedUpdate / Update / LateUpdate   every frame while active and enabled
//   OnDisable    each time it stops being active and enabled (also before destruction)
//   OnDestroy    once, when destroyed, if it was ever awake
// Inside a component, Transform() names the accessor: spell the type scene::Transform (or auto).
class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& GameObject() const { return *_owner; }
    SceneObject& Owner() const { return *_owner; }
    scene::Transform& Transform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }
    bool IsAwake() const { return _awake; }
    bool IsStarted() const { return _started; }
    // The dense type id it was added under (util::TypeId of its concrete type).
    std::size_t ComponentTypeId() const { return _typeId; }
    bool IsDestroyQueued() const { return _destroyQueued; }

    // Shortcuts to the owner's look-ups (defined in scene_object.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate(float) {}
    virtual void Update(float) {}
    virtual void LateUpdate(float) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The designer-set fields of a template or scene file. Every field present must be read:
    // a key nobody reads is reported as an unknown field.
    virtual void FromJson(FieldReader&) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _owner = nullptr;
    std::size_t _typeId = 0;
    std::uint8_t _phases = kPhaseNone;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran without a matching OnDisable
    bool _startQueued = false;
    bool _destroyQueued = false;
    std::int32_t _slots[3] = {-1, -1, -1};  // index in the world's fixed/update/late lists
};

namespace detail {

// A hook counts as overridden when &T::Hook no longer names Component's own. A hook that T
// re-declares non-public is inaccessible here, which also means T overrides it.
template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; }) return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)(float)>;
    else return true;
}
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
    else return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>;
    else return true;
}

}  // namespace detail

template <class T>
constexpr std::uint8_t PhasesOf() {
    std::uint8_t m = kPhaseNone;
    if (detail::OverridesStart<T>()) m |= kPhaseStart;
    if (detail::OverridesFixedUpdate<T>()) m |= kPhaseFixedUpdate;
    if (detail::OverridesUpdate<T>()) m |= kPhaseUpdate;
    if (detail::OverridesLateUpdate<T>()) m |= kPhaseLateUpdate;
    return m;
}

// dynamic_cast<T*> of a component, remembered per concrete type. Finding components every frame
// (the interface pass, the renderer, GetComponent) was mostly the runtime walking type trees, and
// the answer depends only on the component's concrete type, which its type id names: once a type
// is known not to be a T, the answer is null at once; once it is known to be one, a component
// base converts with a static_cast (other interfaces still take the dynamic_cast).
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    // By concrete type id: 0 not asked yet, 1 a T, -1 not a T. Per thread, so never shared.
    thread_local std::vector<std::int8_t> known;
    const std::size_t id = component->ComponentTypeId();
    if (id >= known.size()) known.resize(id + 1, 0);
    const std::int8_t state = known[id];
    if (state < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (state > 0) return static_cast<T*>(component);
    }
    T* cast = dynamic_cast<T*>(component);
    known[id] = cast ? 1 : -1;
    return cast;
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine::scene
