#pragma once
// The local stand-in for the advertising service. An "ad" is a panel over the window with a
// countdown of real time; when it runs out the viewer has earned the reward, and a press on its
// close button before that closes it without. Tests can make loads fail (not ready), make an ad
// fail to open, shorten the countdown and have the reports arrive on a worker thread.

#include "platform/ads/RewardedAds.h"

#include <atomic>

namespace engine {
class World;
}

namespace platform {

class TestRewardedAds : public RewardedAds {
public:
    explicit TestRewardedAds(engine::World& world) : world_(world) {}

    bool ready = true;             // false: every load reports "no fill"
    bool failToShow = false;       // true: Show reports failed-to-open and nothing else
    float adSeconds = 3.0f;        // real time until the reward is earned
    bool reportOffThread = false;  // earned and closed reports from a worker thread
    bool childDirected = false;
    bool initialized = false;
    int loads = 0, shows = 0;

    // The viewer presses the close button of the ad on screen (none: nothing happens).
    void CloseAd();
    bool showing() const;

    void SetTagForChildDirectedTreatment(bool value) override { childDirected = value; }
    void Initialize(std::function<void()> done) override;
    void Load(const std::string& adUnitId, LoadDone done) override;

    // Hands `report` to a worker thread or runs it at once.
    void Report(std::function<void()> report);
    engine::World& world() { return world_; }

private:
    engine::World& world_;
    std::weak_ptr<RewardedAd> current_;   // the last ad loaded; the stand-in shows one at a time
};

}  // namespace platform
