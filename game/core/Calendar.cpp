/*
 * Turns both texts into dates and compares their calendar parts; if either text yields no date the
 * answer is false, even for two identical texts.
 */
#include "core/Calendar.h"

#include <optional>

namespace {
std::optional<DateTime> ExactDate(std::string_view text) {
    // Parse also accepts a time of day after the date; the length test keeps such texts out.
    if (text.size() != 10) return std::nullopt;
    return DateTime::Parse(text);
}
}  // namespace

namespace Calendar {

int WeekOfYear(const DateTime& date) {
    DateTime jan1 = *DateTime::FromParts(date.year(), 1, 1);
    // When 1 January is a Sunday this is (0 + 6) % 7 = 6, so that day gets (0 + 6) / 7 + 1 = week
    // 1 and 2 January gets (1 + 6) / 7 + 1 = week 2.
    int mondayBased = (jan1.dayOfWeek() + 6) % 7;   // 0 = Monday
    auto dayOfYear = static_cast<int>((date.Date().seconds - jan1.seconds) / 86400);
    return (dayOfYear + mondayBased) / 7 + 1;
}

bool IsSameDay(std::string_view lastTime, std::string_view currentTime) {
    auto a = ExactDate(lastTime), b = ExactDate(currentTime);
    return a && b && *a == *b;
}

bool IsSameWeek(std::string_view lastTime, std::string_view currentTime) {
    auto a = ExactDate(lastTime), b = ExactDate(currentTime);
    return a && b && a->year() == b->year() && WeekOfYear(*a) == WeekOfYear(*b);
}

bool IsSameMonth(std::string_view lastTime, std::string_view currentTime) {
    auto a = ExactDate(lastTime), b = ExactDate(currentTime);
    return a && b && a->year() == b->year() && a->month() == b->month();
}

}  // namespace Calendar
