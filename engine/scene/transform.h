#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"

namespace engine::scene {

class SceneObject;
class Scene;
class World;

// Placement of a scene object and its place in the hierarchy. A parent owns its children, in
// order (the order is the drawing order of interface widgets); a root object is owned by its
// scene. World values are derived from the chain of parents on request.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GameObject() const { return _owner; }

    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) { _localPosition = p; }
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& r) { _localRotation = r; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) { _localScale = s; }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    // The accumulated scale, ignoring the skew that rotated non-uniform parents would add.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    Transform* Parent() const { return _parent; }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Moves this object under parent (null: a root of its current scene) as the last child.
    // keepWorld keeps the world placement, otherwise the local values are kept.
    // Throws std::invalid_argument when parent is this object or one of its descendants.
    void SetParent(Transform* parent, bool keepWorld = true);

    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const;
    // Index among the parent's children, or among the scene's roots for a root.
    std::size_t GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by a "/"-separated path of names ("Panel/ExitButton"); null when absent.
    Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class World;

    // The list that owns this object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<SceneObject>>& OwnerList() const;

    SceneObject& _owner;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale = Vec3::One();
};

}  // namespace engine::scene
