/*
 * Exercises the test implementation of rewarded ads from loading to closing. An ad is loaded
 * through a callback, shown with a reward callback, and then driven by stepping the world while
 * its screen object counts down. Each test collects the reports in a list, so their order and
 * their absence can both be checked. Switches such as the duration or a forced failure are set on
 * an instance made by the test.
 */
#include "support/TestWorld.h"

#include "platform/ads/RewardedAds.h"
#include "platform/ads/TestRewardedAds.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Loaded {
    std::shared_ptr<platform::RewardedAd> ad;
    std::string error;
    // Tells a callback that ran and brought no ad from one that has not run at all.
    bool done = false;
};

Loaded Load(TestWorld& w, platform::RewardedAds& ads) {
    // The callback shares ownership of the result, so it writes to live memory even if it should
    // run after this function has returned. The caller gets a copy as it stands after one frame.
    auto out = std::make_shared<Loaded>();
    ads.Load("unit", [out](std::shared_ptr<platform::RewardedAd> ad, std::string error) {
        out->ad = std::move(ad);
        out->error = std::move(error);
        out->done = true;
    });
    w.Step();
    return *out;
}

engine::GameObject* Below(engine::GameObject& at, const std::string& name) {
    // Searches depth first: a child's own name is tested before its descendants, and the first
    // match wins. The starting object itself is not compared, and no match gives null.
    for (auto* child : at.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (auto* found = Below(child->gameObject(), name)) return found;
    }
    return nullptr;
}

TEST(TestRewardedAds, TheWorldsServiceIsTheStandIn) {
    TestWorld w;
    auto& ads = platform::RewardedAds::Current();
    EXPECT_NE(dynamic_cast<platform::TestRewardedAds*>(&ads), nullptr);
    EXPECT_EQ(&platform::RewardedAds::Of(w.world()), &ads);
}

TEST(TestRewardedAds, NotReadyLoadsReportAnError) {
    TestWorld w;
    platform::TestRewardedAds ads(w.world());
    ads.ready = false;
    Loaded l = Load(w, ads);
    EXPECT_TRUE(l.done);
    EXPECT_FALSE(l.ad);
    EXPECT_EQ(l.error, "no fill");
}

TEST(TestRewardedAds, TheAdCountsDownOnScreenAndEarnsThenCloses) {
    TestWorld w;
    platform::TestRewardedAds ads(w.world());
    // The display rounds the remaining time up. After one frame a little under 1.5 seconds remain
    // and it shows 2; one second later just under 0.5 remain and it shows 1. A further 0.6 seconds
    // passes the end.
    ads.adSeconds = 1.5f;
    Loaded l = Load(w, ads);
    ASSERT_TRUE(l.ad);
    std::vector<std::string> reports;
    l.ad->OnAdFullScreenContentClosed = [&] { reports.push_back("closed"); };
    l.ad->Show([&] { reports.push_back("earned"); });
    // Checked before any frame has run, so the ad must count as used from the call of Show itself.
    EXPECT_FALSE(l.ad->CanShowAd());   // an ad is shown once
    w.Step();
    engine::GameObject* screen = w.world().Find("RewardedAd");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Below(*screen, "AdCount")->GetComponent<engine::Text>()->text, "광고 2");
    w.Run(1.0);
    EXPECT_EQ(Below(*screen, "AdCount")->GetComponent<engine::Text>()->text, "광고 1");
    EXPECT_TRUE(reports.empty());
    w.Run(0.6);
    EXPECT_EQ(reports, (std::vector<std::string>{"earned", "closed"}));
    // One more frame is allowed for the screen object to leave the world after the reports.
    w.Step();
    EXPECT_EQ(w.world().Find("RewardedAd"), nullptr);
}

TEST(TestRewardedAds, TheCloseButtonEndsTheAdWithoutTheReward) {
    TestWorld w;
    platform::TestRewardedAds ads(w.world());
    Loaded l = Load(w, ads);
    ASSERT_TRUE(l.ad);
    std::vector<std::string> reports;
    l.ad->OnAdFullScreenContentClosed = [&] { reports.push_back("closed"); };
    l.ad->Show([&] { reports.push_back("earned"); });
    w.Step();
    ASSERT_TRUE(Below(*w.world().Find("RewardedAd"), "AdClose")->GetComponent<engine::Button>()->Press());
    // Time runs on after the press, so a reward arriving late would show up in the list as well.
    w.Run(4);
    EXPECT_EQ(reports, std::vector<std::string>{"closed"});
}

TEST(TestRewardedAds, AFailingAdReportsOnlyTheFailure) {
    TestWorld w;
    platform::TestRewardedAds ads(w.world());
    // Loading still succeeds with this switch; the failure comes from Show. All three callbacks
    // are set, so a stray closed or earned report would be caught.
    ads.failToShow = true;
    Loaded l = Load(w, ads);
    std::vector<std::string> reports;
    l.ad->OnAdFullScreenContentClosed = [&] { reports.push_back("closed"); };
    l.ad->OnAdFullScreenContentFailed = [&] { reports.push_back("failed"); };
    l.ad->Show([&] { reports.push_back("earned"); });
    w.Run(4);
    EXPECT_EQ(reports, std::vector<std::string>{"failed"});
    EXPECT_EQ(w.world().Find("RewardedAd"), nullptr);
}

TEST(TestRewardedAds, ADestroyedAdReportsNothing) {
    TestWorld w;
    platform::TestRewardedAds ads(w.world());
    ads.adSeconds = 0.1f;
    Loaded l = Load(w, ads);
    std::vector<std::string> reports;
    l.ad->OnAdFullScreenContentClosed = [&] { reports.push_back("closed"); };
    l.ad->Show([&] { reports.push_back("earned"); });
    w.Step();
    ASSERT_NE(w.world().Find("RewardedAd"), nullptr);
    // The ad is destroyed while its screen is up. The following second is far longer than the 0.1
    // second ad, so a countdown that had survived would have reported by then.
    l.ad->Destroy();
    w.Run(1);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(w.world().Find("RewardedAd"), nullptr);
}

}  // namespace
