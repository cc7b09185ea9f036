#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "engine/random/mersenne_twister_64.h"

namespace engine::random {

// Draws are mapped from the raw 64-bit output by our own code, never by a standard distribution:
// the standard fixes what mt19937_64 produces but leaves every distribution's mapping to the
// library, so one seed would replay differently under another compiler.
//
// An integer below `bound` (bound >= 1): Lemire's multiply-shift. The 128-bit product x * bound
// puts the draw in its high 64 bits; the low 64 bits say where x fell inside its slot, and a draw
// whose low part is below 2^64 mod bound lands in one of the few slots that would otherwise come
// up once more than the others, so it is thrown away and drawn again. Every result is equally
// likely, and the remainder (the only division) is worked out only on the rare low draw.
template <class Generator>
std::uint64_t UniformBelow(Generator& next, std::uint64_t bound) {
    std::uint64_t x = next();
    unsigned __int128 m = static_cast<unsigned __int128>(x) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
        while (low < threshold) {
            x = next();
            m = static_cast<unsigned __int128>(x) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

// Floats in [min, max] come from a grid of 2^24 + 1 points (k = 0 .. 2^24, drawn with UniformBelow,
// so the rejection keeps both ends exactly as likely as any other point): k = 0 is min itself and
// k = 2^24 is max itself. 24 steps of resolution match a float's significand over [0, 1].
inline constexpr std::uint64_t kFloatGridSteps = std::uint64_t{1} << 24;

template <class Generator>
float UniformClosed(Generator& next, float min, float max) {
    if (!(min < max)) return min;
    const std::uint64_t k = UniformBelow(next, kFloatGridSteps + 1);
    if (k == 0) return min;
    if (k == kFloatGridSteps) return max;
    // In double: the span of two floats and k / 2^24 are exact there, and the one rounding to float
    // at the end cannot step outside [min, max].
    const double t = static_cast<double>(k) / static_cast<double>(kFloatGridSteps);
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    const auto f = static_cast<float>(v);
    return f < min ? min : f > max ? max : f;
}

// Floats in [0, 1) from a grid of 2^24 points, k / 2^24 for k = 0 .. 2^24 - 1: 1 itself never
// comes, so a share of 100 % (draw < 1) always holds while 0 % (draw < 0) never does. Every point is
// exactly a float and as likely as any other.
template <class Generator>
float UniformHalfOpen(Generator& next) {
    const std::uint64_t k = UniformBelow(next, kFloatGridSteps);
    return static_cast<float>(static_cast<double>(k) / static_cast<double>(kFloatGridSteps));
}

// The shared pseudo-random generator. Draw order is observable (seeded battles replay exactly),
// so anything that is not game logic (GUIDs, jitter) must use another source.
class IRandom {
public:
    virtual ~IRandom() = default;
    // A float in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
    // An integer in [min, maxExclusive); min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
    // A float in [0, 1].
    virtual float Value() { return Range(0.0f, 1.0f); }
    // A float in [0, 1), for "below this share" rolls. A generator that does not map it itself
    // falls back to the closed draw with 1 moved just below 1.
    virtual float HalfOpenValue() {
        const float v = Value();
        return v < 1.0f ? v : 0.99999994f;
    }
};

// The game's generator: the 64-bit Mersenne Twister (the sequence of std::mt19937_64, which the
// standard fixes) mapped by the functions above, so a seed gives the same draws on every standard
// library.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed = std::random_device{}());
    void Seed(std::uint64_t seed);
    std::uint64_t CurrentSeed() const { return _seed; }
    float Range(float min, float max) override;
    int Range(int min, int maxExclusive) override;
    float HalfOpenValue() override;

private:
    std::uint64_t _seed;
    MersenneTwister64 _engine;
};

// A test fake: hands out the scripted values in order, and counts draws. Running dry is a test bug.
// Half-open draws take from the float script too.
class ScriptedRandom final : public IRandom {
public:
    ScriptedRandom() = default;
    ScriptedRandom& PushFloat(float v) { _floats.push_back(v); return *this; }
    ScriptedRandom& PushInt(int v) { _ints.push_back(v); return *this; }
    // Used when the script is empty; by default an empty script throws.
    void SetFallback(float f, int i) { _hasFallback = true; _fallbackFloat = f; _fallbackInt = i; }
    float Range(float min, float max) override;
    int Range(int min, int maxExclusive) override;
    int FloatDraws() const { return _floatDraws; }
    int IntDraws() const { return _intDraws; }
    int Draws() const { return _floatDraws + _intDraws; }

private:
    std::deque<float> _floats;
    std::deque<int> _ints;
    bool _hasFallback = false;
    float _fallbackFloat = 0;
    int _fallbackInt = 0;
    int _floatDraws = 0;
    int _intDraws = 0;
};

// GUIDs for keys nobody reads (screen stack items, event ids): their own generator so that
// making one never moves the shared game random sequence.
class IGuidSource {
public:
    virtual ~IGuidSource() = default;
    // Standard 36-character hyphenated lower-case form.
    virtual std::string NewGuid() = 0;
};

class GuidSource final : public IGuidSource {
public:
    GuidSource();
    explicit GuidSource(std::uint64_t seed);
    std::string NewGuid() override;

private:
    std::mt19937_64 _engine;
};

}  // namespace engine::random
