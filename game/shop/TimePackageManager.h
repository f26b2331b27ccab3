#pragma once
// The time store: growth tracks in the record turn into offers of 12 hours when their progress
// reaches the goal; the owned offers, their expiry on server time, and the store icon of the stage
// screen (how many kinds are held, and the time left of the oldest).
//
// Sections: track checks · offers · icon

#include "core/Singleton.h"
#include "shop/TimePackageInfo.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct TimePackageObj;

// Built so far: the dice and hextech-potion tracks, the offers and the icon; the store's own
// panels (the offer list, the one-offer panel and buying a tier) are not.
class TimePackageManager : public Singleton<TimePackageManager> {
public:
    // ---- track checks
    // The dice and the hextech-potion offer checks, in that order.
    void CheckAll();
    void CheckDice();
    void CheckHextechPotion();

    // ---- offers
    // A new offer of `type` for 12 hours of server time, the selected one.
    void AddTimePackage(const std::string& type, const std::string& name);
    int SelectedTimePackageData = -1;   // position in the offer list; -1 none

    // ---- icon: drops expired offers, then shows the kinds held and the time left of the first
    void CheckTimePackageIcon();
    engine::GameObject* TimePackageIcon = nullptr;
    engine::Text* ItemCountText = nullptr;
    engine::Text* LimitTimeText = nullptr;

    void OnEnable() override;

    static constexpr int kOfferSeconds = 12 * 3600;

private:
    // One track: offers while progress >= goal, each raising the goal and opening one more tier.
    void CheckTrack(TimePackageInfo& track, const std::string& type);
    static std::vector<const TimePackageObj*> Rows(const std::string& type);
};
