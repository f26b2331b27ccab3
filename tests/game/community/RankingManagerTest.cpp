#include "community/RankingManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(RankingManager, RatesRiseByTwoHundredthsPerTier) {
    RankingManager ranking;
    for (int tier = 0; tier < RankingManager::kTierCount; ++tier)
        EXPECT_FLOAT_EQ(ranking.GetItemDropRate(tier), 0.02f * static_cast<float>(tier + 1)) << tier;
    EXPECT_EQ(ranking.GetItemDropRate(-1), 0.0f);
    EXPECT_EQ(ranking.GetItemDropRate(15), 0.0f);
}

TEST(RankingManager, RankTiersFollowTheBands) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"1", 14},     {"2", 13},    {"3", 12},    {"4", 11},    {"10", 11},   {"0", 11},    {"-3", 11},
        {"11", 10},    {"30", 10},   {"31", 9},    {"70", 9},    {"71", 8},    {"100", 8},   {"101", 7},
        {"200", 7},    {"201", 6},   {"400", 6},   {"401", 5},   {"700", 5},   {"701", 4},   {"1000", 4},
        {"1001", 3},   {"2000", 3},  {"2001", 2},  {"4000", 2},  {"4001", 1},  {"7000", 1},  {"7001", 0},
        {"9999", 0},   {"10000", {}}, {"123456789012345678901234", {}},
        {"-", {}},     {"", {}},     {"--1", {}},  {"1.5", {}},  {"1e3", {}},  {" 7", {}},   {"7 ", {}},
        {"+7", {}},    {"랭킹", {}},
    };
    for (const auto& [text, tier] : cases) EXPECT_EQ(RankingManager::GetRankTier(text), tier) << '"' << text << '"';
}
