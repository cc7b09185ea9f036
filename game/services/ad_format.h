/*
 * Defines the ad formats and gives each a fixed text name, usable in constant expressions.
 */
#pragma once
#include <string_view>

namespace game::services {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };

constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
    }
    // Reached only by a number cast to AdFormat that matches no enumerator, such as 3.
    return "Unknown";
}

}  // namespace game::services
