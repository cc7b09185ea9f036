#include "engine/input/collider_2d.h"

#include <cmath>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::input {

std::optional<float> Collider2D::Raycast(const render::Ray& ray) const {
    using scene::Vec3;
    Vec3 normal = -ray.direction;
    // The plane's axes: up as close to the world's up as the plane allows, right across it.
    Vec3 up{0, 1, 0};
    up = up - normal * scene::Dot(up, normal);
    if (up.Length() < 1e-4f) up = Vec3{0, 0, 1} - normal * normal.z;
    up = up / up.Length();
    Vec3 right = scene::Cross(up, normal);
    Vec3 centre = GameObject().Transform().Position() + right * offset.x + up * offset.y;
    auto t = render::IntersectPlane(ray, centre, normal);
    if (!t) return std::nullopt;
    Vec3 d = ray.At(*t) - centre;
    float u = scene::Dot(d, right), v = scene::Dot(d, up);
    Vec3 s = GameObject().Transform().LossyScale();
    if (shape == ColliderShape::Circle) {
        float r = radius * std::max(std::abs(s.x), std::abs(s.y));
        if (u * u + v * v > r * r) return std::nullopt;
    } else {
        if (std::abs(u) > size.x * 0.5f * std::abs(s.x) || std::abs(v) > size.y * 0.5f * std::abs(s.y)) return std::nullopt;
    }
    return *t;
}

void Collider2D::FromJson(scene::FieldReader& f) {
    f.Read("shape", shape);
    f.Read("radius", radius);
    f.Read("size", size);
    f.Read("offset", offset);
    f.Read("layer", layer);
}

}  // namespace engine::input
