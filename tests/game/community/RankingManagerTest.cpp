/*
 * Checks how a rank becomes a tier and an experience bonus, and how the player's own rank is
 * fetched, shown and uploaded. The first two tests need no world and call the conversions
 * directly. The others enter a battle with a test server, whose reply to get_rank.php ends up in
 * the record's rank, in two labels and in rankingExpRatio. Requests are answered later, so a
 * Settle has to stand between a call and what is expected of it.
 */
#include "community/RankingManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(RankingManager, RatesRiseByTwoHundredthsPerTier) {
    RankingManager ranking;
    for (int tier = 0; tier < RankingManager::kTierCount; ++tier)
        EXPECT_FLOAT_EQ(ranking.GetItemDropRate(tier), 0.02f * static_cast<float>(tier + 1)) << tier;
    // The valid tiers are 0 to 14, paying 0.02 to 0.30; an index just outside either end pays
    // nothing instead of reading past the table.
    EXPECT_EQ(ranking.GetItemDropRate(-1), 0.0f);
    EXPECT_EQ(ranking.GetItemDropRate(15), 0.0f);
}

// Tier 14 is the best and no value means no tier, which starts at rank 10000. Zero and negative
// numbers parse and land in tier 11 with ranks 4 to 10. The 24-digit number must yield no tier
// rather than overflow, and spaces, a plus sign, decimals or exponents make the text no rank at
// all.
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

// --- The own rank on the battle scene ------------------------------------------------------------

#include "community/RankingManager.h"
#include "engine/ui/Text.h"
#include "support/BattleWorldFixture.h"

namespace {

class OwnRank : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};

    void SetUp() override {
        f.Enter();
        f.Settle();
    }
    RankingManager& ranking() { return *RankingManager::Instance(); }
    // Joins both labels so that one comparison covers them and a failure prints both.
    std::string Labels() { return ranking().MyRankingText->text + "|" + ranking().StatRankingText->text; }
};

TEST_F(OwnRank, RankRepliesSetTheLabelsAndTheBonusAndOddRepliesAreNotStored) {
    struct Case {
        std::string reply, rank, labels;
        float bonus;
    };
    // The order matters, since each case starts from the rank the one before left: the last three
    // expect the 7001 stored by the fourth. Rank 4 is tier 11 and pays 0.02 * 12 = 0.24, while
    // 10000 is stored and shown but has no tier and pays 0.
    const std::vector<Case> cases{
        {"4", "4", "랭킹 4위|랭킹 4위", 0.24f},
        {"-", "-", "-|-", 0},
        {"10000", "10000", "랭킹 10000위|랭킹 10000위", 0},
        {"7001", "7001", "랭킹 7001위|랭킹 7001위", 0.02f},
        {"abc", "7001", "랭킹 7001위|랭킹 7001위", 0.02f},     // not a rank: the previous one stays
        {"", "7001", "랭킹 7001위|랭킹 7001위", 0.02f},
        {"<b>1</b>", "7001", "랭킹 7001위|랭킹 7001위", 0.02f},
    };
    for (const Case& c : cases) {
        // The prepared reply is used once, so each case sets its own just before asking.
        f.server().SetFault("get_rank.php", gameserver::Fault{.status = 200, .body = c.reply, .times = 1});
        ranking().GetMyRank();
        f.Settle();
        EXPECT_EQ(f.record().rank, c.rank) << c.reply;
        EXPECT_EQ(Labels(), c.labels) << c.reply;
        EXPECT_FLOAT_EQ(f.dc->rankingExpRatio, c.bonus) << c.reply;
    }
}

TEST_F(OwnRank, TheRankIsPolledEveryFiveSecondsOfGameTime) {
    // Settling first lets requests under way reach the server before they are counted.
    auto polls = [this] {
        f.Settle();
        return f.server().RequestCount("get_rank.php");
    };
    EXPECT_EQ(polls(), 0);
    f.Run(4.8);
    EXPECT_EQ(polls(), 0);
    f.Run(0.4);
    EXPECT_EQ(polls(), 1);
    // The clock now stands at 4.8 + 0.4 + 10 = 15.2 s, past the marks at 5, 10 and 15, hence three
    // polls and none on entering.
    f.Run(10);
    EXPECT_EQ(polls(), 3);
    EXPECT_EQ(Labels(), "-|-");   // the account is not ranked yet
}

TEST_F(OwnRank, AFrontierClearSendsTheUploadAndTheRankRequestAtOnce) {
    f.record().maxStageIndex = 12;
    // Requests may already be pending, so only the difference is checked, and before any Settle
    // lets them finish.
    const std::size_t before = platform::HttpClient::Current().pending();
    ranking().UpdateStageRank();
    EXPECT_EQ(platform::HttpClient::Current().pending() - before, 2u);   // neither waits for the other
    f.Settle();
    ranking().GetMyRank();   // the first answer may have come before the upload was stored
    f.Settle();
    EXPECT_EQ(f.record().rank, "1");
    EXPECT_EQ(Labels(), "랭킹 1위|랭킹 1위");
    // Rank 1 is tier 14, so the bonus is 0.02 * 15.
    EXPECT_FLOAT_EQ(f.dc->rankingExpRatio, 0.30f);
}

TEST_F(OwnRank, AFailedUploadIsSentAgainByTheFirstPollAfterTheConnectionIsBack) {
    f.server().SetFault("stage_rank_up.php", gameserver::Fault{.status = 500, .body = "", .times = 1});
    ranking().UpdateStageRankCor();
    f.Settle();
    // The flag remembers the failed upload, and a later poll relies on it to send again.
    EXPECT_TRUE(ranking().isStageRankUnsent);
    EXPECT_EQ(f.server().RequestCount("stage_rank_up.php"), 1);
    // The reconnect probe brings the game back; the next poll uploads first.
    for (int i = 0; i < 60 * 20 && (ranking().isStageRankUnsent || f.server().RequestCount("stage_rank_up.php") < 2); ++i) {
        f.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    f.Settle();
    // Exactly two requests: the failed one and one repeat, with no further upload after the
    // success.
    EXPECT_EQ(f.server().RequestCount("stage_rank_up.php"), 2);
    EXPECT_FALSE(ranking().isStageRankUnsent);
}

}  // namespace
