/*
 * Converts calendar dates to a day count from 1970-01-01 and back, and derives weekday, day of
 * year and ISO week from that count. Years are counted from March, which puts the leap day last,
 * and 400-year blocks of 146097 days repeat exactly.
 */
#include "libs/analytics/civil_date.h"

#include <fmt/core.h>

namespace quillfern::analytics {

// Howard Hinnant's days-from-civil: exact for every date, without the C library's time zone.
std::int64_t CivilDate::DaysSinceEpoch() const {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Taking off 399 makes the truncating division round down for negative years, so yoe stays
    // within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 - 719468
    // gives 0.
    return era * 146097 + doe - 719468;
}

CivilDate CivilDate::FromDaysSinceEpoch(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

int CivilDate::IsoWeekday() const {
    // 1970-01-01 was a Thursday (4).
    const std::int64_t days = DaysSinceEpoch();
    // The second remainder keeps days before 1970 in range: day -4 gives -1, then 6, a Sunday.
    const std::int64_t fromMonday = ((days + 3) % 7 + 7) % 7;
    return static_cast<int>(fromMonday) + 1;
}

int CivilDate::DayOfYear() const {
    return static_cast<int>(DaysSinceEpoch() - CivilDate{year, 1, 1}.DaysSinceEpoch()) + 1;
}

std::string CivilDate::ToText() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

int Iso8601WeekOfYear(const CivilDate& date) {
    // The week belongs to the year of its Thursday.
    const std::int64_t thursday = date.DaysSinceEpoch() - (date.IsoWeekday() - 1) + 3;
    const CivilDate t = CivilDate::FromDaysSinceEpoch(thursday);
    // 2021-01-01 is a Friday; its Thursday is 2020-12-31, day 366, so the week is 365 / 7 + 1 =
    // 53.
    return (t.DayOfYear() - 1) / 7 + 1;
}

}  // namespace quillfern::analytics
