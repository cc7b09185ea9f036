#pragma once
#include <cstdint>
#include <ctime>

namespace engine::loop {

// The wall clock (Unix milliseconds, UTC). Injected so tests and --fast runs use virtual time.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::int64_t NowUnixMs() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    std::int64_t NowUnixMs() const override;
};

// A clock that only moves when told to (tests) or that follows the main loop's virtual time.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(std::int64_t startUnixMs = 1'767'225'600'000) : _now(startUnixMs) {}
    std::int64_t NowUnixMs() const override { return _now; }
    void Set(std::int64_t unixMs) { _now = unixMs; }
    void AdvanceMs(std::int64_t ms) { _now += ms; }

private:
    std::int64_t _now;
};

// A broken-down local date and time.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    std::int64_t unixMs = 0;
    bool operator==(const LocalDateTime&) const = default;
};
LocalDateTime ToLocalTime(std::int64_t unixMs);

// Monotonic real time in seconds, for pacing real frames; never used by game logic.
double MonotonicSeconds();

}  // namespace engine::loop
