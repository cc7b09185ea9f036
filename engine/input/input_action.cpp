#include "engine/input/input_action.h"

#include <array>

namespace engine::input {

std::string_view ActionName(InputAction action) {
    static constexpr std::array<std::string_view, 8> kNames = {"Spin", "Back", "FocusNext", "FocusPrevious",
                                                               "FocusUp", "FocusDown", "FocusLeft", "FocusRight"};
    auto i = static_cast<std::size_t>(action);
    return i < kNames.size() ? kNames[i] : "?";
}

}  // namespace engine::input
