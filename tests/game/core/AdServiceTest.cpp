/*
 * Runs AdService against a scripted ad source and records the grants it raises through
 * EventManager. A request is granted at once when noAdsCount is 0; otherwise a ready ad is shown
 * and the count set to 5, or, with no ad ready, a toast appears, the count drops by one and
 * another load is requested. Reports from a shown ad later lead to the grant and the next load.
 * Switches on the ad source that affect loading must be set before Start, which triggers the first
 * load.
 */
#include "support/TestWorld.h"

#include "core/AdService.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "platform/ads/RewardedAds.h"
#include "platform/ads/TestRewardedAds.h"

#include "engine/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Hears the two grant events, and on which thread.
struct Grants {
    // Holds the index passed with each shop grant, in order; roulette grants carry none and are
    // only counted.
    std::vector<int> shop;
    int roulette = 0;
    std::vector<std::thread::id> threads;
    void Shop(int index) {
        shop.push_back(index);
        threads.push_back(std::this_thread::get_id());
    }
    void Roulette() {
        ++roulette;
        threads.push_back(std::this_thread::get_id());
    }
};

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        ads = std::make_shared<platform::TestRewardedAds>(w.world());
        ads->adSeconds = 0.2f;
        // Installed before any AdService exists, so that the service finds this source when it
        // starts.
        platform::RewardedAds::Install(w.world(), ads);
        dc = &w.Add<DataController>("DataController");
        toasts = &w.Add<NotificationManager>("NotificationManager");
        EventManager::ShopAdRewardEvent.Add(&grants, &Grants::Shop);
        EventManager::RouletteAdRewardEvent.Add(&grants, &Grants::Roulette);
    }
    ~AdServiceTest() override {
        // The events are static and outlast the fixture, so a listener left behind would point at
        // a destroyed Grants in the next test.
        EventManager::ShopAdRewardEvent.Remove(&grants, &Grants::Shop);
        EventManager::RouletteAdRewardEvent.Remove(&grants, &Grants::Roulette);
    }
    // The service after its first frame, with the first load answered.
    AdService& Start() {
        // The service is added here and not in the constructor, which lets a test set ready,
        // failToShow or reportOffThread beforehand.
        service = &w.Add<AdService>("AdService");
        w.Step(4);   // Start, the stand-in's answer, then its hand-over to the main thread
        return *service;
    }
    // A reference into the live player record, so tests can both set and read the count.
    int& count() { return DataController::playerData().noAdsCount; }
    // Frames at real pace until `done` (worker reports need the wall clock).
    template <class Pred>
    bool StepUntil(Pred done) {
        // The five-second limit turns a report that never comes into a failed assertion instead of
        // a hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Declared first and so destroyed last: the ad source is built on this world, and the raw
    // pointers below refer to components in it.
    TestWorld w;
    std::shared_ptr<platform::TestRewardedAds> ads;
    DataController* dc = nullptr;
    NotificationManager* toasts = nullptr;
    AdService* service = nullptr;
    Grants grants;
};

TEST_F(AdServiceTest, StartsTaggedForChildrenAndLoadsOneAd) {
    Start();
    EXPECT_TRUE(ads->childDirected);
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(ads->loads, 1);
    ASSERT_TRUE(service->_rewardedAd);
    EXPECT_TRUE(service->_rewardedAd->CanShowAd());
}

TEST_F(AdServiceTest, AFreshRecordIsGrantedAtOnce) {
    Start();
    ASSERT_EQ(count(), 0);
    service->ShowRewardedAd("roulette", 0);
    EXPECT_EQ(grants.roulette, 1);
    // An ad is loaded by now, yet a count of 0 grants without showing it.
    EXPECT_EQ(ads->shows, 0);
    service->ShowRewardedAd("other", 3);   // an unknown kind grants nothing
    EXPECT_EQ(grants.roulette, 1);
    EXPECT_TRUE(grants.shop.empty());
}

TEST_F(AdServiceTest, FiveUnreadyRequestsToastThenTheSixthIsGrantedWithoutAnAd) {
    ads->ready = false;
    Start();
    count() = 5;
    // The toast shows the count before it is lowered: the first request says 5 and leaves 4, the
    // fifth says 1 and leaves 0, which lets the sixth through.
    for (int expected = 5; expected >= 1; --expected) {
        service->ShowRewardedAd("shop", 12);
        EXPECT_EQ(toasts->noti_string,
                  "광고가 로드중입니다. 잠시 후에 다시 시도해주세요. (" + std::to_string(expected) + ")");
        w.Step();
    }
    EXPECT_TRUE(grants.shop.empty());
    EXPECT_EQ(ads->loads, 6);   // the first load and one per refused request
    // Cleared so that the fifth toast cannot be mistaken for one raised by the sixth request.
    toasts->noti_string.clear();
    service->ShowRewardedAd("shop", 12);
    EXPECT_EQ(grants.shop, std::vector<int>{12});
    EXPECT_EQ(toasts->noti_string, "");
    // A grant without an ad leaves the count at 0; it does not go back to 5 as it does when an ad
    // is shown.
    EXPECT_EQ(count(), 0);
}

TEST_F(AdServiceTest, AShownAdResetsTheCountAndGrantsWhenEarned) {
    Start();
    count() = 1;
    service->ShowRewardedAd("shop", 7);
    // The count is reset as soon as the ad is shown, before any reward is earned.
    EXPECT_EQ(count(), 5);
    EXPECT_TRUE(ads->showing());
    EXPECT_TRUE(grants.shop.empty());   // not before the ad has run
    ASSERT_TRUE(StepUntil([&] { return !grants.shop.empty(); }));
    EXPECT_EQ(grants.shop, std::vector<int>{7});
    // The close report loads the next ad.
    ASSERT_TRUE(StepUntil([&] { return service->_rewardedAd && service->_rewardedAd->CanShowAd(); }));
    EXPECT_EQ(ads->loads, 2);
}

TEST_F(AdServiceTest, ClosingTheAdEarlyGrantsNothingAndLoadsTheNext) {
    Start();
    count() = 5;
    service->ShowRewardedAd("roulette", 0);
    w.Step();
    ASSERT_TRUE(ads->showing());
    ads->CloseAd();
    // Longer than the 0.2-second ad, so a grant that was merely late would still be caught.
    w.Run(0.5);
    EXPECT_EQ(grants.roulette, 0);
    EXPECT_EQ(ads->loads, 2);
    EXPECT_FALSE(ads->showing());
}

TEST_F(AdServiceTest, AnAdThatFailsToOpenGrantsNothingAndLoadsTheNext) {
    ads->failToShow = true;
    Start();
    count() = 3;
    service->ShowRewardedAd("shop", 1);
    w.Run(0.5);
    EXPECT_TRUE(grants.shop.empty());
    // Even an ad that fails to open puts the count back to 5, here from 3.
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(ads->loads, 2);
}

TEST_F(AdServiceTest, AnEarnedReportFromAWorkerIsHandledOnTheMainThread) {
    ads->reportOffThread = true;
    Start();
    count() = 5;
    std::thread::id reportThread;
    std::atomic<bool> reported{false};
    // First proves that reports really arrive on another thread; without that, the thread check on
    // the grant below would pass trivially. The id is written before the atomic flag is set and
    // read only after the flag is seen, so the two threads do not race on it.
    ads->Report([&] {
        reportThread = std::this_thread::get_id();
        reported = true;
    });
    ASSERT_TRUE(StepUntil([&] { return reported.load(); }));
    EXPECT_NE(reportThread, std::this_thread::get_id());

    service->ShowRewardedAd("shop", 4);
    ASSERT_TRUE(StepUntil([&] { return !grants.shop.empty(); }));
    EXPECT_EQ(grants.shop, std::vector<int>{4});
    ASSERT_EQ(grants.threads.size(), 1u);
    EXPECT_EQ(grants.threads[0], std::this_thread::get_id());
}

TEST_F(AdServiceTest, ReportsAfterTheServiceIsGoneAreDropped) {
    ads->reportOffThread = true;
    Start();
    count() = 5;
    service->ShowRewardedAd("shop", 2);
    // Destroyed while the ad is still running. The fixture keeps the ad source alive, so its
    // reports can still come during the 0.6 seconds that follow, and none may reach the listeners
    // as a grant.
    engine::GameObject::Destroy(&service->gameObject());
    w.Run(0.6);
    EXPECT_TRUE(grants.shop.empty());
}

}  // namespace
