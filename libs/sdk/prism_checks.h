#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "libs/sdk/prism_document.h"
#include "libs/sdk/user_props_storage.h"

namespace orvane_sdk {

// What segments and event checks are tested against: every device property, then every user
// property (a user property replaces a device property of the same name), and the event counters.
// A property may be present with no value (a device property not collected, a null user property):
// it is "set", but no typed test fits it.
struct PlayerFacts {
    std::unordered_map<std::string, std::optional<nlohmann::ordered_json>> properties;
    EventCounterMap counters;
};

// The comparisons shared by segments and event checks. No values, or an operator they do not
// know, answer false.
//   numeric: "<" "<=" ">" ">=" against the first value; "=" any equal; "!=" none equal
//   string (case-insensitive): "=" "!=" as above; "contains" / "not_contains" any / none as a substring
//   version (major.minor.patch, compared as integers): as numeric
bool TestNumeric(float propValue, std::string_view condition, std::span<const float> values);
bool TestString(std::string_view propValue, std::string_view condition, std::span<const std::string> values);
bool TestVersion(std::string_view propValue, std::string_view condition, std::span<const std::string> values);

// The first run of one to three dot-separated digit groups, the missing places 0 ("v1.10-beta" ->
// 1.10.0; no digits -> 0.0.0). A group too long for 64 bits saturates. One pass, no backtracking.
std::array<std::uint64_t, 3> ParseVersion(std::string_view text);

bool SegmentFits(const SegmentRecord& segment, const PlayerFacts& facts);
bool PerformedEventFits(const PerformedEventRecord& check, const PlayerFacts& facts);
// Every segment and every event check fits; empty lists fit.
bool RequirementsFit(const Requirements& requirements, const PlayerFacts& facts);

}  // namespace orvane_sdk
