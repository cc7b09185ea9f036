#pragma once
#include <string_view>

// Every log text the analytics hub and its modules write. Texts with {} take fmt arguments.
namespace quillfern::analytics::log_texts {

inline constexpr std::string_view kAttributionNotFetched = "Attribution not fetched: {}";
inline constexpr std::string_view kAttribution = "ATTRIBUTION: {}";
inline constexpr std::string_view kAttributionUnreadable =
    "Attribution answer is not a JSON object and is ignored: {}";
inline constexpr std::string_view kAttributionCacheUnreadable =
    "Stored \"{}\" is not a JSON object: it counts as absent";
inline constexpr std::string_view kCohortUnreadable =
    "Stored \"{}\" is not a Unix time in milliseconds: retention day 0";

}  // namespace quillfern::analytics::log_texts
