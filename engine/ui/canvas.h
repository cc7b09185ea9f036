#pragma once
#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

enum class CanvasMode {
    Screen,  // fills the reference canvas
    World,   // centred where its object stands in the world, as the main camera sees it
};

// The root of an interface tree. Canvases draw in sorting order over the world; a canvas nested
// in another with overrideSorting draws by its own order (a selected card above its neighbours).
class Canvas : public scene::Component {
public:
    CanvasMode mode = CanvasMode::Screen;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 worldSize{200, 50};  // canvas units, world mode

    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::ui

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<ui::CanvasMode> {
    static constexpr std::string_view kTypeName = "CanvasMode";
    static constexpr EnumEntry<ui::CanvasMode> kEntries[] = {
        {ui::CanvasMode::Screen, "Screen"},
        {ui::CanvasMode::World, "World"},
    };
    static std::span<const EnumEntry<ui::CanvasMode>> Entries() { return kEntries; }
};

}  // namespace engine::data
