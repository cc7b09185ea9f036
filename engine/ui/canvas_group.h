#pragma once
#include "engine/scene/component.h"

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

// The component: one group's own values (the interface pass combines them down the tree).
class CanvasGroup : public scene::Component {
public:
    CanvasGroupState state;

    float Alpha() const { return state.alpha; }
    void SetAlpha(float alpha) { state.alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return state.interactable; }
    void SetInteractable(bool value) { state.interactable = value; }
    bool BlocksPointer() const { return state.blocksPointer; }
    void SetBlocksPointer(bool value) { state.blocksPointer = value; }

    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::ui
