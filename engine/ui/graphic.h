#pragma once
#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

// Something an interface object shows (an image, a text). Its colour multiplies what it draws;
// as a pointer target it makes its rectangle catch pointers for the widgets on the object and
// its parents. Drawing belongs to the render side's subclasses.
class Graphic : public scene::Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

protected:
    void ReadGraphicFields(scene::FieldReader& fields);
};

}  // namespace engine::ui
