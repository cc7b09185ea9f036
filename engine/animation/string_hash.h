#pragma once
#include <cstdint>
#include <string_view>

namespace engine::animation {

// The name hash that parameters, states and event handlers are looked up by: FNV-1a, 32 bits,
// over the name's bytes. It never changes between runs or builds, so a caller computes it once
// (even at compile time) and keeps the number.
constexpr std::uint32_t StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace engine::animation
