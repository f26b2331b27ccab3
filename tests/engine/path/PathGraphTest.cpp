#include "engine/Random.h"
#include "engine/World.h"
#include "engine/path/PathGraph.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;

namespace {

PathGraph Sample() {
    TestWorld w;
    auto text = w.world().Assets().LoadText("maps/sample");
    EXPECT_TRUE(text);
    std::string error;
    auto g = PathGraph::FromJson(nlohmann::json::parse(text.value_or("{}")), &error);
    EXPECT_TRUE(g) << error;
    return g ? *g : PathGraph{};
}

// The link types a path crosses, in order.
std::vector<std::string> Links(const PathGraph& g, const std::vector<PathLeg>& legs) {
    std::vector<std::string> out;
    for (const PathLeg& l : legs)
        if (l.onLink) out.push_back(g.links()[static_cast<std::size_t>(l.link)].type);
    return out;
}

using Types = std::vector<std::string>;

TEST(PathGraph, PlansAcrossEachKindOfLink) {
    const PathGraph g = Sample();
    struct Case {
        Vector2 from, to;
        Types links;
    };
    const Case cases[] = {
        {{0, 0}, {8, 4}, {"jump"}},                       // up onto the ledge
        {{8, 4}, {13, 0}, {"fall"}},                      // off its far end
        {{0, 0}, {-12, 6}, {"climb"}},                    // up the ladder
        {{-12, 6}, {0, 0}, {"climb"}},                    // and down again
        {{0, 0}, {20, 8}, {"elevator"}},
        {{0, 0}, {33, 10}, {"teleport"}},
        {{0, 0}, {24, 1.6f}, {"corner"}},                 // where the ground turns into a slope
        {{5, 0}, {-5, 0}, {}},                            // along one segment
    };
    for (const Case& c : cases) {
        auto legs = g.Plan(c.from, c.to);
        ASSERT_TRUE(legs) << c.to.x << "," << c.to.y;
        EXPECT_EQ(Links(g, *legs), c.links) << c.to.x << "," << c.to.y;
        EXPECT_LT(Vector2::Distance(legs->back().end, c.to), 0.01f);
        for (std::size_t i = 1; i < legs->size(); ++i)   // legs join end to start
            EXPECT_LT(Vector2::Distance((*legs)[i - 1].end, (*legs)[i].start), 1e-3f);
    }
}

TEST(PathGraph, APathMayChainJumpAndTeleportLinks) {
    const PathGraph g = Sample();
    // From the ledge: back down, over to the teleport, on to the island.
    auto legs = g.Plan({8, 4}, {34, 10});
    ASSERT_TRUE(legs);
    EXPECT_EQ(Links(g, *legs), (Types{"jump", "teleport"}));   // the jump taken backwards, then the teleport
    EXPECT_FALSE(g.Plan({34, 10}, {0, 0}));                    // the teleport is one-way, the island a dead end
}

TEST(PathGraph, RefusesWhatCannotBeReached) {
    const PathGraph g = Sample();
    EXPECT_FALSE(g.Plan({0, 0}, {52, 0}));     // an island with no link
    EXPECT_FALSE(g.Plan({0, 0}, {0, 40}));     // far off any surface
    auto legs = g.Plan({13, 0}, {8, 4});       // the fall is one-way: the way up is the jump
    ASSERT_TRUE(legs);
    EXPECT_EQ(Links(g, *legs), (Types{"jump"}));
}

TEST(PathGraph, AlreadyThereNeedsNoLegs) {
    const PathGraph g = Sample();
    auto legs = g.Plan({1, 0}, {1, 0.5f});
    ASSERT_TRUE(legs);
    EXPECT_TRUE(legs->empty());
}

TEST(PathGraph, LinkCostsFollowTheirKind) {
    const PathGraph g = Sample();
    for (const PathLink& l : g.links()) {
        if (l.type == "teleport") {
            EXPECT_FLOAT_EQ(l.TravelCost(l.start, l.end), 1);
        } else if (l.type == "jump") {
            EXPECT_FLOAT_EQ(l.TravelCost(l.start, l.end), Vector2::Distance(l.start, l.end));
        } else if (l.type == "corner") {
            EXPECT_GT(l.TravelCost({0, 0}, {0, 0}), 0);   // the slope turns the body
        }
    }
}

TEST(PathGraph, RandomDestinationsAreReachableAndRepeatWithTheSeed) {
    const PathGraph g = Sample();
    RandomSource a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        auto p = g.RandomReachablePoint({52, 0}, a);   // on the island: it never leaves it
        ASSERT_TRUE(p);
        EXPECT_GE(p->x, 50);
        EXPECT_LE(p->x, 55);
        auto q = g.RandomReachablePoint({0, 0}, b);
        ASSERT_TRUE(q);
        EXPECT_TRUE(g.Plan({0, 0}, *q)) << q->x << "," << q->y;
        EXPECT_LT(q->x, 50);
    }
    RandomSource c(7);
    auto first = g.RandomReachablePoint({52, 0}, c);
    RandomSource d(7);
    EXPECT_EQ(first, g.RandomReachablePoint({52, 0}, d));
}

TEST(PathGraph, BadMapDataIsRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"([1, 2])", "object"},
        {R"({"segments": []})", "segments"},
        {R"({"segments": [{"from": [0, 0]}]})", "segment 0"},
        {R"({"segments": [{"from": [0, 0], "to": ["a", 1]}]})", "segment 0"},
        {R"({"segments": [{"from": [0, 0], "to": [5, 0]}], "links": [{"from": [0, 0], "to": [1, 0]}]})", "type"},
        {R"({"segments": [{"from": [0, 0], "to": [5, 0]}], "links": [{"type": "jump", "from": [0, 0], "to": [9, 9]}]})",
         "link 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PathGraph::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
