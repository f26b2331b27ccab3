/*
 * Compares pairs of date texts for a shared day, week or month, and numbers the weeks of a year.
 * The comparisons take raw text, while WeekOfYear takes a DateTime, so those dates go through
 * Parse first.
 */
#include "core/Calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(Calendar, ResetsAreJudgedOnDaysWeeksAndMonths) {
    struct Case {
        const char* last;
        const char* now;
        bool day, week, month;
    };
    for (const Case& c : std::vector<Case>{
             {"2026-12-21", "2026-12-21", true, true, true},
             {"2026-12-21", "2026-12-27", false, true, true},    // Monday and the Sunday after
             {"2026-12-27", "2026-12-28", false, false, true},   // Sunday to Monday
             {"2026-12-31", "2027-01-01", false, false, false},  // one Monday-to-Sunday span, two years
             {"2026-11-30", "2026-12-01", false, true, false},
             {"2025-12-21", "2026-12-21", false, false, false},
             {"2026-12-21 10:00:00", "2026-12-21", false, false, false},  // only exact dates count
             {"", "2026-12-21", false, false, false},
         }) {
        EXPECT_EQ(Calendar::IsSameDay(c.last, c.now), c.day) << c.last << " " << c.now;
        EXPECT_EQ(Calendar::IsSameWeek(c.last, c.now), c.week) << c.last << " " << c.now;
        EXPECT_EQ(Calendar::IsSameMonth(c.last, c.now), c.month) << c.last << " " << c.now;
    }
}

// Weeks run Monday to Sunday and the number goes up on a Monday. 2027 opens on a Friday, so its
// week 1 has only three days: 3 January is still 1 and 4 January is already 2. 2024 opens on a
// Monday, so its week 1 is a full one and 8 January begins week 2.
TEST(Calendar, WeekOneHoldsTheFirstOfJanuary) {
    EXPECT_EQ(Calendar::WeekOfYear(*DateTime::Parse("2027-01-01")), 1);   // a Friday
    EXPECT_EQ(Calendar::WeekOfYear(*DateTime::Parse("2027-01-03")), 1);   // Sunday
    EXPECT_EQ(Calendar::WeekOfYear(*DateTime::Parse("2027-01-04")), 2);   // Monday
    EXPECT_EQ(Calendar::WeekOfYear(*DateTime::Parse("2024-01-01")), 1);   // a Monday
    EXPECT_EQ(Calendar::WeekOfYear(*DateTime::Parse("2024-01-08")), 2);
}

}  // namespace
