/*
 * Checks how ServerClock turns times into text and back, and how its clock runs: on the host's
 * time shifted by a zone and an offset, or standing at a fixed time. Tests that dereference Parse
 * without a check rely on literals it must accept.
 */
#include "server/ServerClock.h"

#include <gtest/gtest.h>

using gameserver::ServerClock;
using namespace std::chrono;

namespace {

TEST(ServerClock, FormatsAndParsesTheServerTimeText) {
    auto time = ServerClock::Parse("2026-12-26 09:05:03");
    ASSERT_TRUE(time);
    EXPECT_EQ(ServerClock::Format(*time), "2026-12-26 09:05:03");
    EXPECT_EQ(ServerClock::FormatDate(*time), "2026-12-26");
    EXPECT_EQ(ServerClock::FormatTimeOfDay(*time), "09:05:03");
    // Each text breaks one thing, such as 29 February in a common year, hour 24, a one-digit month
    // or a trailing space.
    for (const char* bad : {"2026-02-29 00:00:00", "2026-13-01 00:00:00", "2026-01-01 24:00:00", "2026-1-01 00:00:00",
                            "2026-01-01T00:00:00", "2026-01-01 00:00:00 ", "", "abcd-ef-gh ij:kl:mn"})
        EXPECT_FALSE(ServerClock::Parse(bad)) << bad;
    EXPECT_TRUE(ServerClock::Parse("2024-02-29 23:59:59"));
}

TEST(ServerClock, WeekdayCountsFromSunday) {
    EXPECT_EQ(ServerClock::Weekday(*ServerClock::Parse("2024-01-07 12:00:00")), 0);
    EXPECT_EQ(ServerClock::Weekday(*ServerClock::Parse("2026-03-02 00:00:00")), 1);
    EXPECT_EQ(ServerClock::Weekday(*ServerClock::Parse("2026-12-26 23:59:59")), 6);
}

TEST(ServerClock, RealTimeIsTheHostClockInTheServersZone) {
    // The zone is given in minutes: 9 * 60 = 540, nine hours ahead of UTC.
    ServerClock clock(minutes(9 * 60));
    auto expected = floor<seconds>(system_clock::now()) + hours(9);
    auto now = clock.Now();
    EXPECT_LE(abs(now - expected), seconds(2));
    clock.SetOffset(hours(-48));
    EXPECT_LE(abs(clock.Now() - (expected - hours(48))), seconds(2));
    // Advance adds to the offset already set: -48 h + 1 h = -47 h.
    clock.Advance(hours(1));
    EXPECT_LE(abs(clock.Now() - (expected - hours(47))), seconds(2));
}

TEST(ServerClock, FixedTimeMovesOnlyWhenTold) {
    ServerClock clock(minutes(0));
    clock.SetFixed(*ServerClock::Parse("2026-01-01 00:00:00"));
    EXPECT_EQ(ServerClock::Format(clock.Now()), "2026-01-01 00:00:00");
    EXPECT_EQ(ServerClock::Format(clock.Now()), "2026-01-01 00:00:00");
    clock.Advance(seconds(-1));
    EXPECT_EQ(ServerClock::Format(clock.Now()), "2025-12-31 23:59:59");
    clock.UseReal();
    // Holds only on a host whose date is past the fixed one.
    EXPECT_GT(clock.Now(), *ServerClock::Parse("2026-01-01 00:00:00"));
}

}  // namespace
