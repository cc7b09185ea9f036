/*
 * Implements the seeded game generator, the scripted test generator and the GUID source.
 * SeededRandom passes its engine to the mapping templates in the header, so each draw advances
 * that engine's state and call order decides the results. GuidSource owns a separate engine.
 */
#include "engine/random/random.h"

#include <cmath>
#include <stdexcept>

namespace engine::random {

SeededRandom::SeededRandom(std::uint64_t seed) : _seed(seed), _engine(seed) {}

void SeededRandom::Seed(std::uint64_t seed) {
    _seed = seed;
    _engine.Seed(seed);
}

float SeededRandom::Range(float min, float max) { return UniformClosed(_engine, min, max); }

float SeededRandom::HalfOpenValue() { return UniformHalfOpen(_engine); }

int SeededRandom::Range(int min, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    // Widened first because the span of two ints can exceed int. Range(-2, 3) has span 5, draws 0
    // to 4 and returns -2 to 2.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(UniformBelow(_engine, span)));
}

float ScriptedRandom::Range(float, float) {
    // Counted before the script is checked, so fallback draws and draws that throw count too.
    ++_floatDraws;
    if (_floats.empty()) {
        if (_hasFallback) return _fallbackFloat;
        throw std::logic_error("ScriptedRandom: no scripted float left");
    }
    float v = _floats.front();
    _floats.pop_front();
    return v;
}

int ScriptedRandom::Range(int, int) {
    ++_intDraws;
    if (_ints.empty()) {
        if (_hasFallback) return _fallbackInt;
        throw std::logic_error("ScriptedRandom: no scripted int left");
    }
    int v = _ints.front();
    _ints.pop_front();
    return v;
}

GuidSource::GuidSource() : _engine(std::random_device{}()) {}
GuidSource::GuidSource(std::uint64_t seed) : _engine(seed) {}

std::string GuidSource::NewGuid() {
    static constexpr char hex[] = "0123456789abcdef";
    std::uint64_t a = _engine(), b = _engine();
    // Version 4, variant 1.
    a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    // Sets the top two bits of byte 8 to 10, so the fourth group starts with 8, 9, a or b.
    b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(a >> (56 - 8 * i));
    for (int i = 0; i < 8; ++i) bytes[8 + i] = static_cast<unsigned char>(b >> (56 - 8 * i));
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 15]);
    }
    return out;
}

}  // namespace engine::random
