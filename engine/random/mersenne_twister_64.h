#pragma once
#include <cstdint>

namespace engine::random {

// The 64-bit Mersenne Twister, word for word the sequence std::mt19937_64 produces (the standard
// fixes it; a test compares the two). Ours because libstdc++'s twist branches on the low bit of
// every state word: built for plain x86-64 that branch is a coin toss, and a draw cost about 7 ns
// instead of under 2.
class MersenneTwister64 {
public:
    using result_type = std::uint64_t;
    static constexpr std::uint64_t kDefaultSeed = 5489;

    explicit MersenneTwister64(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        _state[0] = seed;
        for (int i = 1; i < kWords; ++i)
            _state[i] = 6364136223846793005ULL * (_state[i - 1] ^ (_state[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
        _next = kWords;
    }

    std::uint64_t operator()() {
        if (_next >= kWords) Twist();
        std::uint64_t z = _state[_next++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        z ^= z >> 43;
        return z;
    }

    static constexpr std::uint64_t min() { return 0; }
    static constexpr std::uint64_t max() { return ~std::uint64_t{0}; }

private:
    static constexpr int kWords = 312;
    static constexpr int kShift = 156;

    void Twist() {
        constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
        constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
        constexpr std::uint64_t kLower = ~kUpper;
        // The matrix is added when the low bit is set: a mask, not a branch.
        auto step = [this](int k, int next, int far) {
            const std::uint64_t y = (_state[k] & kUpper) | (_state[next] & kLower);
            _state[k] = _state[far] ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
        };
        int k = 0;
        for (; k < kWords - kShift; ++k) step(k, k + 1, k + kShift);
        for (; k < kWords - 1; ++k) step(k, k + 1, k + kShift - kWords);
        step(kWords - 1, 0, kShift - 1);
        _next = 0;
    }

    std::uint64_t _state[kWords];
    int _next = kWords;
};

}  // namespace engine::random
