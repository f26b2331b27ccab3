/*
 * Checks the batch draws, both through the three draw scripts over HTTP and by calling DrawScript
 * directly. A request carries the player's current experience and a batch size; the reply is JSON
 * with the drawn indexes, the raised experience and the level that goes with it. Random seeds are
 * fixed, so the statistical comparisons give the same result at each run instead of failing now
 * and then.
 */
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
// Throws on a body that is not JSON, an empty one included, and on a missing field. It therefore
// suits accepted draws; refused ones are compared as text.
Drawn Parse(const std::string& body) {
    auto j = nlohmann::json::parse(body);
    return {j.at("draw").get<std::vector<int>>(), j.at("draw_exp").get<long long>(), j.at("level").get<int>()};
}

// The server is built directly in the caller's variable, so it need be neither copied nor moved.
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
        // Each draw earns one point: 100 with a batch of 30 gives 130. The level is that of the
        // raised experience, not of the one sent.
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
    // Each row spoils one thing in an otherwise good query. In the last, 2147483640 + 10 =
    // 2147483650 passes the int maximum of 2147483647, although the number sent still fits.
    const std::vector<servertest::Form> refused = {
        {{"count", "10"}},                                  // no experience
        {{"draw", "5"}},                                    // no count
        {{"draw", "-1"}, {"count", "10"}},                  // the blocked experience is the game's to keep
        {{"draw", "-5"}, {"count", "10"}},
        {{"draw", "x"}, {"count", "10"}},
        {{"draw", "5"}, {"count", "7"}},
        {{"draw", "12x"}, {"count", "10"}},
        {{"draw", ""}, {"count", "10"}},
        {{"draw", "5"}, {"count", "20"}},                   // not a batch size
        {{"draw", "5"}, {"count", "10"}, {"count", "30"}},  // given twice
        {{"draw", "2147483640"}, {"count", "10"}},          // past int range
    };
    for (const char* script : {"api/draw_proc.php", "api/aura_draw_proc.php", "api/pet_draw_proc.php"})
        for (const auto& query : refused) {
            SCOPED_TRACE(std::string(script) + "?" + servertest::Query(query));
            auto reply = client.Get(script, query);
            // A refusal shows in the empty body alone; the status stays 200.
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.body, "");
        }
}

TEST(DrawScript, AuraAndPetDrawsNameTheirThirtyTwoItemsLowGradesLikelier) {
    gameserver::Server server = Seeded(5);
    ServerClient client(server.Start());
    struct Case {
        const char* script;
        int exp;
        int level;   // of exp + 30000 on the kind's table
    };
    // 30000 from 0 reaches level 6 on both tables (19530 after six steps, 39530 after seven);
    // at or past a table's whole sum the level is its length.
    for (const Case& c : {Case{"api/aura_draw_proc.php", 0, 6}, Case{"api/pet_draw_proc.php", 0, 6},
                          Case{"api/pet_draw_proc.php", 1559530, 25}, Case{"api/aura_draw_proc.php", 3389530, 40}}) {
        SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.exp));
        auto reply = client.Get(c.script, {{"draw", std::to_string(c.exp)}, {"count", "30000"}});
        ASSERT_EQ(reply.status, 200);
        Drawn d = Parse(reply.body);
        ASSERT_EQ(d.draw.size(), 30000u);
        std::vector<int> seen(32);
        for (int i : d.draw) {
            ASSERT_TRUE(i >= 0 && i < 32) << i;
            ++seen[static_cast<std::size_t>(i)];
        }
        EXPECT_EQ(d.exp, c.exp + 30000);
        EXPECT_EQ(d.level, c.level);
        // Compares the four lowest items with the four highest. The factor of ten must hold at the
        // tables' ends too, where the level is highest.
        EXPECT_GT(seen[0] + seen[1] + seen[2] + seen[3], 10 * (seen[28] + seen[29] + seen[30] + seen[31]));
    }
}

TEST(DrawScript, TheSameSeedAndRequestsGiveTheSameReplies) {
    auto run = [](std::uint64_t seed) {
        gameserver::Server server = Seeded(seed);
        ServerClient client(server.Start());
        std::string all;
        // Joining three replies compares the whole sequence, so the second and third draws must
        // repeat as well as the first.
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
    // The pairs sit on either side of a step: 29 is still level 0 and 30 is level 1. Past the last
    // step, at 4464230, the level stays 50 however large the experience grows.
    for (const Case& c : {Case{0, 0}, Case{29, 0}, Case{30, 1}, Case{614229, 24}, Case{614230, 25}, Case{4464229, 49},
                          Case{4464230, 50}, Case{100000000, 50}})
        EXPECT_EQ(gameserver::DrawScript::LevelOf(c.exp), c.level) << c.exp;

    // Both calls start from the same seed, so the difference in the mean comes from the odds at
    // the two levels and not from luck.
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
