#pragma once
// The time store: growth tracks in the record turn into offers of 12 hours when their progress
// reaches the goal; the owned offers, their expiry on server time, the store icon of the stage
// screen (how many kinds are held, and the time left of the oldest), and the two panels that show
// an offer's tiers and sell them: the one-offer panel a new offer pops up, and the time store's
// list of every offer held (TimePackagePanels.cpp).
//
// Sections: track checks · offers · icon · panels

#include "core/Singleton.h"
#include "shop/TimePackageData.h"
#include "shop/TimePackageInfo.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct PlayerData;
struct TimePackageObj;
class ShopListItem;
class TimePackListItem;

class TimePackageManager : public Singleton<TimePackageManager> {
public:
    // ---- track checks
    // The dice and the hextech-potion offer checks, in that order; the other tracks have their
    // checks, which nothing runs yet.
    void CheckAll();
    void CheckStage();
    void CheckReinforceStone();
    void CheckSummonStone();
    void CheckSoulStone();
    void CheckDragonExtract();
    void CheckGatchaStaff();
    void CheckGatchaBook();
    void CheckGatchaHat();
    void CheckGatchaGlove();
    void CheckGatchaRobe();
    void CheckGatchaRing();
    void CheckGatchaNecklace();
    void CheckDice();
    void CheckGatchaEarring();
    void CheckGatchaAura();
    void CheckHextechPotion();

    // The sixteen tracks with offers: the track text and its record.
    struct Track {
        const char* type;
        TimePackageInfo PlayerData::*record;
    };
    static const std::array<Track, 16>& Tracks();
    static constexpr int kTiers = 10;         // positions 0-8 paid, 9 the free tier
    static constexpr int kFreeTier = 9;
    static constexpr double kFreeRuby = 500;

    // ---- offers
    // A new offer of `type` for 12 hours of server time, the selected one.
    void AddTimePackage(const std::string& type, const std::string& name);
    int SelectedTimePackageData = -1;   // position in the offer list; -1 none

    // ---- icon: drops expired offers, then shows the kinds held and the time left of the first
    void CheckTimePackageIcon();
    engine::GameObject* TimePackageIcon = nullptr;
    engine::Text* ItemCountText = nullptr;
    engine::Text* LimitTimeText = nullptr;

    // ---- panels
    // The elements of one panel: ten tier toggles (an "off" and an "on" object each), the
    // picture, title, price, sale tag and the item cells of the tier shown.
    struct TierView {
        engine::GameObject* Panel = nullptr;
        engine::Text *TitleText = nullptr, *PriceText = nullptr, *SaleText = nullptr;
        engine::Image* PackageImage = nullptr;
        engine::GameObject* SaleTag = nullptr;
        std::array<engine::GameObject*, kTiers> OffToggles{}, OnToggles{};
        engine::GameObject* ItemListTransform = nullptr;
        std::vector<ShopListItem*> ItemInfos;
    };
    TierView one;     // OneTimePackagePanel
    TierView store;   // TimePackagePanel, with the list of offers
    engine::GameObject* LeftListTransform = nullptr;
    std::vector<TimePackListItem*> TimePackageList;

    std::string nowType;
    int selectIndex = 0;
    const TimePackageObj* SelectedTimePackageInfo = nullptr;
    int selectItemIndex = 0;   // offer number of the selected list cell

    void OpenTimePackagePanel();
    void RefreshTimePackageList();
    void SetOnePackagePanel(const std::string& type, int level);
    void SetPackagePanel(const std::string& type, int level);
    void PrevOnePack();
    void NextOnePack();
    void PrevPack();
    void NextPack();
    void OneBuyButton();
    void BuyButton();
    void SendLog();
    // Time left of an offer on server time: two-digit hours + "시간" + two-digit minutes + "분".
    static std::string TimeLeftText(const std::string& limitTime);

    void OnEnable() override;

    static constexpr int kOfferSeconds = 12 * 3600;
    static constexpr double kRepairProgress = 440000000;

private:
    // One track: offers while progress >= goal, each raising the goal and opening one more tier.
    void CheckTrack(std::size_t track);
    // The track's rows in sheet order, or none (logged) when the sheet holds fewer than ten.
    const std::vector<const TimePackageObj*>* RowsOf(const std::string& type) const;
    static TimePackageInfo* RecordOf(const std::string& type);
    bool StoreLocked() const;
    void ShowTier(TierView& view, const std::string& type, int level);
    void Step(bool next, bool onePanel);
    // The buy steps on the tier shown; false when a lock or the cash refused it (nothing changed).
    bool Buy();
    std::array<std::vector<const TimePackageObj*>, 16> rows_;
};

// One track held in the time store's list: its first offer, how many of that track are held.
class TimePackListItem : public engine::Component {
public:
    void SetItemInfo(const OwnTimePackage& data);
    void UpdateUI();
    void Select();
    void PushItem();

    OwnTimePackage timeData;
    int index = 0;   // the offer's number
    int count = 1;
    engine::Text *TitleText = nullptr, *TimeText = nullptr;
    engine::Image* SelectImage = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};
