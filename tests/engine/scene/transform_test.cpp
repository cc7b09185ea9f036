/*
 * Checks how transforms keep sibling order, placement, ancestry and scene membership as the
 * hierarchy changes. Links are changed through the moved object's own transform, and the results
 * are read back from parents, root counts and path lookups, so both ends of a link have to agree.
 * Placement that went through a rotation or a parent is compared approximately because of
 * rounding.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"

using namespace engine::scene;

namespace {

// Walks the children by index, so the names come out in sibling order and a wrong order fails the
// comparison just as a missing child does.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.ChildCount(); ++i) out.push_back(t.GetChild(i).GameObject().Name());
    return out;
}

}  // namespace

TEST(Transform, SiblingOrderFollowsInsertAndSetSiblingIndex) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    root.CreateChild("a");
    root.CreateChild("b");
    SceneObject& c = root.CreateChild("c");
    EXPECT_EQ(ChildNames(root.Transform()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.Transform().GetSiblingIndex(), 2u);

    // Moving to the front shifts the others back by one: a, b, c becomes c, a, b.
    c.Transform().SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(root.Transform()), (std::vector<std::string>{"c", "a", "b"}));
    c.Transform().SetSiblingIndex(99);  // clamped
    EXPECT_EQ(ChildNames(root.Transform()), (std::vector<std::string>{"a", "b", "c"}));
    c.Transform().SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(root.Transform()), (std::vector<std::string>{"a", "c", "b"}));
    c.Transform().SetAsLastSibling();
    EXPECT_EQ(c.Transform().GetSiblingIndex(), 2u);
    EXPECT_EQ(root.Transform().Find("b"), &root.Transform().GetChild(1));
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocalValues) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.Transform().SetLocalPosition({10, 0, 0});
    parent.Transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.Transform().SetLocalScale({2, 2, 2});

    SceneObject& kept = world.CreateObject("Kept");
    kept.Transform().SetLocalPosition({1, 2, 3});
    // Keeping world placement means new local values: the parent's scale of 2 has to be undone by
    // a local scale of 0.5 for the world scale to stay 1.
    kept.Transform().SetParent(&parent.Transform(), true);
    EXPECT_TRUE(Approximately(kept.Transform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(kept.Transform().LossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Approximately(kept.Transform().Rotation(), Quat::Identity()));

    SceneObject& local = world.CreateObject("Local");
    local.Transform().SetLocalPosition({1, 0, 0});
    local.Transform().SetParent(&parent.Transform(), false);
    EXPECT_EQ(local.Transform().LocalPosition(), (Vec3{1, 0, 0}));
    // Rotated 90 degrees about y and scaled 2: local +x lands at world -z, two units away.
    EXPECT_TRUE(Approximately(local.Transform().Position(), {10, 0, -2}));
    EXPECT_TRUE(Approximately(parent.Transform().InverseTransformPoint(local.Transform().Position()), {1, 0, 0}));

    // Back to a root of the scene, world placement kept.
    local.Transform().SetParent(nullptr, true);
    EXPECT_TRUE(Approximately(local.Transform().LocalPosition(), {10, 0, -2}));
    // The two roots are Parent, at index 0, and Local, added back after it; Kept still hangs under
    // Parent.
    EXPECT_EQ(world.ActiveScene().RootCount(), 2u);
    EXPECT_EQ(local.Transform().GetSiblingIndex(), 1u);
}

TEST(Transform, RefusesCycles) {
    World world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = a.CreateChild("B");
    EXPECT_THROW(a.Transform().SetParent(&b.Transform()), std::invalid_argument);
    EXPECT_THROW(a.Transform().SetParent(&a.Transform()), std::invalid_argument);
    // The refused calls must leave the hierarchy untouched, so A is still the root above B.
    EXPECT_EQ(&b.Transform().Root(), &a.Transform());
    EXPECT_EQ(b.Path(), "A/B");
}

TEST(Transform, ReparentingAcrossScenesMovesTheSubtree) {
    World world;
    Scene& other = world.CreateScene("Other");
    SceneObject& host = world.CreateObject("Host", other);
    SceneObject& mover = world.CreateObject("Mover");
    SceneObject& child = mover.CreateChild("Child");
    mover.Transform().SetParent(&host.Transform());
    EXPECT_EQ(&child.GetScene(), &other);
    // Mover was the active scene's only root and Child went along with it, so no root remains
    // there.
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
    EXPECT_EQ(other.Find("Host/Mover/Child"), &child);
}
