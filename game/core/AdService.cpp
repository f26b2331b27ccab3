/*
 * Keeps a rewarded ad on hand by loading one at start and another whenever the held one closes or
 * fails to show. ShowRewardedAd grants at once, shows the held ad, or starts a load and uses up
 * one of the player's tries. Reports from the ads library go through World::Post before they touch
 * the service, and a ticket number lets only the newest load deliver its ad.
 */
#include "core/AdService.h"

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/ads/RewardedAds.h"

#include <utility>

#ifndef GAME_AD_UNIT_ID
#define GAME_AD_UNIT_ID ""
#endif

void AdService::Awake() {
    gameObject().DontDestroyOnLoad();
    _adUnitId = GAME_AD_UNIT_ID;
    // Start, LoadRewardedAd and OnMain rely on this pointer, so none of them may run before Awake.
    world_ = &engine::World::Current();
}

void AdService::Start() {
    platform::RewardedAds& ads = platform::RewardedAds::Of(*world_);
    // Set ahead of Initialize and the first load, so that no ad is requested here without the tag.
    ads.SetTagForChildDirectedTreatment(true);
    ads.Initialize({});
    LoadRewardedAd();
}

void AdService::OnDestroy() {
    if (_rewardedAd) _rewardedAd->Destroy();
    _rewardedAd.reset();
}

// The outer lambda holds copies of the world pointer and a Ref, so on a worker thread it reads no
// member of a service that may be gone. The Ref is tested only in the posted part.
std::function<void()> AdService::OnMain(std::function<void()> work) {
    engine::World* world = world_;
    engine::Ref<AdService> self(this);
    // The report may arrive on a worker thread: only Post is safe there.
    return [world, self, work = std::move(work)] {
        world->Post([self, work] {
            if (self) work();
        });
    };
}

void AdService::LoadRewardedAd() {
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    const int ticket = ++loadTicket_;
    engine::World* world = world_;
    engine::Ref<AdService> self(this);
    platform::RewardedAds::Of(*world_).Load(
        _adUnitId, [world, self, ticket](std::shared_ptr<platform::RewardedAd> ad, std::string error) {
            world->Post([self, ticket, ad = std::move(ad), error = std::move(error)]() mutable {
                if (!self) {
                    if (ad) ad->Destroy();
                    return;
                }
                if (!ad || !error.empty()) {
                    // Nothing held, nothing retried: the next request reloads.
                    engine::Debug::Log("rewarded ad failed to load: " + error);
                    return;
                }
                // If two loads get tickets 1 and 2 and the first answers last, 1 no longer matches
                // and its ad is destroyed, leaving the newer one held.
                if (ticket != self->loadTicket_) {
                    ad->Destroy();
                    return;
                }
                self->HoldAd(std::move(ad));
            });
        });
}

void AdService::HoldAd(std::shared_ptr<platform::RewardedAd> ad) {
    ad->OnAdFullScreenContentClosed = OnMain([this] { LoadRewardedAd(); });
    ad->OnAdFullScreenContentFailed = OnMain([this] { LoadRewardedAd(); });
    ad->OnAdFullScreenContentOpened = [] {};
    ad->OnAdPaid = [] {};
    ad->OnAdImpressionRecorded = [] {};
    ad->OnAdClicked = [] {};
    _rewardedAd = std::move(ad);
}

void AdService::Grant(const std::string& type, int index) {
    if (type == "roulette")
        EventManager::Instance().RouletteAdReward();
    else if (type == "shop")
        EventManager::Instance().ShopAdReward(index);
}

void AdService::ShowRewardedAd(const std::string& type, int index) {
    PlayerData& pd = DataController::playerData();
    // Starting from 5, five not-ready requests bring the count to 0 and the sixth is granted here
    // without an ad.
    if (pd.noAdsCount <= 0) {
        Grant(type, index);
        return;
    }
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        pd.noAdsCount = kAdAttempts;
        _rewardedAd->Show(OnMain([type, index] { Grant(type, index); }));
        return;
    }
    LoadRewardedAd();
    const std::string text = "광고가 로드중입니다. 잠시 후에 다시 시도해주세요. (" + std::to_string(pd.noAdsCount) + ")";
    NotificationManager::Toast(text);
    pd.noAdsCount -= 1;
}
