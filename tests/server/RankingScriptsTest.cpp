/*
 * Checks the ranking boards for stages, the world boss and guilds as the exact text or JSON a
 * client receives. Stage and boss scores are uploaded through their own scripts; guild scores are
 * written into the database file by SQL. The two text boards answer with the list's time, a '*'
 * and the rows, or with "skip" when the client sends back the time of the list it already has. The
 * stage list is rebuilt at most once a minute, so those tests depend on when the clock is moved
 * between uploads and reads.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace servertest;

namespace {

class RankingScripts : public ::testing::Test {
protected:
    gameserver::Server server;
    ServerClient http{server.Start()};

    void SetUp() override { server.SetTime("2026-05-01 10:00:00"); }

    // Creates the account on first use only, so a second call for the same id just uploads again.
    // The ASSERT leaves this helper and not the calling test, which runs on with the failure
    // recorded.
    void Ranked(const std::string& id, int stage, int level, const std::string& skin = "skin0") {
        if (!server.FindAccount(id)) server.PutAccount(id, "닉" + id, "d", Record("{}"));
        ASSERT_EQ(http.Post("stage_rank_up.php", {{"user_id", id}, {"nickname", "닉" + id}, {"stage", std::to_string(stage)},
                                                  {"level", std::to_string(level)}, {"skin_index", skin}})
                      .body,
                  "SUCCESS");
    }
    // The date goes into the query string and has to be escaped, since it holds spaces and colons
    // and one test puts an '&' in it.
    std::string Board(const std::string& date = "") {
        return http.Post("get_stage_rank.php?date=" + Escape(date), {}).body;
    }
    // Splits at the first '*'. For "skip", which has none, both helpers return the whole text:
    // find gives npos, and npos + 1 wraps to 0.
    static std::string TimeOf(const std::string& reply) { return reply.substr(0, reply.find('*')); }
    static std::string RowsOf(const std::string& reply) { return reply.substr(reply.find('*') + 1); }
};

TEST_F(RankingScripts, StageBoardOrdersByStageThenLevelThenEarlierUpload) {
    // Uploads are one second apart so that ties have an order. c leads with stage 12; b and d tie
    // on stage 10 and level 7, and b uploaded two seconds earlier; a has the same stage but only
    // level 5.
    Ranked("a", 10, 5);
    server.AdvanceTime(std::chrono::seconds(1));
    Ranked("b", 10, 7, "skin2");
    server.AdvanceTime(std::chrono::seconds(1));
    Ranked("c", 12, 1);
    server.AdvanceTime(std::chrono::seconds(1));
    Ranked("d", 10, 7);

    std::string reply = Board();
    // The list's time is that of this first read, three seconds after the first upload.
    EXPECT_EQ(TimeOf(reply), "2026-05-01 10:00:03");
    EXPECT_EQ(RowsOf(reply), "1@닉c@12@skin0@1%2@닉b@10@skin2@7%3@닉d@10@skin0@7%4@닉a@10@skin0@5%");
    // The own rank agrees with the board.
    for (const auto& [id, rank] : std::vector<std::pair<std::string, std::string>>{{"c", "1"}, {"b", "2"}, {"d", "3"}, {"a", "4"}})
        EXPECT_EQ(http.Get("get_rank.php", {{"nickname", "닉" + id}}).body, rank) << id;
}

TEST_F(RankingScripts, StageBoardAnswersSkipForItsListTimeAndRebuildsOnceAMinute) {
    // This read also builds the empty list, which is why the upload on the next line stays
    // invisible until a minute has passed.
    EXPECT_EQ(Board(), "2026-05-01 10:00:00*");   // nobody ranked: a time and no rows
    Ranked("a", 3, 1);
    std::string first = Board("2000-01-01 00:00:00");
    EXPECT_EQ(first, "2026-05-01 10:00:00*");    // within the minute the old list stands
    EXPECT_EQ(Board(TimeOf(first)), "skip");

    // Exactly 60 seconds after the list was built is enough for a rebuild. The rows have changed,
    // so the list takes the new time.
    server.AdvanceTime(std::chrono::seconds(60));
    std::string second = Board(TimeOf(first));
    EXPECT_EQ(second, "2026-05-01 10:01:00*1@닉a@3@skin0@1%");
    EXPECT_EQ(Board(TimeOf(second)), "skip");
    // If an unchanged rebuild took a new time, clients would download the same rows again every
    // minute.
    server.AdvanceTime(std::chrono::seconds(120));   // rebuilt, unchanged: the list keeps its time
    EXPECT_EQ(Board(TimeOf(second)), "skip");
    // Escaped, the whole text arrives as one date value. It matches no list time, so the full list
    // is sent.
    EXPECT_EQ(Board("nonsense&date=x"), second);
}

TEST_F(RankingScripts, StageBoardHoldsTheTopHundred) {
    // Player i reaches stage i, so the 105 players cover stages 0 to 104. The best hundred are
    // stages 104 down to 5, which makes u5 the last row and leaves out u0 to u4.
    for (int i = 0; i < 105; ++i) Ranked("u" + std::to_string(i), i, 1);
    std::string rows = RowsOf(Board());
    // Every row ends in '%', so counting that character counts the rows.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '%'), 100);
    EXPECT_EQ(rows.substr(0, rows.find('%')), "1@닉u104@104@skin0@1");
    // The search starts one character before the closing '%', so it finds the end of row 99; the
    // text after it is row 100.
    EXPECT_EQ(rows.substr(rows.rfind('%', rows.size() - 2) + 1), "100@닉u5@5@skin0@1%");
}

TEST_F(RankingScripts, WorldBossBoardListsThePeriodsBestsWithMantissaAndExponent) {
    server.SetTime("2026-05-06 12:00:00");
    // The costume and level in a board row come from the saved record. a shows skin1 and 42, while
    // b, whose record sets neither here, shows 0 for both.
    server.PutAccount("a", "닉a", "d", Record(GameRecord({{"equipCostumeName", "skin1"}, {"level", 42}})));
    server.PutAccount("b", "닉b", "d", Record(GameRecord()));
    auto upload = [&](const std::string& id, const std::string& mantissa, const std::string& exponent) {
        return http.Post("dragon_rank_up.php", {{"user_id", id}, {"score_mantissa", mantissa}, {"score_exponent", exponent}}).body;
    };
    ASSERT_EQ(upload("a", "1.5", "12"), "SUCCESS");
    ASSERT_EQ(upload("b", "9.75", "12"), "SUCCESS");
    auto board = [&](const std::string& date) { return http.Post("get_dragon_rank.php?date=" + Escape(date), {}).body; };
    std::string reply = board("");
    // Both exponents are 12, so the mantissa decides: 9.75 goes before 1.5 although it was
    // uploaded later.
    EXPECT_EQ(reply, "2026-05-06 12:00:00*1@닉b@9.75@12@0@0%2@닉a@1.5@12@skin1@42%");
    EXPECT_EQ(board(TimeOf(reply)), "skip");
    // A new period starts with an empty board.
    server.StartWorldBossPeriod();
    // A minute later the board is sent again with a new time and no rows, so a client still
    // holding the old list does not get "skip".
    server.AdvanceTime(std::chrono::seconds(60));
    EXPECT_EQ(board(TimeOf(reply)), "2026-05-06 12:01:00*");
}

// Guild scores come from the siege; here they are written straight into the stand-in's database.
class GuildRankingScript : public ::testing::Test {
protected:
    // A file and not a database private to the server, because Sql() opens its own connection to
    // it. The process id keeps test programs running side by side apart.
    std::filesystem::path db = std::filesystem::temp_directory_path() / ("guild-ranking-" + std::to_string(getpid()) + ".sqlite");
    gameserver::Server server{gameserver::Options{.dbPath = db.string()}};
    ServerClient http{server.Start()};

    void TearDown() override {
        server.Stop();
        // The server's connection is still open, so its log and shared-memory files are there too.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    }
    void Guild(const std::string& master, const std::string& name, const std::vector<std::string>& members) {
        server.PutAccount(master, "닉" + master, "", Record(GameRecord()));
        http.Post("guild/guild_proc.php", {{"user_id", master}, {"type", "guild_create"}, {"guild_name", name},
                                           {"guild_jointype", "D"}, {"guild_notice", "공지입니다"}, {"guild_info", "소개입니다"},
                                           {"guild_limitstage", "0"}, {"skin_index", "skin0"}});
        auto list = nlohmann::json::parse(http.Post("guild/guild_list.php", {{"user_id", master}}).body);
        // Takes the first guild in the master's list as the one just created; the members below
        // join by that index.
        std::string gidx = std::to_string(list["guilds"][0]["gg_idx"].get<int>());
        for (const auto& id : members) {
            server.PutAccount(id, "닉" + id, "", Record(GameRecord()));
            http.Post("guild/guild_proc.php", {{"type", "guild_join"}, {"gidx", gidx}, {"skin_index", "skin0"}, {"user_id", id}});
        }
    }
    // Writes past the server through a second connection, so the tables must already exist and the
    // change must be made before the ranking is requested.
    void Sql(const std::string& statement) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(handle, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
        sqlite3_close(handle);
    }
};

TEST_F(GuildRankingScript, GuildsRankByTheirMembersScoresThenExperience) {
    Guild("m1", "하나", {"g1", "g2"});
    Guild("m2", "두울", {});
    Guild("m3", "세엣", {"g3"});
    // The members' scores add up to 1400 for 하나 (700 + 700), 1400 for 두울 and 1500 for 세엣 (900 +
    // 600). 하나 and 두울 tie, and the 500 experience puts 두울 ahead.
    Sql("UPDATE guild_users SET score = '700' WHERE user_id IN ('g1', 'g2');"
        "UPDATE guild_users SET score = '1400' WHERE user_id = 'm2';"
        "UPDATE guilds SET exp = 500 WHERE name = '두울';"
        "UPDATE guild_users SET score = '900' WHERE user_id = 'm3';"
        "UPDATE guild_users SET score = '600' WHERE user_id = 'g3';");
    auto reply = nlohmann::json::parse(http.Post("guild/get_guild_ranking.php", {}).body);
    std::vector<std::string> order;
    // Each row is flattened to rank:name:score:experience so one comparison covers order and
    // values. std::to_string prints a double with six decimals, hence 1500.000000.
    for (const auto& row : reply["rankingList"])
        order.push_back(row["rank"].get<std::string>() + ":" + row["gg_name"].get<std::string>() + ":" +
                        std::to_string(row["score"].get<double>()) + ":" + std::to_string(row["gg_exp"].get<int>()));
    EXPECT_EQ(order, (std::vector<std::string>{"1:세엣:1500.000000:0", "2:두울:1400.000000:500", "3:하나:1400.000000:0"}));
}

}  // namespace
