/*
 * Checks the calls a component schedules for later, by name, with Invoke and InvokeRepeating. Each
 * test makes its own TestWorld, schedules lambdas that count or log into local variables, moves
 * the world's time on by whole frames and then compares. Nothing waits on the machine's clock, so
 * the delays are game time and can be frozen or covered in one long frame.
 */
#include "support/TestWorld.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds nothing of its own: the scheduling under test comes from engine::Component.
struct Host : engine::Component {};

TEST(DelayedCall, TwoCallsOfOneNameBothRunUnlessCancelled) {
    TestWorld w;
    auto& h = w.Add<Host>();
    int runs = 0;
    h.Invoke("SetStageInfo", 0.5f, [&] { ++runs; });
    h.Invoke("SetStageInfo", 0.5f, [&] { ++runs; });
    w.Run(1.0);
    EXPECT_EQ(runs, 2);

    h.Invoke("SetStageInfo", 0.5f, [&] { ++runs; });
    h.Invoke("SetStageInfo", 0.5f, [&] { ++runs; });
    h.Invoke("Other", 0.5f, [&] { runs += 10; });
    EXPECT_TRUE(h.IsInvoking("SetStageInfo"));
    // One cancel takes both calls of that name and leaves "Other", so the total goes from 2 to 2 +
    // 10 = 12.
    h.CancelInvoke("SetStageInfo");
    EXPECT_FALSE(h.IsInvoking("SetStageInfo"));
    EXPECT_TRUE(h.IsInvoking());
    w.Run(1.0);
    EXPECT_EQ(runs, 12);
}

TEST(DelayedCall, RunInDueOrderWithTiesInSchedulingOrder) {
    TestWorld w;
    auto& h = w.Add<Host>();
    std::vector<std::string> order;
    // Scheduled out of due order on purpose, so the result cannot come from the order of the
    // Invoke calls alone.
    h.Invoke("late", 0.3f, [&] { order.push_back("late"); });
    h.Invoke("tie1", 0.2f, [&] { order.push_back("tie1"); });
    h.Invoke("tie2", 0.2f, [&] { order.push_back("tie2"); });
    h.Invoke("early", 0.1f, [&] { order.push_back("early"); });
    w.Run(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "tie1", "tie2", "late"}));
}

TEST(DelayedCall, RepeatingCallsKeepTheirPeriodAndStopWhenCancelled) {
    TestWorld w;
    auto& h = w.Add<Host>();
    int ticks = 0, first = 0;
    h.InvokeRepeating("Time", 0.1f, 0.1f, [&] { ++ticks; });
    h.InvokeRepeating("TimeCheck", 0.0f, 60.0f, [&] { ++first; });
    w.Step();
    EXPECT_EQ(first, 1);  // a zero first delay runs in the first frame
    w.Run(10.0);
    // The frame lengths and 0.1f are rounded, so the last tick may fall on either side of the
    // ten-second end.
    EXPECT_NEAR(ticks, 100, 1);
    EXPECT_EQ(first, 1);
    h.CancelInvoke();
    w.Run(1.0);
    EXPECT_NEAR(ticks, 100, 1);
}

TEST(DelayedCall, ALongFrameCatchesUpEveryPeriod) {
    TestWorld w;
    auto& h = w.Add<Host>();
    int ticks = 0;
    h.InvokeRepeating("Time", 0.1f, 0.1f, [&] { ++ticks; });
    // A single frame of one second covers the due times 0.1, 0.2 up to 1.0, and the call runs once
    // for each.
    w.world().Frame(1.0);
    EXPECT_EQ(ticks, 10);
}

TEST(DelayedCall, SurviveDeactivationAndDieWithTheComponent) {
    TestWorld w;
    auto& h = w.Add<Host>();
    int runs = 0;
    h.Invoke("a", 0.2f, [&] { ++runs; });
    h.gameObject().SetActive(false);
    w.Run(0.5);
    EXPECT_EQ(runs, 1);
    h.gameObject().SetActive(true);
    h.Invoke("b", 0.2f, [&] { ++runs; });
    // "b" is still pending here, so runs staying at 1 shows that it went with its object.
    engine::GameObject::Destroy(&h.gameObject());
    w.Run(0.5);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedCall, TimeScaleZeroHoldsThemBack) {
    TestWorld w;
    auto& h = w.Add<Host>();
    int runs = 0;
    h.Invoke("ResetSave", 1.0f, [&] { ++runs; });
    engine::Time::SetTimeScale(0);
    // Five seconds pass without using up any of the delay; the full second is still owed once the
    // scale is back at 1.
    w.Run(5.0);
    EXPECT_EQ(runs, 0);
    engine::Time::SetTimeScale(1);
    w.Run(1.0);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedCall, ACallThatCancelsItselfOrSchedulesAgainIsSafe) {
    TestWorld w;
    auto& h = w.Add<Host>();
    int loops = 0, chained = 0;
    h.InvokeRepeating("loop", 0.1f, 0.1f, [&] {
        // Cancels the call from inside its own third run; without that it would go on ticking
        // through the rest of the second.
        if (++loops == 3) h.CancelInvoke("loop");
    });
    h.Invoke("again", 0.1f, [&] { h.Invoke("again2", 0.1f, [&] { ++chained; }); });
    w.Run(1.0);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(chained, 1);
}

}  // namespace
