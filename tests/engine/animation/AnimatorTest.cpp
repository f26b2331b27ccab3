#include "engine/Clock.h"
#include "engine/animation/Animator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Ears : public Component {
public:
    std::vector<std::pair<std::string, double>> heard;
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(std::string(name), Time::time()); }
};

struct Rig {
    TestWorld w;
    GameObject& o = GameObject::Create("character");
    Animator& animator = o.AddComponent<Animator>("animation/animators/sample");
    Ears& ears = o.AddComponent<Ears>();
};

TEST(Animator, StartsInItsDefaultStateAndPlaysAStateFromItsStart) {
    Rig r;
    EXPECT_EQ(r.animator.currentState(), "Default");
    ASSERT_TRUE(r.animator.Play("HitEffect"));
    r.w.Run(0.2);
    ASSERT_EQ(r.ears.heard.size(), 1u);
    EXPECT_EQ(r.ears.heard[0].first, "Flash");
    EXPECT_NEAR(r.ears.heard[0].second, 0.1, 1.0 / 60 + 1e-4);
    r.animator.Play("HitEffect");                     // again, from the start
    EXPECT_FLOAT_EQ(r.animator.stateTime(), 0);
    r.w.Run(0.2);
    EXPECT_EQ(r.ears.heard.size(), 2u);
    EXPECT_EQ(r.animator.plays(), (std::vector<std::string>{"HitEffect", "HitEffect"}));
}

TEST(Animator, AOneShotStateGoesOnToItsNextOrHoldsItsEnd) {
    Rig r;
    r.animator.Play("HitEffect");
    r.w.Run(0.4);
    EXPECT_EQ(r.animator.currentState(), "Default");
    r.ears.heard.clear();
    r.animator.Play("Die");
    r.w.Run(1.5);
    EXPECT_EQ(r.animator.currentState(), "Die");
    EXPECT_GE(r.animator.normalizedTime(), 1);
    ASSERT_EQ(r.ears.heard.size(), 1u);               // the event at its very end, once
    EXPECT_EQ(r.ears.heard[0].first, "Fallen");
}

TEST(Animator, ALoopingStateRepeatsItsEvents) {
    Rig r;
    r.animator.Play("Pulse");
    r.w.Run(1.3);
    EXPECT_EQ(r.ears.heard.size(), 3u);               // at 0.25, 0.75, 1.25
}

TEST(Animator, JumpingToTheEndOrAnUnknownState) {
    Rig r;
    r.animator.Play("Die", 1);
    r.w.Step();
    EXPECT_TRUE(r.ears.heard.empty());                // already past its events
    EXPECT_FALSE(r.animator.Play("Nowhere"));
    EXPECT_EQ(r.animator.currentState(), "Die");
    r.animator.Rebind();
    EXPECT_EQ(r.animator.currentState(), "Default");
}

TEST(Animator, StandsStillWhileTheGameIsPaused) {
    Rig r;
    r.animator.Play("HitEffect");
    Time::SetTimeScale(0);
    r.w.Run(1);
    EXPECT_TRUE(r.ears.heard.empty());
    EXPECT_EQ(r.animator.currentState(), "HitEffect");
}

}  // namespace
