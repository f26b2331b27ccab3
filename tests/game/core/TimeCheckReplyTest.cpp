/*
 * Checks the parser for time replies of the form date/time/weekday@last save: a complete body is
 * split into its fields, and a body with a missing or unreadable piece yields no result.
 */
#include "core/TimeCheckReply.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeCheckReply, SplitsDateTimeWeekdayAndLastSave) {
    auto r = TimeCheckReply::Parse("2026-12-26/21:05:00/6@2026-12-26 20:59:59");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->D, "2026-12-26");
    EXPECT_EQ(r->T, "21:05:00");
    EXPECT_EQ(r->W, 6);
    EXPECT_EQ(r->B, "2026-12-26 20:59:59");
    EXPECT_EQ(r->B0, "2026-12-26");
    EXPECT_EQ(r->S.ToString(), "2026-12-26 21:05:00");
    // From 20:59:59 to 21:05:00 is 5 minutes and 1 second.
    EXPECT_EQ(r->OfflineSeconds(), 301);
}

TEST(TimeCheckReply, RefusesRepliesThatLackAPiece) {
    // Among these are a body without the last save, one without the weekday, and ones whose time
    // or weekday is not readable.
    for (const char* body : {"", "2026-12-26/21:05:00/6", "2026-12-26/21:05:00@x", "2026-12-26/x/6@y",
                             "2026-12-26/21:05:00/six@2026-12-26 20:00:00", "<html>error</html>"})
        EXPECT_FALSE(TimeCheckReply::Parse(body)) << body;
}

}  // namespace
