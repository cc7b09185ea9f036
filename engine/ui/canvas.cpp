#include "engine/ui/canvas.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/ui_json.h"

namespace engine::ui {

void Canvas::FromJson(scene::FieldReader& f) {
    std::string m;
    if (f.Read("mode", m)) {
        if (m == "Screen") mode = CanvasMode::Screen;
        else if (m == "World") mode = CanvasMode::World;
        else f.Fail("mode", "expected Screen or World");
    }
    f.Read("sortingOrder", sortingOrder);
    f.Read("overrideSorting", overrideSorting);
    f.Read("worldSize", worldSize);
}

}  // namespace engine::ui
