#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as stored text: the shortest form that reads back as the same value, always with "." and
// independent of the process locale, so a value written on one device reads the same on another.
namespace game::persistence::number_text {

std::string Format(std::int64_t value);
std::string Format(float value);
std::string Format(double value);

// Surrounding blanks are allowed; anything else that is not part of the number fails.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace game::persistence::number_text
