#pragma once
// The rewarded video advertising service: load an ad for a unit, ask whether it can be shown,
// show it with an earned-reward report, and hear when it is closed or fails to open. Reports
// may arrive on any thread; the caller hands its work over to the main thread.
//
//   auto& ads = platform::RewardedAds::Current();
//   ads.Load(unitId, [](std::shared_ptr<platform::RewardedAd> ad, std::string error) { ... });
//   if (ad->CanShowAd()) ad->Show([] { /* earned, on any thread */ });
//
// The world's service is the local stand-in (TestRewardedAds) unless another was installed.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace platform {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    // Shows the ad full screen. `onEarned` runs once if the viewer earned the reward.
    virtual void Show(std::function<void()> onEarned) = 0;
    // Releases the ad; it reports nothing afterwards.
    virtual void Destroy() = 0;

    // Reports, set before Show; each may run on any thread.
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
};

class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    static RewardedAds& Current();
    static RewardedAds& Of(engine::World& world);
    static void Install(engine::World& world, std::shared_ptr<RewardedAds> service);

    virtual void SetTagForChildDirectedTreatment(bool childDirected) = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    // `done` gets the ad, or none and the reason; it may run on any thread.
    using LoadDone = std::function<void(std::shared_ptr<RewardedAd> ad, std::string error)>;
    virtual void Load(const std::string& adUnitId, LoadDone done) = 0;
};

}  // namespace platform
