// The path mover across segments and each kind of link.

#include "battle/CharacterWorld.h"
#include "battle/TransformBasedMovementFix.h"
#include "data/BigValue.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "skills/SkillController.h"

#include "support/TestWorld.h"

#include "engine/Transform.h"
#include "engine/path/PathAgent.h"
#include "engine/path/PathMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A moving object with its agent and mover over a map given as JSON (or the sample map).
struct MoverFixture {
    // Builds the managers before the mover, and takes the sample map when graphJson is null. The
    // listeners capture this, so the fixture must not be copied or moved after construction.
    explicit MoverFixture(const char* graphJson) {
        game = &tw.Add<GameController>("GameController");
        pools = &tw.Add<ObjectPoolManager>("ObjectPoolManager");
        CharacterWorld::RegisterTemplates();
        skills = &tw.Add<SkillController>("SkillController");
        auto& map = engine::GameObject::Create("Map").AddComponent<engine::PathMap>();
        if (graphJson)
            map.SetGraph(*engine::PathGraph::FromJson(nlohmann::json::parse(graphJson)));
        else
            map.Load("maps/sample");
        engine::GameObject& o = engine::GameObject::Create("Mover");
        agent = &o.AddComponent<engine::PathAgent>();
        // Heard before the mover, which may finish the link inside the same notification.
        agent->onLinkTraversalStart.Add([this](engine::PathAgent& a) { lastLinkType = a.linkType(); });
        mover = &o.AddComponent<TransformBasedMovementFix>();
        // Added after the mover, so the state recorded here is the one the mover has left for this
        // step.
        agent->onLinkTraversal.Add([this](engine::PathAgent&) {
            ++linkSteps;
            states.push_back(mover->state);
        });
    }
    // The position comes first because the path is planned from it. A failed ASSERT leaves only
    // this function, and the calling test goes on.
    void Start(engine::Vector2 from, engine::Vector2 to) {
        agent->SetPosition(from);
        ASSERT_TRUE(agent->SetDestination(to));
    }
    engine::Vector2 Position() const { return agent->position(); }

    TestWorld tw;
    GameController* game = nullptr;
    SkillController* skills = nullptr;
    ObjectPoolManager* pools = nullptr;
    engine::PathAgent* agent = nullptr;
    TransformBasedMovementFix* mover = nullptr;
    // Counts the steps spent on links over the whole run; states gets one entry for each of them.
    int linkSteps = 0;
    std::vector<int> states;
    std::string lastLinkType;
};

// Two level segments with a gap of ten units, joined by a single link. The %s is a plain marker
// that GapWith replaces, not a printf format.
constexpr const char* kGap = R"({"segments": [{"from": [-20, 0], "to": [0, 0]}, {"from": [10, 0], "to": [30, 0]}],
    "links": [{"type": "%s", "from": [0, 0], "to": [10, 0]}]})";

std::string GapWith(const char* type) {
    std::string s = kGap;
    s.replace(s.find("%s"), 2, type);
    return s;
}

}  // namespace

TEST(PathMover, MoveToStopsAtTheGoal) {
    engine::Vector2 p;
    EXPECT_FALSE(TransformBasedMovementFix::MoveTo({0, 0}, {10, 0}, 4, p));
    EXPECT_FLOAT_EQ(p.x, 4);
    // The goal is exactly 5 away (3, 4, 5 triangle), so a step of 5 reaches it and the call
    // returns true.
    EXPECT_TRUE(TransformBasedMovementFix::MoveTo({0, 0}, {3, 4}, 5, p));
    EXPECT_FLOAT_EQ(p.y, 4);
    // Projected onto the segment's line first.
    EXPECT_FALSE(TransformBasedMovementFix::MoveAlongSegment({0, 1}, {10, 2}, {0, 0}, {1, 0}, 2, p));
    // The start (0, 1) drops to (0, 0) and the goal (10, 2) to (10, 0); a step of 2 along the line
    // then gives (2, 0).
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST(PathMover, AJumpTenLongAtSpeedFiveLastsTwoSecondsAndPeaksThreeHigh) {
    const std::string map = GapWith("jump");
    MoverFixture f(map.c_str());
    f.Start({-0.5f, 0}, {12, 0});
    float peak = 0, atOne = 0, longest = 0;
    for (int i = 0; i < 400; ++i) {
        f.tw.Step();
        // Frames spent walking would blur the measurements, so only those on the link count.
        if (!f.agent->isOnLink()) continue;
        peak = std::max(peak, f.Position().y);
        longest = std::max(longest, f.mover->timeOnLink);
        // The window is slightly wider than half a frame (1/120 s, about 0.0083), so some frame
        // lands in it at 60 per second.
        if (std::fabs(f.mover->timeOnLink - 1.0f) < 0.009f) atOne = f.Position().y;
    }
    EXPECT_FLOAT_EQ(f.mover->timeToCompleteLink, 2.0f);
    // The last frame seen on the link may lie up to one frame before the end of the jump.
    EXPECT_NEAR(longest, 2.0f, 1.0f / 60);
    EXPECT_NEAR(peak, 3.0f, 1e-3f);
    EXPECT_NEAR(atOne, 3.0f, 1e-3f);
    EXPECT_NEAR(f.Position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(f.Position().y, 0.0f, 1e-3f);
}

TEST(PathMover, ATeleportLinkWaitsForTheSharedFlagThenCoolsDownByMap) {
    struct Case {
        EnumManager::Maps map;
        float cool;
    };
    for (const Case& c : {Case{EnumManager::Maps::NomalStage, 0.7f}, Case{EnumManager::Maps::SkillDungeon, 0.35f}}) {
        const std::string map = GapWith("teleport");
        MoverFixture f(map.c_str());
        f.game->nowMap = c.map;
        f.tw.Step();                                   // the controller's first frame readies teleports
        // Lowered only after the controller's first frame, which would have raised it again.
        f.skills->isReadyTeleport = false;
        f.Start({-1, 0}, {12, 0});
        // Walking one unit to the link takes part of this second, and the mover spends the rest
        // waiting.
        f.tw.Run(1.0);
        EXPECT_TRUE(f.agent->isOnLink());
        EXPECT_NEAR(f.Position().x, 0.0f, 1e-3f);     // waiting at the link start
        EXPECT_EQ(f.pools->GetActiveCount("Teleport"), 0);

        f.skills->isReadyTeleport = true;
        f.tw.Step();
        EXPECT_GE(f.Position().x, 10.0f);              // across in one step
        EXPECT_EQ(f.pools->GetActiveCount("Teleport"), 1);
        // Using the link lowers the shared flag, which starts the cooldown.
        EXPECT_FALSE(f.skills->isReadyTeleport);
        // The checks sit 0.05 s on either side of the cooldown: for 0.7 s the flag is still down
        // at 0.65 s and up again at 0.75 s.
        f.tw.Run(c.cool - 0.05);
        EXPECT_FALSE(f.skills->isReadyTeleport);
        f.tw.Run(0.1);
        EXPECT_TRUE(f.skills->isReadyTeleport);
    }
}

TEST(PathMover, ASummonsTeleportUsesItsOwnFlag) {
    const std::string map = GapWith("teleport");
    MoverFixture f(map.c_str());
    f.mover->isSummon = true;
    f.skills->isReadyTeleport = false;    // the character's flag does not hold a summon back
    f.Start({-1, 0}, {12, 0});
    f.tw.Run(0.5);
    EXPECT_GE(f.Position().x, 10.0f);
    EXPECT_FALSE(f.mover->isReadyTeleport);
    // By now 1.3 s have passed since the start, enough for the summon's own flag to return.
    f.tw.Run(0.8);
    EXPECT_TRUE(f.mover->isReadyTeleport);
}

TEST(PathMover, ACornerWithoutRotationCompletesAtOnce) {
    // No link is listed; the agent itself reports the joint at (5, 0) as a link of type corner.
    MoverFixture f(R"({"segments": [{"from": [0, 0], "to": [5, 0]}, {"from": [5, 0], "to": [10, 2]}], "links": []})");
    // With rotation off there is no turn to play out at the joint, so the link can finish
    // immediately.
    f.mover->enableAgentRotation = false;
    f.Start({1, 0}, {9, 1.6f});
    f.tw.Run(3.0);
    EXPECT_EQ(f.lastLinkType, "corner");
    EXPECT_EQ(f.linkSteps, 0);   // done inside its start: no step on the link
    EXPECT_NEAR(f.Position().x, 9.0f, 0.05f);
}

TEST(PathMover, AShortClimbStillTakesThreeSteps) {
    // At the default climb speed of 5 a height of 0.05 takes 0.01 s, less than one frame, so the
    // steps counted below come from a minimum and not from the distance.
    MoverFixture f(R"({"segments": [{"from": [-10, 0], "to": [10, 0]}, {"from": [-10, 0.05], "to": [10, 0.05]}],
        "links": [{"type": "climb", "from": [0, 0], "to": [0, 0.05], "object": {"position": [0, 0], "up": [0, 1]}}]})");
    f.Start({-0.5f, 0}, {0.5f, 0.05f});
    f.tw.Run(2.0);
    EXPECT_EQ(f.lastLinkType, "climb");
    EXPECT_GE(f.linkSteps, 3);
    EXPECT_NEAR(f.Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(f.Position().y, 0.05f, 1e-3f);
}

TEST(PathMover, AnElevatorRideEndsOnlyAfterStepsOffAndFourSteps) {
    MoverFixture f(nullptr);   // the sample map: an elevator at x 16 between heights 0 and 8
    f.Start({14, 0}, {18, 8});
    f.tw.Run(15.0);
    ASSERT_EQ(f.lastLinkType, "elevator");
    EXPECT_GE(f.linkSteps, 4);
    // The checks below read the last and the largest element, which an empty list does not have.
    ASSERT_FALSE(f.states.empty());
    EXPECT_EQ(f.states.back(), 3);   // the last link step was stepping off
    EXPECT_EQ(*std::max_element(f.states.begin(), f.states.end()), 3);
    // The ride moves through its states in rising order and does not fall back to an earlier one.
    EXPECT_TRUE(std::is_sorted(f.states.begin(), f.states.end()));
    EXPECT_NEAR(f.Position().y, 8.0f, 0.05f);
    EXPECT_NEAR(f.Position().x, 18.0f, 0.05f);
}

TEST(PathMover, SpeedsAtOrBelowZeroBecomeSmallPositiveOnes) {
    TestWorld tw;
    // Created inactive, so the speeds can be set before the component wakes. Activation is what
    // corrects them.
    engine::GameObject& o = engine::GameObject::Create("o", nullptr, false);
    auto& m = o.AddComponent<TransformBasedMovementFix>();
    m.jumpSpeed = 0;
    m.fallSpeed = -3;
    o.SetActive(true);
    EXPECT_FLOAT_EQ(m.jumpSpeed, 0.01f);
    EXPECT_FLOAT_EQ(m.fallSpeed, 0.01f);
    // A speed that is already positive keeps its default.
    EXPECT_FLOAT_EQ(m.climbSpeed, 5);
}
