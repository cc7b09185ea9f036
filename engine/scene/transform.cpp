/*
 * Computes world placement from local values and moves objects between owning lists. World getters
 * recurse up the parent chain and nothing is cached, so a change to a parent shows at once in its
 * descendants. The setters convert a world value to a local one through the current parent, which
 * is why SetParent reads the old world values before relinking and writes them back afterwards.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine::scene {

Transform::~Transform() = default;

Vec3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const Vec3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quat& world) {
    // World rotation is parent * local, so local is the parent's inverse times world. Normalizing
    // keeps rounding errors from building up over repeated sets.
    _localRotation = _parent ? (_parent->Rotation().Inverse() * world).Normalized() : world;
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::LossyScale() const { return _parent ? Scale(_parent->LossyScale(), _localScale) : _localScale; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = _localRotation * Scale(_localScale, local) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: parents first, then position, rotation and scale. With
// no parent or rotation, position x 1 and scale 2, TransformPoint takes x 3 to 7, and this takes 7
// back to (7 - 1) / 2 = 3. An axis with zero scale cannot be inverted and gives 0.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::vector<std::unique_ptr<SceneObject>>& Transform::OwnerList() const {
    return _parent ? _parent->_children : _owner._scene->_roots;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Same parent: sibling order and local values stay untouched.
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("Cannot parent '" + _owner.Path() + "' under itself or its descendant '" +
                                    parent->GameObject().Path() + "'");
    }
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    // OwnerList depends on _parent, so the old list has to be fetched before _parent changes.
    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &_owner; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    _parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(self));
        Scene& target = *parent->_owner._scene;
        if (&target != _owner._scene) _owner.SetSceneRecursive(target);
    } else {
        _owner._scene->_roots.push_back(std::move(self));
    }

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
        // World scale 2 under a parent of scale 4 becomes local scale 0.5; a zero parent scale
        // gives 0.
        _localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    // The new parent may differ in active state, so this is refreshed last, once links and
    // placement are final.
    _owner.RefreshActive();
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw std::out_of_range("Child index " + std::to_string(index) + " out of range for '" + _owner.Path() + "'");
    }
    return _children[index]->_transform;
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& list = OwnerList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &_owner) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& list = OwnerList();
    std::size_t current = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap around.
    index = std::min(index, list.size() - 1);
    if (index == current) return;
    std::unique_ptr<SceneObject> self = std::move(list[current]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
    // The index is the final position, after the removal: moving A to 2 in [A, B, C, D] leaves [B,
    // C, D], then gives [B, C, A, D].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(OwnerList().size() - 1); }

// Goes down one name at a time and takes the first child that matches, without trying a later
// sibling of the same name if the rest of the path fails. Empty parts and "." are skipped, so
// "Panel//ExitButton" equals "Panel/ExitButton" and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (const auto& c : t->_children) {
            if (c->Name() == part) {
                next = &c->_transform;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine::scene
