/*
 * Checks how DateTime reads date text, writes it back, splits it into fields and moves it in time.
 * Parse gives an optional, so a refused text yields no value rather than a default date.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, ParsesTheServerFormsAndRefusesOthers) {
    struct Case {
        const char* text;
        bool ok;
        const char* shown;
    };
    // The time may be missing or stop at the minutes, and the hour may have one digit; ToString
    // pads all of that out. 29 February passes in 2024 and fails in 2023, and hour 24 is refused.
    for (const Case& c : std::vector<Case>{
             {"2026-12-26 03:52:11", true, "2026-12-26 03:52:11"},
             {"2026-12-26", true, "2026-12-26 00:00:00"},
             {"2026-12-26 7:05", true, "2026-12-26 07:05:00"},
             {"2024-02-29 23:59:59", true, "2024-02-29 23:59:59"},
             {"2023-02-29", false, ""},
             {"2026-13-01", false, ""},
             {"2026-12-26 24:00:00", false, ""},
             {"2026/12/26", false, ""},
             {"", false, ""},
             {"2026-12-26x", false, ""},
         }) {
        auto d = DateTime::Parse(c.text);
        EXPECT_EQ(d.has_value(), c.ok) << c.text;
        if (d) {
            EXPECT_EQ(d->ToString(), c.shown);
        }
    }
}

TEST(DateTime, FieldsAndWeekdays) {
    auto d = DateTime::Parse("2026-12-26 03:52:11").value();
    EXPECT_EQ(d.year(), 2026);
    EXPECT_EQ(d.month(), 12);
    EXPECT_EQ(d.day(), 26);
    EXPECT_EQ(d.hour(), 3);
    EXPECT_EQ(d.dayOfWeek(), 6);  // a Saturday
    EXPECT_EQ(DateTime::Parse("2024-01-01")->dayOfWeek(), 1);
    EXPECT_EQ(d.Date().ToString(), "2026-12-26 00:00:00");
    // Six days on from 26 December 03:52:11 is 1 January 03:52:11; DateText leaves out the time.
    EXPECT_EQ(d.AddSeconds(86400 * 6).DateText(), "2027-01-01");
    EXPECT_LT(*DateTime::Parse("2026-12-26"), d);
}

}  // namespace
