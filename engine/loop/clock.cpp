/*
 * Reads the system's wall and steady clocks and breaks a Unix time into local date and time.
 */
#include "engine/loop/clock.h"

#include <chrono>

namespace engine::loop {

std::int64_t SystemWallClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime ToLocalTime(std::int64_t unixMs) {
    std::int64_t secs = unixMs / 1000;
    int ms = static_cast<int>(unixMs % 1000);
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms becomes second -1
    // with 999 ms.
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime d;
    // std::tm counts years from 1900 and months from 0.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = ms;
    d.unixMs = unixMs;
    return d;
}

double MonotonicSeconds() {
    using namespace std::chrono;
    // The steady clock's starting point is arbitrary, so only differences between two calls mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine::loop
