#pragma once
// One shop row cell: shows the purchase-sheet row of its `index` with its per-player counter and
// sells it. The row logic (payment, grant, the ad reward) works on a row and its counter, so the
// cash buy panel and the ad reward, which have no cell, use it too.

#include "engine/Component.h"

#include <string>

struct PurchaseInfoObj;
struct ShopDataItem;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ShopItem : public engine::Component {
public:
    void SetItemInfo();          // looks up the row and the counter, then UpdateUI
    virtual void UpdateUI();
    virtual void PurchaseButton();
    void PurchaseRubyButton();   // the cash buy panel for the row's code
    virtual bool IsPurchaseable();
    void GetItem();
    void SendLog();

    // The purchase-sheet row and the counter of a row index (first match), or null.
    static const PurchaseInfoObj* FindRow(int index);
    static ShopDataItem* FindCounter(int index);
    // The refusal text when the balance `use_goods` names cannot pay the price, else null. Guild
    // coins pay only where `guildCoins` allows them (the cash buy panel); elsewhere they refuse.
    static const char* ShortageText(const PurchaseInfoObj& row, bool guildCoins);
    static void Deduct(const PurchaseInfoObj& row);   // the price from the balance `use_goods` names
    // Balance test, counter test, counter decrement, deduction: each refusal toasts and changes
    // nothing. `buy_type` empty: no counter is tested or spent.
    static bool Pay(const PurchaseInfoObj& row, ShopDataItem* counter, bool guildCoins = false);
    // True, after the locked-row toast, when the store lock lists the row or code `key`.
    static bool StoreLocked(const std::string& key);
    // The reward popup with the row's first item, saved as "get_shop_code : " + code.
    static void Grant(const PurchaseInfoObj& row);
    // A watched ad of the row `index` paid: one purchase spent, the first item granted, the
    // report sent, the rows redrawn. Called once per reward, whether or not a cell is showing.
    static void GetAdItem(int index);

    int index = 0;
    const PurchaseInfoObj* itemInfo = nullptr;
    ShopDataItem* itemData = nullptr;

    engine::Text *Title = nullptr, *ItemCountText = nullptr, *LimitCountText = nullptr, *PriceText = nullptr,
                 *SaleText = nullptr;
    engine::Image *ItemImage = nullptr, *GoodsImage = nullptr;
    engine::GameObject *LimitCountPanel = nullptr, *SaleTag = nullptr, *BuyButton = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // What follows the lock test of the buy button: pay and grant, the ad, the cash buy panel, or
    // the exhausted-counter toast.
    void Sell();
    bool Lookup();               // false (logged once) when the row or its counter is missing
    // Reset and guild rows show the first item's count on "day" rows only, however many items.
    bool dayItemCountOnly_ = false;

private:
    bool reportedMissing_ = false;
};
