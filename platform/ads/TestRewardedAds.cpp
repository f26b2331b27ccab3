/*
 * Plays rewarded ads inside the game window and reports them as an ad service would. Load makes an
 * ad and posts it to the caller; Show puts up a panel whose countdown or close button ends in
 * onDone, and from there the service's Report picks the thread for the closing callbacks. Ad and
 * service share the service's switches and counters, which Show reads when it is called. An ad
 * shows once, and after Destroy its callbacks stay silent.
 */
#include "platform/ads/TestRewardedAds.h"

#include "platform/ads/TestAdPanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <atomic>
#include <utility>

namespace platform {

// ---- the service of a world ------------------------------------------------------------------

RewardedAds& RewardedAds::Of(engine::World& world) {
    if (auto* service = world.Service<RewardedAds>()) return *service;
    return world.SetService<RewardedAds>(std::make_shared<TestRewardedAds>(world));
}

RewardedAds& RewardedAds::Current() { return Of(engine::World::Current()); }

void RewardedAds::Install(engine::World& world, std::shared_ptr<RewardedAds> service) {
    world.SetService<RewardedAds>(std::move(service));
}

// ---- one stand-in ad -------------------------------------------------------------------------

namespace {

class TestAd : public RewardedAd, public std::enable_shared_from_this<TestAd> {
public:
    explicit TestAd(TestRewardedAds& owner) : owner_(owner) {}

    bool CanShowAd() const override { return !destroyed_ && !shown_; }

    void Show(std::function<void()> onEarned) override {
        // A second Show, or one after Destroy, ends here without a report, and onEarned is
        // dropped.
        if (!CanShowAd()) return;
        shown_ = true;
        ++owner_.shows;
        // The callbacks below hold this pointer, so the ad outlives a caller that lets go of it
        // while the panel or a report is still pending.
        auto self = shared_from_this();
        if (owner_.failToShow) {
            owner_.Report([self] { self->Call(self->OnAdFullScreenContentFailed); });
            return;
        }
        Call(OnAdFullScreenContentOpened);
        Call(OnAdImpressionRecorded);
        TestAdPanel& panel = BuildPanel();
        panel.secondsLeft = owner_.adSeconds;
        panel_ = engine::Ref<TestAdPanel>(&panel);
        panel.onDone = [self, onEarned = std::move(onEarned)](bool earned) {
            // The reward comes before the closed report. destroyed_ is read when the report runs,
            // so an ad destroyed while the report was on its way to a worker gives no reward.
            self->owner_.Report([self, onEarned, earned] {
                if (earned && !self->destroyed_ && onEarned) onEarned();
                self->Call(self->OnAdFullScreenContentClosed);
            });
        };
    }

    // Main thread only, as every release of an ad: an ad released on screen leaves with it.
    void Destroy() override {
        destroyed_ = true;
        if (auto* panel = panel_.get(); panel && !owner_.world().tearingDown()) {
            // With onDone cleared the panel goes without a reward or a closed report.
            panel->onDone = nullptr;
            engine::GameObject::Destroy(&panel->gameObject());
        }
    }

    void Close() {
        if (auto* panel = panel_.get()) panel->Close();
    }
    bool showing() const { return static_cast<bool>(panel_); }

private:
    void Call(const std::function<void()>& report) const {
        if (!destroyed_ && report) report();
    }

    static TestAdPanel& BuildPanel() {
        auto& canvas = engine::UI::NewCanvas("RewardedAd", 1000);
        engine::GameObject& root = canvas.gameObject();
        root.DontDestroyOnLoad();
        auto& back = engine::UI::NewImage("AdScreen", root, {}, {}, {}, engine::Color{0, 0, 0, 0.92f});
        back.rectTransform().Stretch();
        auto& title = engine::UI::NewText("AdTitle", back.gameObject(), {0, 120}, {600, 80}, "광고", 48);
        title.raycastTarget = false;
        auto& count = engine::UI::NewText("AdCount", back.gameObject(), {0, 0}, {600, 80}, "", 40);
        count.raycastTarget = false;
        auto& panel = root.AddComponent<TestAdPanel>();
        panel.CountText = &count;
        auto& close = engine::UI::NewButton("AdClose", back.gameObject(), {300, 580}, {80, 80}, "X");
        close.onClick.AddListener([&panel] { panel.Close(); });
        return panel;
    }

    TestRewardedAds& owner_;
    // Atomic because a report on a worker thread reads it while the main thread may be setting it
    // in Destroy.
    std::atomic<bool> destroyed_{false};
    bool shown_ = false;
    engine::Ref<TestAdPanel> panel_;
};

}  // namespace

// ---- the stand-in service --------------------------------------------------------------------

void TestRewardedAds::Initialize(std::function<void()> done) {
    initialized = true;
    if (done) world_.Post(std::move(done));
}

void TestRewardedAds::Load(const std::string& adUnitId, LoadDone done) {
    (void)adUnitId;   // the stand-in serves every unit
    ++loads;
    if (!done) return;
    if (!ready) {
        world_.Post([done = std::move(done)] { done(nullptr, "no fill"); });
        return;
    }
    auto ad = std::make_shared<TestAd>(*this);
    // Held weakly, so the service does not keep a released ad alive. Each successful load takes
    // this place, and CloseAd and showing() then look at the newer ad.
    current_ = ad;
    world_.Post([done = std::move(done), ad] { done(ad, {}); });
}

void TestRewardedAds::CloseAd() {
    // The downcast holds because Load is the one place that sets current_, and it stores a TestAd.
    if (auto ad = std::static_pointer_cast<TestAd>(current_.lock())) ad->Close();
}

bool TestRewardedAds::showing() const {
    auto ad = std::static_pointer_cast<TestAd>(current_.lock());
    return ad && ad->showing();
}

void TestRewardedAds::Report(std::function<void()> report) {
    if (!reportOffThread) {
        report();
        return;
    }
    world_.RunInBackground(std::move(report), [] {});
}

}  // namespace platform
