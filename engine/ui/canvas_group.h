#pragma once
#include "engine/animation/animated_look.h"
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

// The component: one group's own values (the interface pass combines them down the tree). A
// clip's alpha multiplies the group's (its colour channels do not apply to a group).
class CanvasGroup : public scene::Component, public animation::IAnimatedLook {
public:
    CanvasGroupState state;

    // The group's values with the clip's alpha on top: what the interface pass combines.
    CanvasGroupState Shown() const {
        CanvasGroupState s = state;
        s.alpha *= _tint.a;
        return s;
    }
    void SetAnimatedTint(const animation::AnimatedTint& tint) override { _tint = tint; }
    animation::AnimatedTint AnimatedTintValue() const override { return _tint; }
    void SetAnimatedFrame(int) override {}

    float Alpha() const { return state.alpha; }
    void SetAlpha(float alpha) { state.alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return state.interactable; }
    void SetInteractable(bool value) { state.interactable = value; }
    bool BlocksPointer() const { return state.blocksPointer; }
    void SetBlocksPointer(bool value) { state.blocksPointer = value; }

    void FromJson(scene::FieldReader& fields) override;

private:
    animation::AnimatedTint _tint;
};

}  // namespace engine::ui
