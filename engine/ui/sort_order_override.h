#pragma once
#include "engine/scene/component.h"

namespace engine::ui {

// Lifts an object, with everything under it, above its neighbours while raised: the interface
// draws it (and lets the pointer and the focus reach it) as if it were a canvas of its own,
// `sortingOrder` above the canvas it sits in (a selected card over the grid around it).
class SortOrderOverride : public scene::Component {
public:
    int sortingOrder = 1;  // added to the order of the canvas it sits in

    bool Raised() const { return _raised; }
    void SetRaised(bool value) { _raised = value; }

    // {"sortingOrder": n, "raised": bool}
    void FromJson(scene::FieldReader& fields) override;

private:
    bool _raised = true;
};

}  // namespace engine::ui
