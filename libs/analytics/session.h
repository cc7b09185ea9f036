#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/loop/clock.h"
#include "engine/storage/preferences.h"
#include "libs/analytics/civil_date.h"

namespace quillfern::analytics {

class Analytics;

// The app's session number and the player's retention day, fixed for the life of the process.
// Dates are local: the cohort instant is stored in UTC milliseconds and read back as a local date,
// so the retention day counts the player's own calendar days.
class Session {
public:
    static constexpr std::string_view StoragePrefix = "@QF_ANALYTICS";
    static constexpr std::string_view kSessionNumber = "SESSION_NUMBER";
    static constexpr std::string_view kCohortDate = "COHORT_DATE";

    Session(engine::storage::IPreferences& preferences, const engine::loop::IWallClock& clock)
        : _preferences(preferences), _clock(clock) {}

    // StoragePrefix + "/" + key.
    static std::string Key(std::string_view key);

    // Once per process: numbers the session, tracks session_first (first session only, with the
    // cohort fields) and session_started through the hub, and stores the new number.
    void Initialize(Analytics& hub);
    int GetSessionNumber() const { return _sessionNumber; }
    int GetRetentionDay() const { return _retentionDay; }
    static int GetIso8601WeekOfYear(const CivilDate& date) { return Iso8601WeekOfYear(date); }

    // The local calendar date of a Unix-millisecond instant.
    static CivilDate LocalDate(std::int64_t unixMs);

private:
    engine::storage::IPreferences& _preferences;
    const engine::loop::IWallClock& _clock;
    int _sessionNumber = 0;
    int _retentionDay = 0;
};

}  // namespace quillfern::analytics
