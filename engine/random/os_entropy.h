#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

// Bytes from the operating system's entropy pool, for identifiers that must differ between
// installations (never for game draws, which come from the seeded generator).
namespace engine::random {

// Throws std::runtime_error when the system gives no entropy.
void FillFromOsEntropy(std::span<std::uint8_t> out);

// The 16 bytes as the standard 36-character hyphenated lower-case text, in order.
std::string GuidText(const std::array<std::uint8_t, 16>& bytes);

// 16 bytes of OS entropy as GUID text.
std::string NewOsEntropyGuid();

}  // namespace engine::random
