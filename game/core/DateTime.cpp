/*
 * Converts between calendar fields and a single count of seconds. Parse splits the text and leaves
 * range checks to FromParts, which turns valid fields into a day number and adds the time of day.
 * The accessors go the other way, dividing the count by 86400 and rebuilding year, month and day
 * on each call.
 */
#include "core/DateTime.h"

#include <charconv>
#include <cstdio>

namespace {
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. For 0001-01-01, y becomes 0, doy is (153 * 10 + 2) / 5 = 306,
    // and 306 - 719468 + 719162 gives day 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // 1970-01-01 is day 719162
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first makes every year 365 days long for the division; the last day
    // of an era, 146096, gives 145999 / 365 = 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February, and the next line moves
    // those into the following year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool Number(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be digits, with a minus sign allowed; FromParts later refuses negative
    // values.
    return ec == std::errc() && p == text.data() + text.size();
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}
}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth runs, since that function indexes its table with m -
    // 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    return DateTime{DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The length test comes first so that indexes 4 and 7 exist.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return {};
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!Number(text.substr(0, 4), y) || !Number(text.substr(5, 2), mo) || !Number(text.substr(8, 2), d)) return {};
    std::string_view rest = text.substr(10);
    if (!rest.empty()) {
        // Once anything follows the date, hour and minute are required: "2024-01-01 " with nothing
        // after the space is refused.
        if (rest.front() != ' ') return {};
        rest.remove_prefix(1);
        std::size_t c1 = rest.find(':');
        if (c1 == std::string_view::npos || !Number(rest.substr(0, c1), h)) return {};
        std::string_view after = rest.substr(c1 + 1);
        std::size_t c2 = after.find(':');
        if (c2 == std::string_view::npos) {
            if (!Number(after, mi)) return {};
        } else if (!Number(after.substr(0, c2), mi) || !Number(after.substr(c2 + 1), s)) {
            return {};
        }
    }
    return FromParts(y, mo, d, h, mi, s);
}

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return y;
}

int DateTime::month() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return m;
}

int DateTime::day() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return d;
}

int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((seconds / 86400 + 1) % 7);
}

std::string DateTime::DateText() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string DateTime::ToString() const {
    char buf[32];
    // The leading space separates time from date, giving a form that Parse can read back.
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", hour(), minute(), second());
    return DateText() + buf;
}
