/*
 * Converts Unix milliseconds to date-time text in local time with its UTC offset, and back.
 * FormatAwardTime shifts the instant by the local offset, splits it into days and seconds of the
 * day, and gets the date from CivilFromDays. ParseAwardTime checks the text position by position,
 * counts the days with DaysFromCivil and takes the offset off again. As the offset is in the text,
 * reading does not depend on the local zone.
 */
#include "game/economy/rewards/award_time.h"

#include <charconv>
#include <ctime>

#include <fmt/core.h>

namespace game::economy {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 0 is March and 10 is January, where the year returned below
    // goes up by one.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// Plain division rounds toward zero; this rounds down, so -1 ms becomes second -1 plus 999 ms and
// the remainder is never negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    // Checked first because from_chars would accept a minus sign or stop early at another
    // character.
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + count, out);
    return true;
}

}  // namespace

std::string FormatAwardTime(std::int64_t unixMs) {
    const std::int64_t seconds = FloorDiv(unixMs, 1000);
    const std::int64_t ms = unixMs - seconds * 1000;
    std::tm local{};
    const auto t = static_cast<std::time_t>(seconds);
    long offset = 0;
    // If the local time cannot be had, the offset stays 0 and the text is in UTC, marked +00:00.
    if (localtime_r(&t, &local)) offset = local.tm_gmtoff;
    const std::int64_t localSeconds = seconds + offset;
    const std::int64_t days = FloorDiv(localSeconds, 86400);
    const std::int64_t inDay = localSeconds - days * 86400;
    const Civil c = CivilFromDays(days);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.y, c.m, c.d, inDay / 3600,
                                   inDay / 60 % 60, inDay % 60);
    if (ms != 0) text += fmt::format(".{:03}", ms);
    const long absOffset = offset < 0 ? -offset : offset;
    // Hours and minutes come from the absolute offset: -5400 seconds gives -01:30.
    text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', absOffset / 3600, absOffset / 60 % 60);
    return text;
}

std::optional<std::int64_t> ParseAwardTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test comes before the direct indexing, which reads up to position 16.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    std::size_t at = 19;
    std::int64_t ms = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits after the third are dropped, not rounded: ".1239" gives 123.
            if (digits < 3) ms = ms * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        // Short fractions are scaled up to milliseconds: ".5" gives 500.
        for (std::size_t i = digits; i < 3; ++i) ms *= 10;
    }
    // Without an offset the instant is unknown: refuse rather than guess a zone.
    if (at >= text.size()) return std::nullopt;
    std::int64_t offsetSeconds = 0;
    if (text[at] == 'Z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        int oh = 0, om = 0;
        if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om))
            return std::nullopt;
        if (oh > 23 || om > 59) return std::nullopt;
        offsetSeconds = (text[at] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Local time is ahead of UTC by the offset, so it is subtracted: 12:00+02:00 is 10:00 UTC.
    const std::int64_t seconds = days * 86400 + h * 3600 + mi * 60 + s - offsetSeconds;
    return seconds * 1000 + ms;
}

}  // namespace game::economy
