/*
 * Supplies the conversions that nlohmann::json finds by argument-dependent lookup, so its get
 * works for these types. Each one throws std::invalid_argument when the shape or name does not
 * fit, and assigns its output only once the whole value has been read, which leaves it unchanged
 * on failure.
 */
#include "engine/ui/ui_json.h"

#include <stdexcept>

namespace engine::ui {

void from_json(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2) throw std::invalid_argument("expected [x, y]");
    v = {j[0].get<float>(), j[1].get<float>()};
}

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        auto parsed = ParseColor(j.get<std::string>());
        if (!parsed) throw std::invalid_argument("not a colour: " + j.get<std::string>());
        c = *parsed;
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw std::invalid_argument("expected \"#rrggbb\" or [r, g, b, a]");
    // Alpha defaults to 1: [0.5, 0, 0] becomes {0.5, 0, 0, 1}.
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void from_json(const nlohmann::json& j, Padding& p) {
    // One number pads all four sides: 4 becomes {4, 4, 4, 4}.
    if (j.is_number()) {
        float v = j.get<float>();
        p = {v, v, v, v};
        return;
    }
    if (!j.is_array() || j.size() != 4) throw std::invalid_argument("expected [left, top, right, bottom]");
    p = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

void from_json(const nlohmann::json& j, Ease& e) {
    // If j is not a string, get throws the library's own type error before any name is looked up.
    auto parsed = ParseEase(j.get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown ease " + j.get<std::string>());
    e = *parsed;
}

void from_json(const nlohmann::json& j, HAlign& a) {
    auto s = j.get<std::string>();
    // Names match exactly, case included: "left" is rejected.
    if (s == "Left") a = HAlign::Left;
    else if (s == "Center") a = HAlign::Center;
    else if (s == "Right") a = HAlign::Right;
    else throw std::invalid_argument("expected Left, Center or Right");
}

void from_json(const nlohmann::json& j, VAlign& a) {
    auto s = j.get<std::string>();
    if (s == "Top") a = VAlign::Top;
    else if (s == "Middle") a = VAlign::Middle;
    else if (s == "Bottom") a = VAlign::Bottom;
    else throw std::invalid_argument("expected Top, Middle or Bottom");
}

}  // namespace engine::ui
