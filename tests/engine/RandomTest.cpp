/*
 * Checks that random draws repeat for a given seed and stay within their ranges. All but the last
 * test draw through the static engine::Random, seeded by the TestWorld; the last uses a
 * RandomSource directly.
 */
#include "support/TestWorld.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, TheSameSeedGivesTheSameRun) {
    std::vector<float> a, b;
    {
        // Each world lives in its own block, so the first is gone before the second starts again
        // from the same seed.
        TestWorld w(42);
        for (int i = 0; i < 20; ++i) a.push_back(engine::Random::Range(0.0f, 100.0f));
    }
    {
        TestWorld w(42);
        for (int i = 0; i < 20; ++i) b.push_back(engine::Random::Range(0.0f, 100.0f));
    }
    EXPECT_EQ(a, b);
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndCoversTheRest) {
    TestWorld w(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range returns its lower bound, and -3 to -2 holds the single value -3.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_EQ(engine::Random::Range(-3, -2), -3);
}

TEST(Random, RealRangeStaysWithinBothEnds) {
    TestWorld w(5);
    for (int i = 0; i < 5000; ++i) {
        float v = engine::Random::Range(0.8f, 1.2f);
        ASSERT_GE(v, 0.8f);
        ASSERT_LE(v, 1.2f);
    }
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, PointsInsideTheUnitCircle) {
    TestWorld w(9);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(engine::Random::insideUnitCircle().sqrMagnitude(), 1.0f);
}

TEST(Random, BelowIsUnbiasedEnoughToHitEveryBucketEvenly) {
    engine::RandomSource r(11);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) ++counts[r.Below(3)];
    // The expected share is 30000 / 3. One standard deviation is about 82, so 400 leaves room for
    // almost five.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

}  // namespace
