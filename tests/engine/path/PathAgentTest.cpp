/*
 * Runs a path agent together with a small mover on a sample map and checks how they share the
 * work. The agent plans a route of segments and links and raises a notification for each stage;
 * the mover answers by setting the position and telling the agent when a segment or link is done.
 * Tests set a destination, step frames until the agent is idle or on a link, then check its
 * position, path and the mover's journal. Holding the mover on a link lets a test look at the
 * agent or change its orders in mid-crossing.
 */
#include "engine/Clock.h"
#include "engine/path/ElevatorPlatform.h"
#include "engine/path/PathAgent.h"
#include "engine/path/PathMap.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A plain mover: walks segments at `speed`, lands links at once, rides elevators.
class Mover : public Component {
public:
    Journal journal;
    float speed = 10;
    bool holdLinks = false;           // stay on links until told
    // 0 while waiting for the platform, 2 while riding on it; set back to 0 at the start of each
    // link.
    int elevatorState = 0;
    std::vector<float> rideHeights;   // the agent's height on each frame of a ride

    void OnEnable() override {
        // The agent must already be on the object when the mover is enabled, as it is used at
        // once.
        agent = gameObject().GetComponent<PathAgent>();
        ids[0] = agent->onSegmentTraversalStart.Add([this](PathAgent&) { journal.push_back("segment"); });
        ids[1] = agent->onSegmentTraversal.Add([this](PathAgent& a) { Walk(a); });
        ids[2] = agent->onLinkTraversalStart.Add([this](PathAgent& a) {
            journal.push_back(a.linkType());
            elevatorState = 0;
        });
        ids[3] = agent->onLinkTraversal.Add([this](PathAgent& a) { Cross(a); });
    }
    // The handlers capture this component, so they must come off before it goes away. The ids are
    // kept in the order in which they were added.
    void OnDisable() override {
        agent->onSegmentTraversalStart.Remove(ids[0]);
        agent->onSegmentTraversal.Remove(ids[1]);
        agent->onLinkTraversalStart.Remove(ids[2]);
        agent->onLinkTraversal.Remove(ids[3]);
    }

private:
    void Walk(PathAgent& a) {
        Vector2 p = a.position(), goal = a.currentSubGoal();
        // At speed 10 and 60 frames a second a step is about 0.17 units.
        float step = speed * Time::deltaTime();
        // Within one step of the goal the mover snaps onto it, which avoids overshooting and
        // walking back and forth around it. The position is set before the segment is reported
        // complete.
        if (Vector2::Distance(p, goal) <= step) {
            a.SetPosition(goal);
            a.CompleteSegmentTraversal();
        } else {
            a.SetPosition(p + (goal - p).normalized() * step);
        }
    }
    void Cross(PathAgent& a) {
        if (holdLinks) return;
        // Other links are crossed in a single frame by jumping to the far end.
        if (a.linkType() != "elevator") {
            a.SetPosition(a.currentSubGoal());
            a.CompleteLinkTraversal();
            return;
        }
        // The platform is the first child of the elevator's link object.
        Transform* platform = a.linkObject()->GetChild(0);
        Vector2 p = a.position();
        // Boards only when the platform is at rest and within 0.1 of the rider's height, then
        // lines the rider up with the shaft and the platform.
        if (elevatorState == 0 && a.linkCanBeCrossed() && std::fabs(p.y - platform->position().y) < 0.1f) {
            a.SetPosition({a.linkObject()->position().x, platform->position().y});
            elevatorState = 2;
        } else if (elevatorState == 2) {
            // The mover sets no position during the ride, so a change in these heights shows that
            // the rider is being carried.
            rideHeights.push_back(p.y);
            // Gets off when the platform rests level with the link's far end. Checking the height
            // matters because the platform is also at rest where the rider got on.
            if (a.linkCanBeCrossed() && std::fabs(p.y - a.currentSubGoal().y) < 0.1f) {
                a.SetPosition(a.currentSubGoal());
                a.CompleteLinkTraversal();
            }
        }
    }
    PathAgent* agent = nullptr;
    HandlerId ids[4]{};
};

struct Scene {
    TestWorld w;
    PathMap& map = GameObject::Create("map").AddComponent<PathMap>("maps/sample");
    GameObject& character = GameObject::Create("character");
    // Added before the mover, which looks it up when enabled.
    PathAgent& agent = character.AddComponent<PathAgent>();
    Mover& mover = character.AddComponent<Mover>();

    // Frames until the agent idles, at most `seconds` of them.
    bool RunToIdle(double seconds) {
        // Turns seconds into 60 frames each, so 5 s allows 300 steps. The idle check follows the
        // step, so at least one frame runs.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            w.Step();
            if (agent.isIdle()) return true;
        }
        return false;
    }
};

TEST(PathAgent, FollowsAPathAcrossALinkWithItsNotificationsInOrder) {
    Scene s;
    ASSERT_TRUE(s.map.loaded());
    ASSERT_TRUE(s.agent.SetDestination({8, 4}));
    EXPECT_TRUE(s.agent.isFollowingPath());
    EXPECT_FALSE(s.agent.isOnLink());
    EXPECT_NEAR(s.agent.currentSubGoal().x, 3, 1e-4);   // the jump's take-off
    ASSERT_TRUE(s.RunToIdle(5));
    EXPECT_EQ(s.mover.journal, (Journal{"segment", "jump", "segment"}));
    EXPECT_NEAR(s.agent.position().x, 8, 1e-3);
    EXPECT_NEAR(s.agent.position().y, 4, 1e-3);
}

TEST(PathAgent, AnswersTheMoversQuestionsOnALink) {
    Scene s;
    s.mover.holdLinks = true;
    ASSERT_TRUE(s.agent.SetDestination({-12, 6}));
    // Up to 120 frames, or 2 s, to reach the link; the assertion below then fails instead of the
    // loop running forever.
    for (int i = 0; i < 120 && !s.agent.isOnLink(); ++i) s.w.Step();
    ASSERT_TRUE(s.agent.isOnLink());
    s.w.Step(30);
    EXPECT_EQ(s.agent.linkType(), "climb");
    EXPECT_TRUE(s.agent.linkCanBeCrossed());
    EXPECT_NEAR(s.agent.timeOnLink(), 30 / 60.0f, 0.02f);   // its own time on the link, game time
    EXPECT_NEAR(s.agent.linkStart().x, -10, 1e-4);
    EXPECT_NEAR(s.agent.currentSubGoal().y, 6, 1e-4);
    Transform* ladder = s.agent.linkObject();
    ASSERT_NE(ladder, nullptr);
    // The climb goes from height 0 to 6, and its object stands at the middle.
    EXPECT_NEAR(ladder->position().y, 3, 1e-4);
    EXPECT_NEAR(UpOf(*ladder).y, 1, 1e-4);
    EXPECT_NEAR(s.agent.LinkTravelCost({-10, 0}, {-10, 6}), 6, 1e-4);
    EXPECT_EQ(s.agent.segmentNormal(), (Vector2{0, 1}));
}

TEST(PathAgent, ACornerTellsBothSegmentNormals) {
    Scene s;
    s.mover.holdLinks = true;
    s.character.transform().localPosition = {18, 0, 0};
    ASSERT_TRUE(s.agent.SetDestination({24, 1.6f}));
    for (int i = 0; i < 120 && !s.agent.isOnLink(); ++i) s.w.Step();
    ASSERT_EQ(s.agent.linkType(), "corner");
    EXPECT_EQ(s.agent.segmentNormal(), (Vector2{0, 1}));
    Vector2 slope = s.agent.nextSegmentNormal();
    // The slope runs along (5, 2), so its upward normal is (-2, 5) divided by the root of 29,
    // which gives x of about -0.37.
    EXPECT_NEAR(slope.x, -2 / std::sqrt(29.0f), 1e-4);   // perpendicular to the 5 x 2 slope, upwards
    // A corner's cost depends on the turn and not on the points passed in: about 21.8 degrees / 10
    // = 2.18.
    EXPECT_NEAR(s.agent.LinkTravelCost({}, {}), std::atan2(2.0f, 5.0f) * Mathf::Rad2Deg / 10, 1e-3);
}

TEST(PathAgent, ARefusedDestinationChangesNothing) {
    Scene s;
    ASSERT_TRUE(s.agent.SetDestination({-5, 0}));
    auto before = s.agent.path().size();
    // The target is on an island that no link reaches; the earlier path and destination must
    // survive the refusal.
    EXPECT_FALSE(s.agent.SetDestination({52, 0}));
    EXPECT_EQ(s.agent.path().size(), before);
    EXPECT_NEAR(s.agent.destination().x, -5, 1e-4);
}

TEST(PathAgent, StopOnASegmentIdlesButALinkIsCrossedToItsEnd) {
    Scene s;
    ASSERT_TRUE(s.agent.SetDestination({-5, 0}));
    s.w.Step(3);
    s.agent.Stop();
    EXPECT_TRUE(s.agent.isIdle());

    s.mover.holdLinks = true;
    ASSERT_TRUE(s.agent.SetDestination({8, 4}));
    for (int i = 0; i < 120 && !s.agent.isOnLink(); ++i) s.w.Step();
    s.w.Step();
    ASSERT_TRUE(s.agent.isOnLink());
    s.agent.Stop();
    EXPECT_TRUE(s.agent.isOnLink());                 // still in the air
    // Stopping on a link drops the legs after it and keeps the link itself, so the agent still has
    // somewhere to land.
    EXPECT_EQ(s.agent.path().size(), 1u);
    s.mover.holdLinks = false;
    s.w.Step();
    EXPECT_TRUE(s.agent.isIdle());
    EXPECT_NEAR(s.agent.position().y, 4, 1e-4);      // landed where the jump goes
}

TEST(PathAgent, ANewDestinationMidLinkStartsWhereTheLinkLands) {
    Scene s;
    s.mover.holdLinks = true;
    ASSERT_TRUE(s.agent.SetDestination({6, 4}));
    for (int i = 0; i < 120 && !s.agent.isOnLink(); ++i) s.w.Step();
    s.w.Step();
    // The jump in progress is kept, and the new route is joined on where it lands.
    ASSERT_TRUE(s.agent.SetDestination({10, 4}));
    EXPECT_TRUE(s.agent.isOnLink());
    EXPECT_EQ(s.agent.linkType(), "jump");
    s.mover.holdLinks = false;
    ASSERT_TRUE(s.RunToIdle(3));
    EXPECT_NEAR(s.agent.position().x, 10, 1e-3);
}

TEST(PathAgent, AnElevatorCarriesItsRiderAndIsCrossableOnlyAtRest) {
    Scene s;
    s.character.transform().localPosition = {14, 0, 0};
    ASSERT_TRUE(s.agent.SetDestination({20, 8}));
    ElevatorPlatform* lift = nullptr;
    bool sawMoving = false;
    for (int i = 0; i < 600 && !s.agent.isIdle(); ++i) {
        s.w.Step();
        if (s.agent.isOnLink()) {
            // Kept in a variable outside the loop, because the agent has left the link by the time
            // the lift is checked.
            lift = s.map.Elevator(s.agent.linkIndex());
            if (lift && !lift->atRest()) {
                sawMoving = true;
                EXPECT_FALSE(s.agent.linkCanBeCrossed());
            }
        }
    }
    ASSERT_TRUE(s.agent.isIdle());
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(sawMoving);
    EXPECT_EQ(s.mover.journal, (Journal{"segment", "elevator", "segment"}));
    EXPECT_NEAR(s.agent.position().y, 8, 1e-3);
    // Must hold before front() is read below.
    ASSERT_FALSE(s.mover.rideHeights.empty());
    EXPECT_LT(s.mover.rideHeights.front(), 1);        // it rode up from the ground
    EXPECT_EQ(lift->gameObject().layer, 8);
}

TEST(PathAgent, RandomDestinationsStayOnReachableGround) {
    Scene s;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(s.agent.SetRandomDestination());
        // The unlinked island starts at x = 50.
        EXPECT_LT(s.agent.destination().x, 50);   // never the unlinked island
    }
}

TEST(PathAgent, WithoutAMapEveryRequestIsRefused) {
    TestWorld w;
    auto& agent = w.Add<PathAgent>("lost");
    EXPECT_FALSE(agent.SetDestination({1, 0}));
    EXPECT_FALSE(agent.SetRandomDestination());
    // A map that failed to load serves no better than having none, and its name is logged.
    auto& broken = w.Add<PathMap>("broken", "maps/does-not-exist");
    EXPECT_FALSE(broken.loaded());
    EXPECT_FALSE(agent.SetDestination({1, 0}));
    EXPECT_TRUE(w.world().Messages().Contains("maps/does-not-exist"));
}

}  // namespace
