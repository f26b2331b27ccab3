#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, ReadsItsKeysHoldsItsEndsAndFollowsItsSlopes) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Keys given out of order; the middle one peaks, so the curve rises then falls.
    const AnimationCurve hill({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    } cases[] = {
        {&line, 0, 0},     {&line, 1, 0.5f},  {&line, 2, 1},    {&line, -3, 0},  {&line, 9, 1},
        {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},   // flat ends: slower than the line at the start
        {&hill, 0.5f, 2},  {&hill, 0.25f, 1}, {&hill, 1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
}

TEST(AnimationCurve, AnEmptyCurveAndANanTimeReadCalmValues) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    AnimationCurve c;
    c.AddKey({1, 4, 0, 0});
    c.AddKey({0, 2, 0, 0});
    ASSERT_EQ(c.keys().front().time, 0);
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2);
    EXPECT_EQ(c.Evaluate(0.5f), 3);
}
