#pragma once
#include <nlohmann/json.hpp>

#include "engine/ui/easing.h"
#include "engine/ui/geometry.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

// How widget fields are written in templates: points [x, y]; colours "#rrggbb[aa]" or
// [r, g, b, a] in 0..1; paddings [left, top, right, bottom]; alignments and eases by name.
namespace engine::ui {

void from_json(const nlohmann::json& j, Vec2& v);
void from_json(const nlohmann::json& j, Color& c);
void from_json(const nlohmann::json& j, Padding& p);
void from_json(const nlohmann::json& j, Ease& e);
void from_json(const nlohmann::json& j, HAlign& a);
void from_json(const nlohmann::json& j, VAlign& a);

}  // namespace engine::ui
