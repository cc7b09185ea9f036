#pragma once
#include <stdexcept>

namespace game::slot_machine {

// A draw or a set-up that cannot be made with the symbols at hand (no ability symbol, every
// candidate ignored, a table too short). A spin that meets one is refunded, never left hanging.
class SlotMachineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game::slot_machine
