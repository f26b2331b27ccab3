#pragma once
// Rewarded video ads: keeps one ad loaded, shows it when a feature asks for an ad-paid reward
// and, once the viewer has earned it, tells the feature through the event bus ("roulette" ->
// RouletteAdReward, "shop" -> ShopAdReward(row index)). When ads keep failing to be ready it
// stops insisting: after five unsuccessful requests rewards are granted without an ad until an
// ad is shown again or the day resets the count (PlayerData::noAdsCount).
//
// The service's reports may come on any thread; every grant runs on the main thread.
// Lives for the whole run.

#include "core/Singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}
namespace platform {
class RewardedAd;
}

class AdService : public Singleton<AdService> {
public:
    void ShowRewardedAd(const std::string& type, int index);
    void LoadRewardedAd();

    // The ad unit; a build setting (GAME_AD_UNIT_ID), empty when the build names none.
    std::string _adUnitId;
    std::shared_ptr<platform::RewardedAd> _rewardedAd;   // loaded and not yet shown

    static constexpr int kAdAttempts = 5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Grant(const std::string& type, int index);
    void HoldAd(std::shared_ptr<platform::RewardedAd> ad);
    // Runs `work` on the main thread while this service lives.
    std::function<void()> OnMain(std::function<void()> work);

    engine::World* world_ = nullptr;
    int loadTicket_ = 0;   // only the latest load may hold its ad
};
