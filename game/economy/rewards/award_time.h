#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::economy {

// A reward's due time as stored: ISO 8601 with the writer's UTC offset,
// "2025-06-01T12:00:00+02:00" (milliseconds as ".250" when there are any). Reading accepts any
// offset or "Z" and yields the instant, so a change of time zone or locale moves nothing.
std::string FormatAwardTime(std::int64_t unixMs);
std::optional<std::int64_t> ParseAwardTime(std::string_view text);

}  // namespace game::economy
