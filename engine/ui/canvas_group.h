#pragma once

namespace engine::ui {

// Group transparency and input switches for a widget and everything under it. Nested groups
// multiply their alpha and AND their flags, unless a group ignores its parents.
struct CanvasGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;

    bool operator==(const CanvasGroupState&) const = default;
};

// The effect of a child group under the accumulated effect of its parents.
constexpr CanvasGroupState Combine(const CanvasGroupState& parents, const CanvasGroupState& child) {
    if (child.ignoreParentGroups) return child;
    return {parents.alpha * child.alpha, parents.interactable && child.interactable,
            parents.blocksPointer && child.blocksPointer, false};
}

}  // namespace engine::ui
