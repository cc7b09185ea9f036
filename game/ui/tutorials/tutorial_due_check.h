#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/ui/tutorial_type.h"

namespace game::ui {

// Whether the preferences hold a key; the manager passes its cached store, tests a set.
using TutorialKeyLookup = std::function<bool(std::string_view key)>;

// A step is due once the one before it is finished and it is not: the first step only needs
// itself unfinished, so the hints come one at a time and in order whatever the screens try.
bool IsTutorialPartDue(TutorialType type, std::int32_t step, const TutorialKeyLookup& hasKey);

}  // namespace game::ui
