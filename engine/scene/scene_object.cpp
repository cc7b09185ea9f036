/*
 * Keeps each object's active state in step with its ancestors and wakes, registers or unregisters
 * components as that state changes. SetActive, Suspend and Resume only change a flag and then call
 * RefreshActive, which updates the subtree before it runs any hook. Awake is called from here,
 * once per component, while World::Register and Unregister handle the enabled side. Hooks may
 * destroy or toggle anything, so the code checks liveness and flags again after them.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/hook_call.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine::scene {

SceneObject::SceneObject(Key, World& world, Scene& scene, std::string name)
    : _world(world), _scene(&scene), _name(std::move(name)) {
    ++_world._objectCount;
}

// Hooks have run by now (DestroyImmediate); children go first, then the components, newest first.
SceneObject::~SceneObject() {
    _transform._children.clear();
    while (!_components.empty()) _components.pop_back();
    --_world._objectCount;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    // Walks upwards and prepends: "Button", then "Panel/Button", then "Root/Panel/Button".
    for (const scene::Transform* t = _transform.Parent(); t; t = t->Parent()) {
        path = t->GameObject().Name() + "/" + path;
    }
    return path;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void SceneObject::Suspend() {
    // _activeSelf is left alone, so an object switched off during construction stays off after
    // Resume.
    _suspended = true;
    RefreshActive();
}

void SceneObject::Resume() {
    if (!_suspended) return;
    _suspended = false;
    RefreshActive();
}

SceneObject& SceneObject::CreateChild(std::string name) { return _world.CreateObject(std::move(name), _transform); }

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, std::size_t typeId,
                                        std::uint8_t phases) {
    // The component is held by pointer, so this reference survives the move into _components and
    // any later growth of that vector.
    Component& c = *component;
    c._owner = this;
    c._typeId = typeId;
    c._phases = phases;
    _components.push_back(std::move(component));
    // On an inactive object nothing runs now; RefreshActive calls Awake when the object first
    // becomes active.
    if (_activeInHierarchy) {
        Ref<Component> alive(c);
        // Set before the call, so a hook that toggles the object cannot cause a second Awake.
        c._awake = true;
        detail::CallHook(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed or disabled the component or deactivated the object; in each
        // case it must not be registered.
        if (alive && c._enabled && _activeInHierarchy) _world.Register(c);
    }
    return c;
}

void SceneObject::CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    // All three must hold: under an active parent, a child with _activeSelf false gives false, and
    // so do all its descendants.
    bool now = parentActive && _activeSelf && !_suspended;
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        changed.push_back(this);
    }
    for (auto& child : _transform._children) child->CollectActiveChanges(now, changed);
}

// Flags first, hooks second: an Awake that looks at its children sees them already active.
void SceneObject::RefreshActive() {
    const scene::Transform* parent = _transform.Parent();
    // A root has no parent to hold it back, so only its own flags count.
    bool parentActive = parent ? parent->GameObject()._activeInHierarchy : true;
    std::vector<SceneObject*> changed;
    CollectActiveChanges(parentActive, changed);
    if (changed.empty()) return;

    // A hook can free objects later in the list, so they are held as Refs and not as bare
    // pointers.
    std::vector<Ref<SceneObject>> alive(changed.begin(), changed.end());
    for (auto& ref : alive) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        // Read when the object's turn comes, because an earlier hook may have flipped it since the
        // list was made.
        const bool active = o->_activeInHierarchy;
        // The size is read again on each pass, as a hook may add components.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // A component waiting for destruction is not woken, but it is still unregistered when
            // its object goes inactive.
            if (c._destroyQueued && active) continue;
            if (active) {
                Ref<Component> comp(c);
                if (!c._awake) {
                    c._awake = true;
                    detail::CallHook(c, "Awake", [&] { c.Awake(); });
                    if (!comp || !ref) break;
                }
                if (c._enabled && o->_activeInHierarchy) _world.Register(c);
            } else {
                _world.Unregister(c);
            }
            // Checked before the next line touches o, which the hook may have freed.
            if (!ref) break;
            if (o->_activeInHierarchy != active) break;  // a hook flipped it back; that call ran the rest
        }
    }
}

void SceneObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _transform._children) child->SetSceneRecursive(scene);
}

// --- Component members that need the owner ---

Component::~Component() = default;

scene::Transform& Component::Transform() const { return _owner->Transform(); }

World& Component::GetWorld() const { return _owner->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake or on an inactive object the flag alone is enough: it is read when the object
    // becomes active.
    if (!_owner || !_owner->_activeInHierarchy || !_awake) return;
    // Enabling a component already queued for destruction takes the Unregister branch, so it does
    // not come back.
    if (enabled && !_destroyQueued) _owner->_world.Register(*this);
    else _owner->_world.Unregister(*this);
}

void Destroy(SceneObject& object) { object.GetWorld().Destroy(object); }
void Destroy(Component& component) { component.GetWorld().Destroy(component); }
void DestroyImmediate(SceneObject& object) { object.GetWorld().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { component.GetWorld().DestroyImmediate(component); }

}  // namespace engine::scene
