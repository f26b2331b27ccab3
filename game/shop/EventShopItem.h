#pragma once
// An event package chain: a shop row that sells the packages of one code fragment strictly in
// order, step n + 1 only after step n. The row shows the next step; its package panel pages
// through every step and buys the current one. `EventShopItem` keeps its position in one of the
// record's ten slots, `EventShopItem2` in the single position and also counts down to the end
// of the event (which does not stop its sales).

#include "engine/Component.h"

#include <string>
#include <vector>

struct PurchaseInfoObj;
struct ShopDataItem;
class ShopListItem;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class EventChainRow : public engine::Component {
public:
    void SetItemInfo();
    void ResetItemCount();        // the reset packages restarted the chain
    void SetPackagePanel();       // the row's tap
    void PrevButton();
    void NextButton();
    void OnClickPurchase();
    bool IsPurchaseable();
    void SendLog();
    void ClosePanel();

    std::string itemCode;                          // the chain's code fragment
    std::vector<const PurchaseInfoObj*> itemInfo;  // the steps, in sheet order
    std::vector<ShopDataItem*> itemData;           // their counters, in list order
    int index = 0;                                 // the step the row shows
    int selectedIndex = 0;                         // the step the panel shows

    engine::Text *TitleText = nullptr, *ItemCountText = nullptr, *LimitCountText = nullptr, *PriceText = nullptr;
    engine::Image *ItemImage = nullptr, *GoodsImage = nullptr;
    engine::GameObject *LimitCountPanel = nullptr, *LockPanel = nullptr, *BuyButton = nullptr;

    engine::GameObject* PackagePanel = nullptr;
    engine::Text *PackageTitleText = nullptr, *PackagePriceText = nullptr, *PackageSaleText = nullptr,
                 *PackageLimitCountText = nullptr;
    engine::Image* PackageImage = nullptr;
    engine::GameObject *PackageSaleTag = nullptr, *PackageLimitCountPanel = nullptr;
    std::vector<engine::GameObject*> OffToggles, OnToggles;
    engine::GameObject* ItemListTransform = nullptr;
    std::vector<ShopListItem*> ItemInfos;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual int& Bought() = 0;                     // steps bought, in the player record
    virtual void Countdown() {}

private:
    int Length() const { return static_cast<int>(itemInfo.size()); }
    // Every step has its counter; a chain short of one stays locked.
    bool Whole() const { return itemData.size() >= itemInfo.size(); }
    bool Collect();                                // false (logged once) when no sheet row matches
    ShopDataItem* CounterOf(int step) const;
    bool reportedMissing_ = false;
};

class EventShopItem : public EventChainRow {
public:
    int itemIndex = 0;   // which of the record's ten slots

protected:
    int& Bought() override;
};

class EventShopItem2 : public EventChainRow {
public:
    engine::Text* EventDateText = nullptr;
    // The countdown text for `seconds` left until the end of the event.
    static std::string DateText(long long seconds);

protected:
    int& Bought() override;
    void Countdown() override;
};
