#pragma once
#include "engine/scene/component.h"

namespace engine::ui {

// Clips everything under its object to the object's rectangle (a scroll view's viewport);
// pointers outside it do not reach the clipped widgets either.
class Mask : public scene::Component {
public:
    void FromJson(scene::FieldReader&) override {}
};

}  // namespace engine::ui
