/*
 * Turns template nodes into live objects in fixed steps: Build, ApplyFields, Inject, Resume. Build
 * creates the whole hierarchy first, because a field may refer to an object that comes later in
 * the tree. Between the steps _pending carries each component with its data and the object its
 * paths start from, and the roots stay suspended until Resume.
 */
#include "engine/scene/object_builder.h"

#include <fmt/format.h>

namespace engine::scene {

ObjectBuilder::ObjectBuilder(World& world, const ComponentRegistry& registry) : _world(world), _registry(registry) {}

// Leaving scope before Resume, for instance when ApplyFields throws, destroys everything built so
// far.
ObjectBuilder::~ObjectBuilder() {
    if (!_resumed) Abort();
}

SceneObject& ObjectBuilder::Build(const TemplateNode& node, Transform* parent, Scene& scene) {
    SceneObject& root = parent ? _world.CreateObject(node.name, *parent) : _world.CreateObject(node.name, scene);
    root.Suspend();
    _roots.push_back(&root);
    // With _topScene set there is no base object, and the resolver searches the scene instead.
    BuildNode(node, root, _topScene ? nullptr : &root);
    return root;
}

void ObjectBuilder::BuildNode(const TemplateNode& node, SceneObject& object, SceneObject* base) {
    // A path root becomes the base for its own components and its whole subtree; base is passed by
    // value, so siblings keep theirs.
    if (node.pathRoot) base = &object;
    object.SetActive(node.active);
    Transform& t = object.Transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    for (const auto& c : node.components) {
        Component& component = c.type->Create(object);
        component.SetEnabled(c.enabled);
        _pending.push_back({&component, &c, base});
    }
    for (const auto& child : node.children) BuildNode(child, object.CreateChild(child.name), base);
}

void ObjectBuilder::ApplyFields() {
    for (const Pending& p : _pending) {
        SceneObject* base = p.base;
        Scene* scene = _topScene;
        auto resolver = [base, scene](std::string_view path) -> SceneObject* {
            if (!base) return scene->Find(path);
            if (path.empty() || path == ".") return base;
            Transform* t = base->Transform().Find(path);
            return t ? &t->GameObject() : nullptr;
        };
        FieldReader reader(p.data->fields, p.component->GameObject().Path(), p.data->type->name, resolver);
        try {
            p.component->FromJson(reader);
        } catch (const data::DataError&) {
            // Passed on unchanged to keep its precise pointer; other exceptions below get the
            // pointer of the whole field block.
            throw;
        } catch (const std::exception& e) {
            throw data::DataError(p.data->fields.File(), p.data->fields.Pointer(),
                                  fmt::format("{} (object '{}', component {})", e.what(),
                                              p.component->GameObject().Path(), p.data->type->name));
        }
        auto unread = reader.UnreadKeys();
        // Stops the build at the first unknown key, so a misspelt field is an error even though
        // the component could do without it.
        if (!unread.empty()) reader.Fail(unread.front(), "unknown field");
    }
}

void ObjectBuilder::Inject(di::Container& container) {
    for (const Pending& p : _pending) {
        if (p.data->type->inject) p.data->type->inject(*p.component, container);
    }
}

void ObjectBuilder::Resume() {
    // Set before waking anything, so that an exception from here on does not make the destructor
    // destroy the roots.
    _resumed = true;
    _pending.clear();
    // Waking one root may destroy another, so each is held through a Ref and skipped once it is
    // gone.
    std::vector<Ref<SceneObject>> roots(_roots.begin(), _roots.end());
    for (auto& r : roots) {
        if (SceneObject* o = r.Get()) o->Resume();
    }
}

void ObjectBuilder::Abort() {
    _pending.clear();
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) _world.DestroyImmediate(**it);
    _roots.clear();
    // Keeps the destructor from aborting a second time.
    _resumed = true;
}

namespace {

SceneObject& InstantiateImpl(World& world, const ComponentRegistry& registry, const Template& source,
                             Transform* parent, di::Container* container, const Vec3* position, const Quat* rotation) {
    ObjectBuilder builder(world, registry);
    Scene& scene = parent ? parent->GameObject().GetScene() : world.ActiveScene();
    SceneObject& root = builder.Build(source.Root(), parent, scene);
    // Placed before fields, injection and waking, so component code run by those steps finds the
    // object at its final pose.
    if (position) root.Transform().SetPosition(*position);
    if (rotation) root.Transform().SetRotation(*rotation);
    builder.ApplyFields();
    if (container) builder.Inject(*container);
    builder.Resume();
    return root;
}

}  // namespace

SceneObject& Instantiate(World& world, const ComponentRegistry& registry, const Template& source, Transform* parent,
                         di::Container* container) {
    return InstantiateImpl(world, registry, source, parent, container, nullptr, nullptr);
}

SceneObject& Instantiate(World& world, const ComponentRegistry& registry, const Template& source,
                         const Vec3& position, const Quat& rotation, Transform* parent, di::Container* container) {
    return InstantiateImpl(world, registry, source, parent, container, &position, &rotation);
}

}  // namespace engine::scene
