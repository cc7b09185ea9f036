#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace engine::random {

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
};

class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed = std::random_device{}());
    void Seed(std::uint64_t seed);
    std::uint64_t CurrentSeed() const { return _seed; }
    float Range(float min, float max) override;
    int Range(int min, int maxExclusive) override;

private:
    std::uint64_t _seed;
    std::mt19937_64 _engine;
};

// A test fake: hands out the scripted values in order, and counts draws. Running dry is a test bug.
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
