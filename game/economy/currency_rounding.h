#pragma once
#include <cstdint>

namespace game::economy {

// The one conversion of a float amount (damage turned into coins, a scaled reward) into currency:
// to the nearest integer, halves to the even neighbour, saturated at the 32-bit limits; NaN is 0.
std::int32_t RoundToCurrency(double value);

}  // namespace game::economy
