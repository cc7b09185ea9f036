#pragma once
#include <cstdint>
#include <string>

namespace quillfern::analytics {

// A calendar date of the proleptic Gregorian calendar, with the arithmetic the session needs.
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    bool operator==(const CivilDate&) const = default;

    // Days since 1970-01-01 (negative before it).
    std::int64_t DaysSinceEpoch() const;
    static CivilDate FromDaysSinceEpoch(std::int64_t days);
    // 1 (Monday) to 7 (Sunday).
    int IsoWeekday() const;
    // 1-366.
    int DayOfYear() const;
    // "yyyy-MM-dd".
    std::string ToText() const;
};

// The ISO-8601 week: weeks start on Monday and week 1 is the first with at least four days of
// the year (the week holding the year's first Thursday), so late December can be week 1 and
// early January week 52 or 53.
int Iso8601WeekOfYear(const CivilDate& date);

}  // namespace quillfern::analytics
