/*
 * Names the tutorials whose steps are configured, shown and saved separately.
 */
#pragma once
#include <cstdint>

namespace game::ui {

enum class TutorialType : std::int32_t {
    Spin = 0,
    Update = 1,
    NewCharacter = 2,
    TierUp = 3,
};

}  // namespace game::ui
