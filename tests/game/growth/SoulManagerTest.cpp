#include "growth/SoulManager.h"

#include <gtest/gtest.h>

TEST(SoulManager, StageExpGrowsWithTheCubeOfTheStageDecade) {
    struct Case {
        int stage;
        double exp;
    };
    for (const Case& c : {Case{0, 50.0}, Case{9, 50.0}, Case{10, 132651.0 / 2500}, Case{500, 400.0},
                          Case{4999, 549 * 549 * 549 / 2500.0}})
        EXPECT_NEAR(SoulManager::GetStageExp(c.stage).ToDouble(), c.exp, 1e-12 * c.exp) << c.stage;
    // Stages far beyond any sheet still give a finite value.
    EXPECT_TRUE(SoulManager::GetStageExp(2'000'000'000).IsFinite());
}
