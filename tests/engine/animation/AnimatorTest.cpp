/*
 * Plays animator states in a simulated world and checks three results: the current state, the
 * events a sibling component hears, and where a path puts its child. A test calls Play, runs
 * frames so that game time moves on, then reads the recorded log or position. Tests that need a
 * world build a fresh one, so the clock and the log start clean. Most use a shared rig with a
 * sample animator, while the path tests feed inline JSON to the controller parser.
 */
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Sits on the same object as the Animator and pairs each event name with the game time of its
// arrival, so a test can check count, order and timing.
class Ears : public Component {
public:
    std::vector<std::pair<std::string, double>> heard;
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(std::string(name), Time::time()); }
};

struct Rig {
    // Members are built from top to bottom, so the world exists before the object and its
    // components are created.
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
    // Events arrive with the frame that reaches them, so the time may be off from 0.1 by up to one
    // 1/60 s frame; 1e-4 allows for rounding.
    EXPECT_NEAR(r.ears.heard[0].second, 0.1, 1.0 / 60 + 1e-4);
    r.animator.Play("HitEffect");                     // again, from the start
    EXPECT_FLOAT_EQ(r.animator.stateTime(), 0);
    r.w.Run(0.2);
    // The log was not cleared, so the second entry proves that playing the current state again
    // fires its event again.
    EXPECT_EQ(r.ears.heard.size(), 2u);
    EXPECT_EQ(r.animator.plays(), (std::vector<std::string>{"HitEffect", "HitEffect"}));
}

TEST(Animator, AOneShotStateGoesOnToItsNextOrHoldsItsEnd) {
    Rig r;
    r.animator.Play("HitEffect");
    // 0.4 s outlasts the one-shot state, which then hands over to its next state by itself.
    r.w.Run(0.4);
    EXPECT_EQ(r.animator.currentState(), "Default");
    r.ears.heard.clear();
    r.animator.Play("Die");
    r.w.Run(1.5);
    EXPECT_EQ(r.animator.currentState(), "Die");
    // A state with no next stays current after its end, so its normalized time may reach or pass
    // 1.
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
    // The second argument is a fraction of the state's length: 1 starts at the end.
    r.animator.Play("Die", 1);
    r.w.Step();
    EXPECT_TRUE(r.ears.heard.empty());                // already past its events
    // A refused Play reports false and leaves the current state as it was.
    EXPECT_FALSE(r.animator.Play("Nowhere"));
    EXPECT_EQ(r.animator.currentState(), "Die");
    r.animator.Rebind();
    EXPECT_EQ(r.animator.currentState(), "Default");
}

TEST(Animator, StandsStillWhileTheGameIsPaused) {
    Rig r;
    r.animator.Play("HitEffect");
    Time::SetTimeScale(0);
    // Frames still step here, but at time scale 0 the state does not advance, though 1 s would
    // otherwise have finished it.
    r.w.Run(1);
    EXPECT_TRUE(r.ears.heard.empty());
    EXPECT_EQ(r.animator.currentState(), "HitEffect");
}

// A path carries the child "Tip" from (0, 0) to (4, 2) in 1 s and back to (4, 0) by 2 s;
// "Strike" events on the way read where the tip is.
class TipReader : public Component {
public:
    std::vector<Vector3> at;
    void OnAnimationEvent(std::string_view name) override {
        // Reads the child during the callback, so the stored value is the tip's place when the
        // event fires, not at the end of the frame.
        if (name == "Strike") at.push_back(transform().Find("Tip")->localPosition);
    }
};

std::shared_ptr<const AnimatorController> Sweep() {
    // A key is time, x, y and an optional z, which is 0 when left out. The second event, at 1.5 s,
    // falls halfway between (4, 2, 0) and (4, 0, 1), so it should read (4, 1, 0.5).
    const nlohmann::json data = nlohmann::json::parse(R"({"default": "Default", "states": {
        "Default": {"length": 0},
        "Sweep": {"length": 2, "events": [{"name": "Strike", "time": 0.25}, {"name": "Strike", "time": 1.5}],
                  "paths": [{"child": "Tip", "keys": [[0, 0, 0], [1, 4, 2], [2, 4, 0, 1]]}]}}})");
    auto controller = AnimatorController::FromJson(data);
    EXPECT_TRUE(controller);
    return std::make_shared<const AnimatorController>(std::move(*controller));
}

TEST(Animator, APathCarriesItsChildAndEventsReadItWhereTheyFall) {
    TestWorld w;
    GameObject& o = GameObject::Create("effect");
    GameObject& tip = GameObject::Create("Tip", &o);
    // A spot off the path, so that a write by the default state would show.
    tip.transform().localPosition = {9, 9, 9};
    Animator& animator = o.AddComponent<Animator>(Sweep());
    TipReader& reader = o.AddComponent<TipReader>();
    w.Step();
    EXPECT_EQ(tip.transform().localPosition, (Vector3{9, 9, 9}));   // the default state has no path
    animator.Play("Sweep");
    EXPECT_EQ(tip.transform().localPosition, (Vector3{0, 0, 0}));   // placed at once
    w.Run(0.5);
    const Vector3 mid = tip.transform().localPosition;
    // Compares with the state's own time, since the run need not stop at exactly 0.5 s. On the
    // first leg x is 4t and y is 2t.
    EXPECT_NEAR(mid.x, 4 * animator.stateTime(), 1e-4);
    EXPECT_NEAR(mid.y, 2 * animator.stateTime(), 1e-4);
    w.Run(2);
    ASSERT_EQ(reader.at.size(), 2u);
    EXPECT_NEAR(reader.at[0].x, 1, 1e-5);        // exactly at 0.25 s, whatever the frame
    EXPECT_NEAR(reader.at[0].y, 0.5f, 1e-5);
    EXPECT_NEAR(reader.at[1].x, 4, 1e-5);
    EXPECT_NEAR(reader.at[1].y, 1, 1e-5);
    EXPECT_NEAR(reader.at[1].z, 0.5f, 1e-5);
    EXPECT_EQ(tip.transform().localPosition, (Vector3{4, 0, 1}));   // holds its last key
    animator.Play("Sweep", 0.5f);
    EXPECT_EQ(tip.transform().localPosition, (Vector3{4, 2, 0}));
}

TEST(Animator, PathsThatCannotBeReadAreRefused) {
    // Each entry breaks one rule: paths is not an array, the child is missing, the keys are
    // missing, a key is too short, a coordinate is not a number, key times run backwards.
    for (const char* paths : {R"("paths": {})", R"("paths": [{"keys": [[0, 1, 1]]}])", R"("paths": [{"child": "T"}])",
                              R"("paths": [{"child": "T", "keys": [[0, 1]]}])",
                              R"("paths": [{"child": "T", "keys": [[0, 1, "a"]]}])",
                              R"("paths": [{"child": "T", "keys": [[1, 0, 0], [0.5, 1, 1]]}])"}) {
        const std::string text = std::string(R"({"states": {"S": {"length": 1, )") + paths + "}}}";
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text), &error)) << paths;
        // The message must mention the path, which shows that the refusal came from there and not
        // from another part of the state.
        EXPECT_NE(error.find("path"), std::string::npos) << error;
    }
}

}  // namespace
