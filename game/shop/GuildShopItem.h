#pragma once
// The guild shop's rows: shop rows paid in guild coins that only a member of a guild of at least
// `lockLevel` can buy. The lock is drawn when the row redraws; the buy button tests membership
// and level again at every press.

#include "shop/ShopItem.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GuildShopItem : public ShopItem {
public:
    GuildShopItem() { dayItemCountOnly_ = true; }
    void UpdateUI() override;
    void PurchaseButton() override;
    bool IsPurchaseable() override;   // guild coins only

    int lockLevel = 1;
    engine::GameObject* LockPanel = nullptr;
    engine::Text* LockText = nullptr;

private:
    // The own guild's level, or none without a guild.
    static int GuildLevel(bool& member);
};

// The all-ads row of the general page: it gathers the counters of the ad rows 101 to 111; its
// button grants nothing.
class GetAdItemAll : public engine::Component {
public:
    static constexpr int kAdItemCodes[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};

    void SetItemInfo();
    void PurchaseButton();

    std::vector<ShopDataItem*> itemDatas;   // parallel to kAdItemCodes; null where a counter is missing

    void OnEnable() override;
    void OnDisable() override;
};
