#pragma once
#include <cstdint>

namespace UI::Tutorials {

enum class TutorialType : std::int32_t {
    Spin = 0,
    Update = 1,
    NewCharacter = 2,
    TierUp = 3,
};

}  // namespace UI::Tutorials
