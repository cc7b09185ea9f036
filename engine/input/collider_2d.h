#pragma once
#include <optional>

#include "engine/data/enum_names.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace engine::input {

enum class ColliderShape { Circle, Box };

// A flat shape on a world object that pointers and rays can hit (a unit, a preview slot). It
// stands in the plane through its object that faces the ray, so it is hit as it is seen.
class Collider2D : public scene::Component {
public:
    ColliderShape shape = ColliderShape::Box;
    float radius = 0.5f;
    ui::Vec2 size{1, 1};
    ui::Vec2 offset{0, 0};  // world units along the view's right and up
    int layer = 0;

    // Distance along the ray to the shape, when the ray meets it.
    std::optional<float> Raycast(const render::Ray& ray) const;
    void FromJson(scene::FieldReader& fields) override;
};

struct RaycastHit {
    Collider2D* collider = nullptr;
    float distance = 0;
};

}  // namespace engine::input

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<input::ColliderShape> {
    static constexpr std::string_view kTypeName = "ColliderShape";
    static constexpr EnumEntry<input::ColliderShape> kEntries[] = {
        {input::ColliderShape::Circle, "Circle"},
        {input::ColliderShape::Box, "Box"},
    };
    static std::span<const EnumEntry<input::ColliderShape>> Entries() { return kEntries; }
};

}  // namespace engine::data
