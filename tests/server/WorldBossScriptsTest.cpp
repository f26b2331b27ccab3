/*
 * Exercises the world boss scripts over HTTP: uploading a score, asking for one's own rank, and
 * the periods that scores belong to. Each fixture test gets a fresh server at a fixed time with
 * two accounts, uploads or asks through the helpers, and checks the stored result on the server
 * object. The rank script also has a memory, since an account's first ask in a period is answered
 * differently, so the order of asks within a test matters.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace servertest;

namespace {

class WorldBossScripts : public ::testing::Test {
protected:
    gameserver::Server server;
    // Must stay below `server`: members are initialised in order of declaration, and this one
    // calls Start on it to get the port.
    ServerClient http{server.Start()};

    void SetUp() override {
        server.SetTime("2026-05-06 12:00:00");   // a Wednesday
        // The costume and level set here are what the score board is later expected to show for
        // this account.
        server.PutAccount("user01", "마법사", "dev1",
                          Record(GameRecord({{"equipCostumeName", "costume_3"}, {"level", 42}})));
        server.PutAccount("user02", "전사", "dev2", Record(GameRecord()));
    }
    std::string Upload(const std::string& userId, const std::string& mantissa, const std::string& exponent) {
        return http.Post("dragon_rank_up.php",
                         {{"user_id", userId}, {"score_mantissa", mantissa}, {"score_exponent", exponent}})
            .body;
    }
    // Asked as the account of that nickname, or as `asker`.
    std::string MyRank(const std::string& nickname, std::string asker = "") {
        // An unknown or empty nickname is asked for as "ghost", which has no account.
        if (asker.empty()) asker = nickname == "마법사" ? "user01" : nickname == "전사" ? "user02" : "ghost";
        return http.Get("get_dragon_my_rank.php", {{"nickname", nickname}, {"user_id", asker}}).body;
    }
};

TEST_F(WorldBossScripts, RefusedScoresStoreNothing) {
    struct Case {
        const char* what;
        const char* userId;
        const char* mantissa;
        const char* exponent;
    };
    // A score is mantissa times ten to the exponent, with the mantissa from 1 up to but not
    // including 10, so ten is written as 1 with the next exponent.
    const std::vector<Case> cases = {
        {"unknown account", "ghost", "5", "10"},
        {"mantissa of 10", "user01", "10", "10"},
        {"mantissa below 1", "user01", "0.5", "10"},
        {"mantissa not a number", "user01", "abc", "10"},
        {"mantissa empty", "user01", "", "10"},
        {"mantissa not finite", "user01", "inf", "10"},
        {"exponent past the bound", "user01", "5", "1001"},
        {"negative exponent", "user01", "5", "-1"},
        {"exponent not whole", "user01", "5", "1e3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Upload(c.userId, c.mantissa, c.exponent), "FAIL");
    }
    EXPECT_FALSE(server.WorldBossBest("user01"));
    EXPECT_TRUE(server.WorldBossBoard().empty());
}

TEST_F(WorldBossScripts, TheBestOfThePeriodIsKeptUnderTheAccountsOwnLook) {
    ASSERT_EQ(Upload("user01", "5.25", "10"), "SUCCESS");
    // 9.9e9 is below 5.25e10 although its mantissa is larger, so exponents must be compared first.
    // The upload still answers SUCCESS.
    EXPECT_EQ(Upload("user01", "9.9", "9"), "SUCCESS");   // lower: the best stays
    auto best = server.WorldBossBest("user01");
    ASSERT_TRUE(best);
    EXPECT_DOUBLE_EQ(best->mantissa, 5.25);
    EXPECT_EQ(best->exponent, 10);
    EXPECT_EQ(best->nickname, "마법사");
    EXPECT_EQ(best->skin, "costume_3");
    EXPECT_EQ(best->level, 42);

    // The reverse case: 1.5e11 beats 5.25e10 with the smaller mantissa.
    EXPECT_EQ(Upload("user01", "1.5", "11"), "SUCCESS");
    EXPECT_EQ(server.WorldBossBest("user01")->exponent, 11);
}

TEST_F(WorldBossScripts, OwnRankAnswersResetOnTheFirstAskOfEachPeriod) {
    // This ask uses up neither reset: user01 still gets its own two asks later, and user02 further
    // down.
    EXPECT_EQ(MyRank("마법사", "user02"), "-");   // another account's ask leaves the reset alone
    EXPECT_EQ(http.Get("get_dragon_my_rank.php", {{"nickname", "마법사"}}).body, "-");
    EXPECT_EQ(MyRank("마법사"), "RESET_SCORE");
    EXPECT_EQ(MyRank("마법사"), "-");          // asked, no score yet
    EXPECT_EQ(MyRank("없는이름"), "-");
    EXPECT_EQ(MyRank(""), "-");

    Upload("user02", "2", "12");
    Upload("user01", "1", "12");
    // 1e12 ranks behind the 2e12 of user02.
    EXPECT_EQ(MyRank("마법사"), "2");
    EXPECT_EQ(MyRank("전사"), "RESET_SCORE");   // its own first ask, whatever it uploaded
    EXPECT_EQ(MyRank("전사"), "1");

    // Begins a new period while the fixed clock stays where it is.
    server.StartWorldBossPeriod();
    EXPECT_EQ(MyRank("마법사"), "RESET_SCORE");
    EXPECT_EQ(MyRank("마법사"), "-");           // last period's scores do not count
    EXPECT_FALSE(server.WorldBossBest("user01"));
}

TEST_F(WorldBossScripts, PeriodsAreWeeksFromMondayMidnight) {
    EXPECT_EQ(server.WorldBossPeriod(), "2026-05-04 00:00:00");
    // Uses up the first ask of the week, so the "-" at 23:59:59 on Sunday shows that the period is
    // still the same; one second later the reset is due again.
    MyRank("마법사");
    server.SetTime("2026-05-10 23:59:59");
    EXPECT_EQ(MyRank("마법사"), "-");
    server.SetTime("2026-05-11 00:00:00");
    EXPECT_EQ(server.WorldBossPeriod(), "2026-05-11 00:00:00");
    EXPECT_EQ(MyRank("마법사"), "RESET_SCORE");
}

TEST(WorldBossPeriods, LastAsLongAsTheConfigurationSays) {
    gameserver::Options options;
    // With one-day periods, Wednesday noon belongs to the period that began that midnight, not on
    // Monday.
    options.config.worldBossPeriodDays = 1;
    gameserver::Server server(options);
    server.SetTime("2026-05-06 12:00:00");
    EXPECT_EQ(server.WorldBossPeriod(), "2026-05-06 00:00:00");
}

}  // namespace
