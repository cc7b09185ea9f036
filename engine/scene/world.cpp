/*
 * Runs the life of scene objects and components: creation, per-frame calls, destruction and moves
 * between scenes. Components that become live are entered in phase lists, which the Run functions
 * walk after draining the pending Starts. Hooks can call back into the world, so phase lists get
 * null holes instead of erasures, destruction queues are moved out before they are walked, and the
 * DestroyImmediate functions recheck a Ref after running hooks.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/loop/main_loop.h"
#include "engine/scene/hook_call.h"

namespace engine::scene {

namespace {
// The position here is also the index into _lists and a component's _slots, and the number the Run
// functions pass to RunPhase: 0 fixed update, 1 update, 2 late update.
constexpr std::uint8_t kListPhase[3] = {kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate};
}

World::World() {
    // Held outside _scenes, so FindScene, Scenes and the choice of a new active scene pass it
    // over.
    _persistentOwner = std::make_unique<Scene>(Scene::Key{}, *this, "DontDestroyOnLoad");
    _persistent = _persistentOwner.get();
    _active = &CreateScene("Untitled");
}

World::~World() {
    // The connected lambdas capture this world, so they are dropped before anything is taken
    // apart.
    _fixed.Reset();
    _update.Reset();
    _late.Reset();
    _endOfFrame.Reset();
    // Tells CloseScene not to make a fresh "Untitled" when the last scene goes; without it the
    // loop below would never end.
    _tearingDown = true;
    while (!_scenes.empty()) CloseScene(*_scenes.back());
    while (!_persistent->_roots.empty()) DestroyImmediate(*_persistent->_roots.back());
}

void World::Connect(loop::MainLoop& loop) {
    _fixed = loop.OnFixedUpdate().Connect([this](float dt) { RunFixedUpdate(dt); });
    _update = loop.OnUpdate().Connect([this](float dt) { RunUpdate(dt); });
    _late = loop.OnLateUpdate().Connect([this](float dt) { RunLateUpdate(dt); });
    _endOfFrame = loop.OnEndOfFrame().Connect([this](float) { FlushDestroyed(); });
}

SceneObject& World::CreateObject(std::string name) { return CreateObject(std::move(name), *_active); }

SceneObject& World::CreateObject(std::string name, Scene& scene) {
    auto object = std::make_unique<SceneObject>(SceneObject::Key{}, *this, scene, std::move(name));
    // The object lives on the heap, so this reference stays good after the pointer moves into the
    // list.
    SceneObject& o = *object;
    scene._roots.push_back(std::move(object));
    o._activeInHierarchy = true;
    return o;
}

SceneObject& World::CreateObject(std::string name, Transform& parent) {
    SceneObject& p = parent.GameObject();
    auto object = std::make_unique<SceneObject>(SceneObject::Key{}, *this, *p._scene, std::move(name));
    SceneObject& o = *object;
    o._transform._parent = &parent;
    parent._children.push_back(std::move(object));
    // Under an inactive parent the new object starts out inactive as well.
    o._activeInHierarchy = p._activeInHierarchy;
    return o;
}

// --- live components and the per-frame lists ---

void World::Register(Component& c) {
    if (c._live) return;
    // The flag, slots and Start entry are all set before OnEnable runs, so a component that
    // disables itself in OnEnable is fully undone by Unregister.
    c._live = true;
    for (int i = 0; i < 3; ++i) {
        if (c._phases & kListPhase[i]) {
            c._slots[i] = static_cast<std::int32_t>(_lists[i].items.size());
            _lists[i].items.push_back(&c);
        }
    }
    // A component that has already started is not queued again when it is re-enabled.
    if ((c._phases & kPhaseStart) && !c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStarts.push_back(&c);
    }
    detail::CallHook(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Unregister(Component& c) {
    if (!c._live) return;
    c._live = false;
    for (int i = 0; i < 3; ++i) {
        if (c._slots[i] < 0) continue;
        PhaseList& list = _lists[i];
        // Leaves a hole instead of erasing: the slots of other components stay right, and a
        // running pass can go on by index.
        list.items[static_cast<std::size_t>(c._slots[i])] = nullptr;
        c._slots[i] = -1;
        ++list.dead;
        Compact(i);
    }
    if (c._startQueued) {
        c._startQueued = false;
        // Nulled, not erased, because RunPendingStarts may be walking this vector by index.
        std::replace(_pendingStarts.begin(), _pendingStarts.end(), &c, static_cast<Component*>(nullptr));
    }
    detail::CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

// Keeps the order components were enabled in: a seeded run must call them in the same order.
void World::Compact(int index) {
    PhaseList& list = _lists[index];
    // During a pass the holes stay, since moving entries would make RunPhase skip or repeat
    // components. Otherwise 24 holes in 100 entries are left alone (96 < 100), 25 trigger a pass,
    // and 64 do so in a list of any length.
    if (list.depth > 0 || list.dead == 0) return;
    // Only worth a pass once holes are a sizeable part of the list.
    if (list.dead * 4 < list.items.size() && list.dead < 64) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        // The slot must follow the entry, or a later Unregister would clear another component's
        // place. [A, null, B, null, C] becomes [A, B, C], with B's slot going from 2 to 1 and C's
        // from 4 to 2.
        c->_slots[index] = static_cast<std::int32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.dead = 0;
}

void World::RunPendingStarts() {
    // Starts may enable further components; they start in this same round.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i];
        if (!c) continue;
        _pendingStarts[i] = nullptr;
        c->_startQueued = false;
        if (c->_started || !c->_live) continue;
        // Set before the call, so a component that turns itself off and on again inside Start is
        // not queued a second time.
        c->_started = true;
        detail::CallHook(*c, "Start", [&] { c->Start(); });
    }
    _pendingStarts.clear();
}

void World::RunPhase(int index, float dt, void (Component::*hook)(float), const char* hookName) {
    PhaseList& list = _lists[index];
    // The length is fixed up front, so components enabled by a hook are appended beyond n and wait
    // for the next pass. Indexing also survives the reallocation such an append may cause.
    const std::size_t n = list.items.size();
    ++list.depth;
    // Lowers the depth on every way out, exceptions included. If passes of one phase nest, only
    // the outermost compacts.
    struct Guard {
        World* w;
        int index;
        ~Guard() {
            if (--w->_lists[index].depth == 0) w->Compact(index);
        }
    } guard{this, index};
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = list.items[i]) detail::CallHook(*c, hookName, [&] { (c->*hook)(dt); });
    }
}

void World::RunFixedUpdate(float dt) {
    RunPendingStarts();
    RunPhase(0, dt, &Component::FixedUpdate, "FixedUpdate");
}

void World::RunUpdate(float dt) {
    RunPendingStarts();
    RunPhase(1, dt, &Component::Update, "Update");
}

void World::RunLateUpdate(float dt) {
    RunPendingStarts();
    RunPhase(2, dt, &Component::LateUpdate, "LateUpdate");
}

// --- destruction ---

void World::Destroy(SceneObject& object) {
    // A repeated request is ignored. The queue holds a Ref, so an object destroyed before the
    // flush is simply skipped there.
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    _destroyObjects.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _destroyComponents.emplace_back(component);
}

void World::FlushDestroyed() {
    // Hooks may queue more; they go in the same flush.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        // Moved into a local because hooks can call Destroy, which would grow the vector being
        // walked; the outer loop picks up what they add.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyImmediate(*c);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) DestroyImmediate(*o);
        }
    }
}

void World::DestroyImmediate(Component& component) {
    SceneObject& owner = component.GameObject();
    // OnDisable or OnDestroy may itself destroy this component or its owner, so neither is touched
    // again unless this Ref still holds.
    Ref<Component> alive(component);
    component._destroyQueued = true;
    Unregister(component);
    if (alive && component._awake) detail::CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    if (!alive) return;
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

// OnDisable for the whole subtree first (as a deactivation would), then OnDestroy bottom-up,
// so a parent's OnDestroy can still reach its children.
void World::DestroyTree(SceneObject& object) {
    for (std::size_t i = 0; i < object._transform._children.size(); ++i) {
        DestroyTree(*object._transform._children[i]);
    }
    // Components go last to first. Marking each one beforehand makes a Destroy call on it from a
    // hook do nothing.
    for (std::size_t i = object._components.size(); i-- > 0;) {
        Component& c = *object._components[i];
        c._destroyQueued = true;
        if (c._awake) detail::CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void World::DestroyImmediate(SceneObject& object) {
    Ref<SceneObject> alive(object);
    object._destroyQueued = true;
    // An inactive object has no deactivation to run, so it goes straight to OnDestroy.
    if (object._activeInHierarchy) {
        object._suspended = true;  // deactivates the subtree: OnDisable everywhere
        object.RefreshActive();
        if (!alive) return;
    }
    DestroyTree(object);
    if (!alive) return;
    FreeObject(object);
}

void World::FreeObject(SceneObject& object) {
    auto& list = object._transform.OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return;
    // Taken out of the owning list before it is freed, so the list no longer contains the object
    // while its destructor runs.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

// --- scenes ---

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(Scene::Key{}, *this, std::move(name)));
    return *_scenes.back();
}

void World::CloseScene(Scene& scene) {
    if (&scene == _persistent) throw std::invalid_argument("The persistent scene cannot be closed");
    scene._loaded = false;
    while (!scene._roots.empty()) DestroyImmediate(*scene._roots.back());
    // The search comes after the hooks have run, as they may have added or closed scenes and
    // shifted positions.
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == _scenes.end()) return;
    // Keeps the scene alive until this function returns, by which time _active no longer points to
    // it.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    // The oldest remaining scene takes over, or a new "Untitled" if none is left; only during
    // teardown does _active stay null.
    if (_active == &scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    if (!_active && !_tearingDown) _active = &CreateScene("Untitled");
}

// Names need not be unique; the scene made first wins.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : _scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) out.push_back(s.get());
    return out;
}

void World::SetActiveScene(Scene& scene) {
    if (&scene == _persistent) throw std::invalid_argument("The persistent scene cannot be the active scene");
    _active = &scene;
}

void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object._transform.Root().GameObject();
    if (root._scene == _persistent) return;
    MoveToScene(root, *_persistent);
}

void World::MoveToScene(SceneObject& object, Scene& scene) {
    if (object._transform.Parent()) {
        throw std::invalid_argument("Only a root object can move to another scene: '" + object.Path() + "'");
    }
    if (object._scene == &scene) return;
    // The old list is reached through object._scene, so it is fetched before SetSceneRecursive
    // changes that for the whole subtree.
    auto& from = object._scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    scene._roots.push_back(std::move(owned));
    object.SetSceneRecursive(scene);
}

}  // namespace engine::scene
