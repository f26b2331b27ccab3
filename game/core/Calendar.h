#pragma once
// Calendar comparisons of two "yyyy-MM-dd" texts, as the daily, weekly and monthly resets judge
// them. Weeks begin on Monday and week 1 is the week holding 1 January (it may be short), so the
// last days of December and the first days of January are always in different weeks.

#include "core/DateTime.h"

#include <string_view>

namespace Calendar {

// Texts that are not exactly "yyyy-MM-dd" compare as different.
bool IsSameDay(std::string_view lastTime, std::string_view currentTime);
bool IsSameWeek(std::string_view lastTime, std::string_view currentTime);
bool IsSameMonth(std::string_view lastTime, std::string_view currentTime);

// 1-based week of the year, Monday start, week 1 holding 1 January.
int WeekOfYear(const DateTime& date);

}  // namespace Calendar
