/*
 * Checks a skeleton component's animation track, events, skins and handling of bad data by running
 * it in a simulated world. Tests start an animation through the state object or the component, run
 * frames, then look at the track, the skeleton and the events that a sibling component logged.
 * Where the order of calls matters, the component's call log is compared as well. The rig loads a
 * sample skeleton; the last test uses a missing one and inline JSON.
 */
#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/animation/SkeletonAnimation.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes each event with the game time it arrived at.
class Ears : public Component {
public:
    std::vector<std::pair<std::string, double>> heard;
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(std::string(name), Time::time()); }
};

struct Rig {
    TestWorld w;
    GameObject& o = GameObject::Create("monster");
    SkeletonAnimation& anim = o.AddComponent<SkeletonAnimation>("animation/skeletons/sample");
    // Events reach this component because it shares the object with the animation.
    Ears& ears = o.AddComponent<Ears>();
};

TEST(SkeletonAnimation, EventsArriveAtTheirAuthoredTimes) {
    struct Case {
        const char* animation;
        bool loop;
        float timeScale;
        double seconds;
        std::vector<double> at;   // game times the events are due
    };
    // An event is due at its authored time divided by the time scale: 0.4 / 0.5 = 0.8. The walk
    // has events at 0.2 and 0.6, which come again 0.8 s later at 1.0 and 1.4; the next would be at
    // 1.8, after the 1.7 s run.
    const Case cases[] = {
        {"attack", false, 1, 2.0, {0.4}},                 // once, not again after the end
        {"walk", true, 1, 1.7, {0.2, 0.6, 1.0, 1.4}},     // twice per 0.8 s loop
        {"attack", false, 0.5f, 2.0, {0.8}},              // the skeleton's own slow motion
    };
    for (const Case& c : cases) {
        // A new rig for each case puts the clock back to zero and empties the log, so the due
        // times can be compared directly.
        Rig r;
        r.anim.timeScale = c.timeScale;
        r.anim.state().SetAnimation(0, c.animation, c.loop);
        r.w.Run(c.seconds);
        // Has to stop the test on a mismatch, because the loop below indexes the log by the
        // expected count.
        ASSERT_EQ(r.ears.heard.size(), c.at.size()) << c.animation;
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            // An event may come up to one frame late but not early; 1e-4 covers rounding on both
            // sides.
            EXPECT_GE(r.ears.heard[i].second, c.at[i] - 1e-4) << c.animation << " " << i;
            EXPECT_LT(r.ears.heard[i].second, c.at[i] + 1.0 / 60 + 1e-4) << c.animation << " " << i;
        }
    }
}

TEST(SkeletonAnimation, NothingPlaysWhileTheGameIsPaused) {
    Rig r;
    r.anim.state().SetAnimation(0, "attack", false);
    Time::SetTimeScale(0);
    r.w.Run(2);
    EXPECT_TRUE(r.ears.heard.empty());
    // The track is set but has not moved, so it would start from its beginning once time runs
    // again.
    EXPECT_FLOAT_EQ(r.anim.state().GetCurrent(0)->trackTime, 0);
}

TEST(SkeletonAnimation, AQueuedAnimationFollowsTheOneBefore) {
    Rig r;
    r.anim.state().SetAnimation(0, "show", false);
    // With a delay of 0 the queued animation waits for the end of the one before it.
    r.anim.state().AddAnimation(0, "idle", true, 0);
    r.w.Run(0.5);
    EXPECT_EQ(r.anim.animationName(), "show");
    // 1.1 s have now passed. The first animation lasts 1 s, and the remaining 0.1 s counts towards
    // the queued one, give or take about a frame.
    r.w.Run(0.6);
    EXPECT_EQ(r.anim.animationName(), "idle");
    EXPECT_TRUE(r.anim.state().GetCurrent(0)->loop);
    EXPECT_NEAR(r.anim.state().GetCurrent(0)->trackTime, 0.1f, 0.02f);
}

TEST(SkeletonAnimation, ARestartFromTheSetUpPoseShowsItsFirstFrameAtOnce) {
    Rig r;
    r.anim.state().SetAnimation(0, "walk", true);
    r.w.Run(0.3);
    // Drops the walk's event at 0.2 s, so that what is heard next can only come from the restart.
    r.ears.heard.clear();
    r.anim.PlayFromSetupPose("show", false);
    // No frame is run after the call, so both the event and the new pose must come from the call
    // itself.
    ASSERT_EQ(r.ears.heard.size(), 1u);                 // the event at 0, in the same frame
    EXPECT_EQ(r.ears.heard[0].first, "Roar");
    EXPECT_EQ(r.anim.skeleton().poseAnimation, "show");
    const auto& calls = r.anim.calls();
    // Only the last three calls matter, since the earlier SetAnimation is in the log too. The
    // order is part of the check: tracks cleared, animation set, then the pose reset.
    std::vector<std::string> last(calls.end() - 3, calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"ClearTracks", "SetAnimation 0 show", "SetToSetupPose"}));
}

TEST(SkeletonAnimation, SettingTheSameNameDoesNotRestartIt) {
    Rig r;
    r.anim.SetAnimationName("walk");
    r.w.Run(0.5);
    r.anim.SetAnimationName("walk");
    // A restart would have put the track back to 0; about 0.5 s shows that it ran on.
    EXPECT_GT(r.anim.state().GetCurrent(0)->trackTime, 0.4f);
    r.anim.SetAnimationName("idle");
    EXPECT_EQ(r.anim.state().GetCurrent(0)->trackTime, 0);
}

TEST(SkeletonAnimation, UnknownNamesAreRefusedAndLeaveTheTrackAlone) {
    Rig r;
    r.anim.state().SetAnimation(0, "idle", true);
    EXPECT_TRUE(r.anim.HasAnimation("die"));
    EXPECT_FALSE(r.anim.HasAnimation("fly"));
    // An unknown name gives a null entry, so callers must check the result before using it. The
    // current animation plays on and the name is logged as a message.
    EXPECT_EQ(r.anim.state().SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(r.anim.state().AddAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(r.anim.animationName(), "idle");
    EXPECT_TRUE(r.w.world().Messages().Contains("fly"));
}

TEST(SkeletonAnimation, ColourAlphaAndFacingAreTheSkeletons) {
    Rig r;
    r.anim.skeleton().color = {1, 0.38f, 0.38f, 1};
    r.anim.skeleton().color.a = 0.5f;
    r.anim.skeleton().scaleX = -1;
    // Runs a frame to show that updating the component does not overwrite a colour or facing set
    // from outside.
    r.w.Step();
    EXPECT_EQ(r.anim.skeleton().color, (Color{1, 0.38f, 0.38f, 0.5f}));
    EXPECT_EQ(r.anim.skeleton().scaleX, -1);
}

TEST(SkeletonAnimation, ALookIsAssembledFromPartsAndMissingPartsAreSkipped) {
    Rig r;
    const SkeletonData& data = *r.anim.skeletonData();
    auto combined = std::make_shared<Skin>("character-combined");
    EXPECT_TRUE(combined->AddSkin(data, "costume/basic"));
    EXPECT_FALSE(combined->AddSkin(data, "weapon/99"));   // no such part
    EXPECT_TRUE(combined->AddSkin(data, "weapon/3"));
    // This overload takes a skin pointer and ignores null without a record, so book/77 is absent
    // from the missing list below. The overload that takes a name returns false and does record
    // the miss.
    combined->AddSkin(data.FindSkin("book/77"));          // null: skipped
    EXPECT_TRUE(combined->AddSkin(data, "book/2"));
    r.anim.skeleton().SetSkin(combined);
    r.anim.skeleton().SetSlotsToSetupPose();
    const Skin* skin = r.anim.skeleton().skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), "character-combined");
    // Parts keep the order in which they were added.
    EXPECT_EQ(skin->parts(), (std::vector<std::string>{"costume/basic", "weapon/3", "book/2"}));
    EXPECT_EQ(skin->missing(), (std::vector<std::string>{"weapon/99"}));
    EXPECT_EQ(skin->Attachment("body"), "robe_basic");
    EXPECT_EQ(skin->Attachment("weapon"), "staff_3");
    EXPECT_EQ(skin->Attachment("wings"), "");
    // The skin has to be set before the slots are reset, and the log must show them in that order.
    const auto& calls = r.anim.calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"SetSkin character-combined", "SetSlotsToSetupPose"}));
}

TEST(SkeletonAnimation, MissingOrBrokenDataIsLoggedAndPlaysNothing) {
    TestWorld w;
    auto& anim = GameObject::Create("ghost").AddComponent<SkeletonAnimation>("animation/skeletons/none");
    EXPECT_FALSE(anim.HasAnimation("idle"));
    // The component still has a usable state object without data, so callers get null back and
    // frames can go on running.
    EXPECT_EQ(anim.state().SetAnimation(0, "idle", true), nullptr);
    w.Step(3);
    EXPECT_TRUE(w.world().Messages().Contains("animation/skeletons/none"));
    std::string error;
    // Refused because the animation has no duration; the error names the animation.
    EXPECT_FALSE(SkeletonData::FromJson(nlohmann::json::parse(R"({"animations": {"idle": {}}})"), &error));
    EXPECT_NE(error.find("idle"), std::string::npos);
    // Here the duration is present but the event has no name.
    EXPECT_FALSE(SkeletonData::FromJson(
        nlohmann::json::parse(R"({"animations": {"a": {"duration": 1, "events": [{"time": 1}]}}})"), &error));
}

}  // namespace
