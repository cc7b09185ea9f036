/*
 * Tests the session bookkeeping of the analytics hub: launch number, retention day, cohort fields
 * and the calendar arithmetic behind them. A launch is played by building a new hub over storage
 * that outlives it, so whatever one launch stores is what the next one reads. Time comes from a
 * manual clock, but dates depend on the process's time zone, which each session test starts from
 * UTC. The first two tests check the date functions alone, without a hub.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/loop/clock.h"
#include "engine/storage/preferences.h"
#include "libs/analytics/analytics.h"
#include "libs/analytics/civil_date.h"
#include "recording_module.h"

namespace quillfern::analytics {
namespace {

using testing::RecordingModule;

// The local zone decides the dates; each test names its own.
void SetZone(const char* tz) {
    // The 1 overwrites an existing TZ; tzset then makes the C library read the new value.
    setenv("TZ", tz, 1);
    tzset();
}

// An ISO week runs from Monday to Sunday and belongs to the year that holds its Thursday. The
// cases sit mostly around New Year, where that year can differ from the date's own.
TEST(Iso8601Week, TableOfDates) {
    struct Case {
        CivilDate date;
        int week;
    };
    const Case cases[] = {
        {{2024, 12, 31}, 1},   // Tuesday: the week of Thursday 2 January 2025
        {{2021, 1, 3}, 53},    // Sunday: still the last week of 2020
        {{2021, 1, 4}, 1},     // Monday
        {{2020, 12, 31}, 53},  // Thursday of a 53-week year
        {{2025, 1, 1}, 1},
        {{2023, 1, 1}, 52},    // Sunday after a 52-week year
        {{2026, 6, 15}, 25},
        {{2015, 12, 28}, 53},
        {{2016, 1, 3}, 53},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Session::GetIso8601WeekOfYear(c.date), c.week) << c.date.ToText();
    }
}

TEST(CivilDate, RoundTripsAndCountsDays) {
    // Day 0 is 1 January 1970. The list covers a negative count (-1 is 31 December 1969), the turn
    // from February to March (59 is 1 March 1970) and a leap day (11016 is 29 February 2000).
    for (std::int64_t days : {-719468LL, -1LL, 0LL, 59LL, 60LL, 11016LL, 20454LL, 2932896LL}) {
        EXPECT_EQ(CivilDate::FromDaysSinceEpoch(days).DaysSinceEpoch(), days);
    }
    EXPECT_EQ((CivilDate{2024, 12, 31}.DayOfYear()), 366);
    // 31 days of January, 28 of February and 1 make 60; in a leap year 1 March would be day 61.
    EXPECT_EQ((CivilDate{2023, 3, 1}.DayOfYear()), 60);
    EXPECT_EQ((CivilDate{1970, 1, 1}.IsoWeekday()), 4);
    EXPECT_EQ((CivilDate{2024, 12, 31}.IsoWeekday()), 2);
    EXPECT_EQ((CivilDate{2021, 1, 3}.ToText()), "2021-01-03");
}

class SessionTest : public ::testing::Test {
protected:
    // TZ belongs to the whole process, so it is set before and put back after each test; otherwise
    // the zone chosen by one test would shift the dates of the next.
    void SetUp() override { SetZone("UTC0"); }
    void TearDown() override { SetZone("UTC0"); }

    // One launch of the app at `clock`'s time: a fresh hub over the same storage.
    RecordingModule Launch() {
        Analytics hub(prefs, clock);
        RecordingModule module;
        // Registered before Initialize, because Initialize is what sends the session events and
        // properties.
        hub.RegisterAnalyticsModule(module);
        hub.Initialize();
        sessionNumber = hub.GetSession().GetSessionNumber();
        retentionDay = hub.GetSession().GetRetentionDay();
        return module;
    }

    engine::storage::MemoryPreferences prefs;
    // Tuesday 31 December 2024, 22:30 UTC.
    engine::loop::ManualWallClock clock{1'735'684'200'000};
    int sessionNumber = 0;
    int retentionDay = 0;
};

TEST_F(SessionTest, FirstLaunchTracksCohortThenSessionStarted) {
    const RecordingModule first = Launch();
    EXPECT_EQ(sessionNumber, 1);
    EXPECT_EQ(retentionDay, 0);
    ASSERT_EQ(first.EventNames(), (std::vector<std::string>{"session_first", "session_started"}));
    const Value& cohort = first.events[0].parameters;
    // The week is 1 although the year is 2024: cohort_week is the ISO week, which already belongs
    // to 2025, while cohort_year is the calendar year of the date.
    EXPECT_EQ(cohort.dump(),
              R"({"cohort_day":366,"cohort_week":1,"cohort_month":12,"cohort_year":2024,)"
              R"("cohort_date":"2024-12-31","session_number":"1","retention_day":"0"})");
    EXPECT_EQ(first.events[1].parameters.dump(), R"({"session_number":"1","retention_day":"0"})");
    EXPECT_EQ(prefs.GetString("@QF_ANALYTICS/COHORT_DATE"), "1735684200000");
    EXPECT_EQ(prefs.GetInt("@QF_ANALYTICS/SESSION_NUMBER"), 1);

    // The session number as an integer first, then the cohort fields and the two texts, in order.
    ASSERT_EQ(first.properties.size(), 8u);
    EXPECT_EQ(first.properties[0].first, "session_number");
    EXPECT_EQ(first.properties[0].second, 1);
    EXPECT_EQ(first.properties[1].first, "cohort_day");
    EXPECT_EQ(first.properties[5].first, "cohort_date");
    EXPECT_EQ(first.properties[6].first, "session_number");
    EXPECT_EQ(first.properties[6].second, "1");
    EXPECT_EQ(first.properties[7].first, "retention_day");
}

TEST_F(SessionTest, LaunchesOnLaterDaysCountLocalCalendarDays) {
    Launch();
    clock.AdvanceMs(2 * 3600 * 1000);  // 00:30 on 1 January: the next calendar day, 2 hours on
    const RecordingModule second = Launch();
    EXPECT_EQ(sessionNumber, 2);
    EXPECT_EQ(retentionDay, 1);
    ASSERT_EQ(second.EventNames(), (std::vector<std::string>{"session_started"}));
    EXPECT_EQ(second.events[0].parameters.dump(), R"({"session_number":"2","retention_day":"1"})");
    EXPECT_EQ(prefs.GetString("@QF_ANALYTICS/COHORT_DATE"), "1735684200000");  // never moved

    // Seven days on from 1 January is 8 January, eight calendar days after the cohort date of 31
    // December.
    clock.AdvanceMs(7LL * 24 * 3600 * 1000);
    Launch();
    EXPECT_EQ(sessionNumber, 3);
    EXPECT_EQ(retentionDay, 8);
}

TEST_F(SessionTest, RetentionDayFollowsTheLocalZoneNotUtc) {
    // In a zone five hours behind, 22:30 UTC is 17:30 local and 00:30 UTC is 19:30 the same day.
    SetZone("EST5");
    // The same two-hour step as in the test above, where it gave day 1. Here both launches fall on
    // 31 December local time, so the day stays 0.
    Launch();
    clock.AdvanceMs(2 * 3600 * 1000);
    Launch();
    EXPECT_EQ(retentionDay, 0);
}

// Stored text that cannot be read counts as absent, and the original is copied to a key ending in
// ".unreadable". The session number then starts over, so this launch is number 1.
TEST_F(SessionTest, UnreadableStoredValuesFallBackAndAreKeptAside) {
    prefs.SetString("@QF_ANALYTICS/SESSION_NUMBER", "seven");
    Launch();
    EXPECT_EQ(sessionNumber, 1);
    EXPECT_EQ(prefs.GetString("@QF_ANALYTICS/SESSION_NUMBER.unreadable"), "seven");

    // Losing the cohort date does not make this a first launch: the number goes on to 2, the day
    // falls back to 0 and no session_first event is sent again.
    prefs.SetString("@QF_ANALYTICS/COHORT_DATE", "yesterday");
    const RecordingModule second = Launch();
    EXPECT_EQ(sessionNumber, 2);
    EXPECT_EQ(retentionDay, 0);
    EXPECT_EQ(second.EventNames(), (std::vector<std::string>{"session_started"}));
    EXPECT_EQ(prefs.GetString("@QF_ANALYTICS/COHORT_DATE.unreadable"), "yesterday");
}

// Three days before the cohort would give -3; the retention day is held at 0 instead.
TEST_F(SessionTest, AClockSetBackBeforeTheCohortGivesDayZero) {
    Launch();
    clock.AdvanceMs(-3LL * 24 * 3600 * 1000);
    Launch();
    EXPECT_EQ(retentionDay, 0);
}

}  // namespace
}  // namespace quillfern::analytics
