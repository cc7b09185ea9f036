/*
 * Reads vectors and rotations from data fields, choosing the rotation's form by whether the field
 * is an object.
 */
#include "engine/scene/math_fields.h"

namespace engine::scene {

void FromField(const data::Field& field, Vec3& v) {
    const auto xyz = field.Elements(3, "[x, y, z]");
    v = {xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat()};
}

void FromField(const data::Field& field, Quat& q) {
    if (field.IsObject()) {
        field.RejectUnknown({"x", "y", "z", "w"});
        const Quat raw{field.Get<float>("x"), field.Get<float>("y"), field.Get<float>("z"), field.Get<float>("w")};
        // Inverse and the rotation of vectors assume unit length, which hand-written numbers
        // rarely have exactly.
        q = raw.Normalized();
        return;
    }
    Vec3 euler;
    FromField(field, euler);
    q = Quat::Euler(euler);
}

}  // namespace engine::scene
