#pragma once
#include <span>

#include "engine/ui/geometry.h"

namespace engine::ui {

enum class FocusMove { Up, Down, Left, Right, Next, Previous };

// Moves a keyboard focus between the buttons on show: arrows go to the nearest button in that
// direction (none there: the focus stays), Tab and Shift+Tab through them in order, wrapping.
// Returns the new index; -1 in, the first sensible one out.
int NextFocus(std::span<const Rect> items, int current, FocusMove move);

}  // namespace engine::ui
