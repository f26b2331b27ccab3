#include "ServerClient.h"

#include "server/DrawScript.h"

#include <gtest/gtest.h>

namespace {

using servertest::ServerClient;

struct Drawn {
    std::vector<int> draw;
    long long exp = -1;
    int level = -1;
};
Drawn Parse(const std::string& body) {
    auto j = nlohmann::json::parse(body);
    return {j.at("draw").get<std::vector<int>>(), j.at("draw_exp").get<long long>(), j.at("level").get<int>()};
}

gameserver::Server Seeded(std::uint64_t seed) {
    gameserver::Options o;
    o.drawSeed = seed;
    return gameserver::Server(o);
}

TEST(DrawScript, AnswersExactlyCountIndexesOfTheCommonLadderWithTheNewExperience) {
    gameserver::Server server = Seeded(7);
    ServerClient client(server.Start());
    for (int count : {10, 30, 300, 3000, 30000}) {
        SCOPED_TRACE(count);
        auto reply = client.Get("api/draw_proc.php", {{"draw", "100"}, {"count", std::to_string(count)}});
        ASSERT_EQ(reply.status, 200);
        Drawn d = Parse(reply.body);
        ASSERT_EQ(d.draw.size(), static_cast<std::size_t>(count));
        for (int i : d.draw) ASSERT_TRUE(i >= 0 && i < 40) << i;
        EXPECT_EQ(d.exp, 100 + count);
        EXPECT_EQ(d.level, gameserver::DrawScript::LevelOf(100 + count));
    }
    // A post reads the same fields.
    auto posted = client.Post("api/draw_proc.php", {{"draw", "0"}, {"count", "10"}});
    EXPECT_EQ(Parse(posted.body).draw.size(), 10u);
}

TEST(DrawScript, RefusedQueriesGetAnEmptyBody) {
    gameserver::Server server = Seeded(7);
    ServerClient client(server.Start());
    const std::vector<servertest::Form> refused = {
        {{"count", "10"}},                                  // no experience
        {{"draw", "5"}},                                    // no count
        {{"draw", "-1"}, {"count", "10"}},                  // the blocked experience is the game's to keep
        {{"draw", "12x"}, {"count", "10"}},
        {{"draw", ""}, {"count", "10"}},
        {{"draw", "5"}, {"count", "20"}},                   // not a batch size
        {{"draw", "5"}, {"count", "10"}, {"count", "30"}},  // given twice
        {{"draw", "2147483640"}, {"count", "10"}},          // past int range
    };
    for (const auto& query : refused) {
        SCOPED_TRACE(servertest::Query(query));
        auto reply = client.Get("api/draw_proc.php", query);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "");
    }
}

TEST(DrawScript, TheSameSeedAndRequestsGiveTheSameReplies) {
    auto run = [](std::uint64_t seed) {
        gameserver::Server server = Seeded(seed);
        ServerClient client(server.Start());
        std::string all;
        for (const char* count : {"10", "300", "30"}) all += client.Get("api/draw_proc.php", {{"draw", "50"}, {"count", count}}).body;
        return all;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST(DrawScript, LevelsFollowTheFiftyStepTableAndTheOddsImproveWithIt) {
    struct Case {
        long long exp;
        int level;
    };
    for (const Case& c : {Case{0, 0}, Case{29, 0}, Case{30, 1}, Case{614229, 24}, Case{614230, 25}, Case{4464229, 49},
                          Case{4464230, 50}, Case{100000000, 50}})
        EXPECT_EQ(gameserver::DrawScript::LevelOf(c.exp), c.level) << c.exp;

    auto meanIndex = [](long long exp) {
        gameserver::DrawScript script(3);
        Drawn d = Parse(script.Draw(std::to_string(exp), std::string("30000")));
        double sum = 0;
        for (int i : d.draw) sum += i;
        return sum / static_cast<double>(d.draw.size());
    };
    EXPECT_GT(meanIndex(4464230), meanIndex(0) + 3);
}

}  // namespace
