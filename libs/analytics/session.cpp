/*
 * Numbers the app's sessions and works out how many local calendar days lie between the player's
 * first session and today. Initialize adds one to the stored session number, then either stores
 * the current instant as the cohort or reads the stored one back and subtracts two local dates.
 * The number and the day stay in members for the getters, while the hub receives the number as a
 * user property, the cohort fields and the session events.
 */
#include "libs/analytics/session.h"

#include <charconv>
#include <limits>

#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "libs/analytics/analytics.h"
#include "libs/analytics/log_texts.h"

namespace quillfern::analytics {

std::string Session::Key(std::string_view key) {
    std::string k(StoragePrefix);
    k += '/';
    k += key;
    return k;
}

CivilDate Session::LocalDate(std::int64_t unixMs) {
    const engine::loop::LocalDateTime local = engine::loop::ToLocalTime(unixMs);
    return CivilDate{local.year, local.month, local.day};
}

void Session::Initialize(Analytics& hub) {
    const std::string numberKey = Key(kSessionNumber);
    const std::string cohortKey = Key(kCohortDate);
    // The largest stored number still leaves room for the next one.
    const int stored = engine::storage::ReadStoredInt<int>(_preferences, numberKey, 0, 0,
                                                           std::numeric_limits<int>::max() - 1);
    // A stored 0 gives session 1, the value that selects the first-session branch below.
    _sessionNumber = stored + 1;
    hub.SetUserProperty("session_number", _sessionNumber);

    const std::int64_t now = _clock.NowUnixMs();
    const CivilDate today = LocalDate(now);
    if (_sessionNumber == 1) {
        _preferences.SetString(cohortKey, std::to_string(now));
        _retentionDay = 0;
        // One object serves as both the event's parameters and the user properties, so the cohort
        // fields are listed once.
        Value cohort = Value::object();
        cohort["cohort_day"] = today.DayOfYear();
        cohort["cohort_week"] = GetIso8601WeekOfYear(today);
        cohort["cohort_month"] = today.month;
        cohort["cohort_year"] = today.year;
        cohort["cohort_date"] = today.ToText();
        hub.TrackEvent("session", "first", &cohort);
        hub.SetUserPropertiesBulk(cohort);
    } else {
        const std::string text = engine::storage::ReadStoredText(_preferences, cohortKey);
        std::int64_t cohortMs = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cohortMs);
        // The whole text must be the number: for "1700x" the parse succeeds but stops at the x, so
        // end falls short and the text is refused.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            // Nothing to count from: the day stays 0 and the stored text is kept for a person to see.
            if (_preferences.HasKey(cohortKey))
                engine::storage::KeepUnreadable(_preferences, cohortKey, "not a Unix time in milliseconds");
            else
                engine::log::Error(log_texts::kCohortUnreadable, cohortKey);
            _retentionDay = 0;
        } else {
            // Both instants become local dates before the subtraction, so 23:50 to 00:10 the next
            // day counts as 1, and 00:10 to 23:50 of the same day as 0.
            const std::int64_t days = today.DaysSinceEpoch() - LocalDate(cohortMs).DaysSinceEpoch();
            // A clock set back before the cohort counts as day 0, never a negative day.
            _retentionDay = days < 0 ? 0 : days > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                                   : static_cast<int>(days);
        }
    }
    hub.TrackEvent("session", "started");
    // Written last: a run that ends before this line leaves the old number, and the next run takes
    // the same session number again.
    _preferences.SetInt(numberKey, _sessionNumber);
}

}  // namespace quillfern::analytics
