/*
 * Rounds by hand from the floor and the fraction above it, once NaN and out-of-range values, whose
 * cast would be undefined, are out of the way.
 */
#include "game/economy/currency_rounding.h"

#include <cmath>
#include <limits>

namespace game::economy {

std::int32_t RoundToCurrency(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    // Explicit rather than std::nearbyint, which follows whatever rounding mode is current.
    double whole = std::floor(value);
    const double fraction = value - whole;
    // 2.5 stays at 2, 3.5 goes to 4, and -2.5, whose floor is the odd -3, goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int32_t>(whole);
}

}  // namespace game::economy
