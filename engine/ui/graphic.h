#pragma once
#include "engine/animation/animated_look.h"
#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

// Something an interface object shows (an image, a text). Its colour multiplies what it draws;
// as a pointer target it makes its rectangle catch pointers for the widgets on the object and
// its parents. Drawing belongs to the render side's subclasses. A clip's tint multiplies it and
// what is drawn under it, as a pressed button's look does.
class Graphic : public scene::Component, public animation::IAnimatedLook {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color AnimatedColor() const { return {_tint.r, _tint.g, _tint.b, _tint.a}; }
    void SetAnimatedTint(const animation::AnimatedTint& tint) override { _tint = tint; }
    animation::AnimatedTint AnimatedTintValue() const override { return _tint; }
    void SetAnimatedFrame(int) override {}

protected:
    void ReadGraphicFields(scene::FieldReader& fields);

private:
    animation::AnimatedTint _tint;
};

}  // namespace engine::ui
