/*
 * Checks tween timing, pausing, killing and easing curves against a test world that advances only
 * when told to. Each timed test makes an object, starts a tween on its transform or group, steps
 * frames, then compares the moved value with what the tween handle and callbacks report. A tween's
 * first frame starts it without progress, so the frame counts run one past the duration.
 */
#include "engine/tween/Tween.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Tween, StartsInItsFrameAndCompletesAfterItsDuration) {
    TestWorld w;
    auto& o = GameObject::Create("Mover");
    int started = 0, completed = 0;
    Tween t = Tweens::MoveLocal(o.transform(), {6, 0, 0}, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++started; })
                  .OnComplete([&] { ++completed; });
    w.Step();
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 0);
    // Fifteen frames cover half of the 0.5 s tween (1/60 s a frame), so x is 3 of 6.
    w.Step(15);
    EXPECT_NEAR(o.transform().localPosition.x, 3, 1e-3);
    // This makes 29 frames since the start; completion has to come on the 30th, not before.
    w.Step(14);
    EXPECT_EQ(completed, 0);
    w.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 6);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
}

TEST(Tween, GameTimeTweensStandStillWhileTheGameIsPausedAndRealTimeOnesGoOn) {
    TestWorld w;
    auto& o = GameObject::Create("Cover");
    auto& group = o.AddComponent<CanvasGroup>();
    group.alpha = 0;
    Tween game = Tweens::Scale(o.transform(), 2, 1.0f);
    // SetUpdate(true) puts the fade on real time, so the zero time scale below does not hold it.
    Tween real = Tweens::Fade(group, 1, 0.5f).SetUpdate(true);
    w.Step();
    Time::SetTimeScale(0);
    w.Run(0.5);
    EXPECT_TRUE(real.IsComplete());
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(game.IsActive());
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1);
    Time::SetTimeScale(1);
    w.Run(1.0);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 2);
}

TEST(Tween, ZeroDurationCompletesAtItsStartAndDelayWaitsFirst) {
    TestWorld w;
    auto& o = GameObject::Create("o");
    int done = 0;
    Tweens::MoveLocalY(o.transform(), 4, 0).OnComplete([&] { ++done; });
    w.Step();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition.y, 4);

    // The 0.25 s delay is 15 frames: after them the tween is still waiting, and the 16th both
    // starts and completes it.
    Tween delayed = Tweens::MoveLocalX(o.transform(), 1, 0).SetDelay(0.25f);
    w.Step(15);
    EXPECT_TRUE(delayed.IsActive());
    w.Step();
    EXPECT_TRUE(delayed.IsComplete());
}

TEST(Tween, DiesWithItsObjectWithoutCallbacksAndKillStopsWhereItStands) {
    TestWorld w;
    auto& doomed = GameObject::Create("doomed");
    int completed = 0;
    Tween a = Tweens::MoveLocalX(doomed.transform(), 10, 1).OnComplete([&] { ++completed; });
    w.Step(10);
    GameObject::Destroy(&doomed);
    w.Run(2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completed, 0);

    auto& o = GameObject::Create("kept");
    Tween b = Tweens::MoveLocalX(o.transform(), 10, 1).SetEase(Ease::Linear);
    w.Run(0.5);
    // Kill on an object returns how many tweens it stopped and leaves the value where it was.
    EXPECT_EQ(Tweens::Kill(o), 1);
    float stood = o.transform().localPosition.x;
    w.Run(1);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, stood);

    Tween c = Tweens::MoveLocalX(o.transform(), -3, 1).OnComplete([&] { ++completed; });
    // Kill(true) jumps to the end value and runs OnComplete at once, without a frame in between.
    c.Kill(true);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, -3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, EasingsStartAtZeroAndEndAtOne) {
    // The loop runs up to OutBounce, so an easing added after it in the enum would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(detail::Evaluate(ease, 0), 0, 1e-3) << e;
        EXPECT_NEAR(detail::Evaluate(ease, 1), 1, 1e-3) << e;
    }
    EXPECT_GT(detail::Evaluate(Ease::OutExpo, 0.5f), 0.9f);
}
