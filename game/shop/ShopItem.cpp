/*
 * Draws and sells one row of the purchase sheet. A cell finds its row and its counter by index on
 * enable and on each refresh event, and draws from the two. A press runs the lock test, then Sell
 * picks the route: pay and grant at once, an ad, or the cash buy panel. The static functions use
 * no cell state, only the sheet, the player record and the counters. Cells keep plain pointers
 * into those lists, so Sell looks them up again first.
 */
#include "shop/ShopItem.h"

#include "core/AdService.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"
#include "shop/PurchaseLog.h"
#include "shop/PurchaseManager.h"
#include "shop/ShopData.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Null is allowed because some row variants leave widgets out, such as the sale badge of reset
// rows.
void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The limit label's prefix by buy type, and whether the row shows its single item's count.
struct LimitLook {
    const char* prefix;
    bool itemCount;
};
// Null means no limit label. Pay does not use this table: it counts purchases for every non-empty
// buy type.
const LimitLook* LimitOf(const std::string& buyType) {
    static const LimitLook day{"일일 ", true}, week{"주간 ", true}, month{"월간 ", false}, limit{"한정 ", false};
    if (buyType == "day") return &day;
    if (buyType == "week") return &week;
    if (buyType == "month") return &month;
    if (buyType == "limit") return &limit;
    return nullptr;
}

}  // namespace

// ---- row logic -------------------------------------------------------------------------------

const PurchaseInfoObj* ShopItem::FindRow(int index) {
    const auto& rows = GameData::purchaseInfo();
    auto it = std::find_if(rows.begin(), rows.end(), [index](const PurchaseInfoObj& r) { return r.index == index; });
    return it == rows.end() ? nullptr : &*it;
}

// The pointer goes into the counter vector itself, so writes through it change the player's data,
// and it must not be kept across anything that adds or removes counters.
ShopDataItem* ShopItem::FindCounter(int index) {
    auto& counters = DataController::shopData().shopDatas;
    auto it = std::find_if(counters.begin(), counters.end(), [index](const ShopDataItem& c) { return c.index == index; });
    return it == counters.end() ? nullptr : &*it;
}

// A balance equal to the price is enough: 300 against a price of 300 passes, 299 is refused. A
// currency outside the list, "ad_free" included, gets the invalid-request text.
const char* ShopItem::ShortageText(const PurchaseInfoObj& row, bool guildCoins) {
    const PlayerData& record = DataController::playerData();
    const GemData& gems = record.gemData;
    const std::string& goods = row.use_goods;
    if (goods == "dia") return gems.dia < row.price ? "캐시가 부족합니다." : nullptr;
    if (goods == "mileage") return gems.mileage < row.price ? "마일리지가 부족합니다." : nullptr;
    if (goods == "ruby") return gems.ruby < row.price ? "루비가 부족합니다." : nullptr;
    if (goods == "event_item") return record.event_goods < row.price ? "벚꽃이 부족합니다." : nullptr;
    if (goods == "guild_coin" && guildCoins) return gems.guild_coin < row.price ? "길드코인이 부족합니다." : nullptr;
    return "잘못된 요청입니다.";
}

// There is no balance test here: call it only after ShortageText returned null.
void ShopItem::Deduct(const PurchaseInfoObj& row) {
    PlayerData& record = DataController::playerData();
    GemData& gems = record.gemData;
    const std::string& goods = row.use_goods;
    if (goods == "dia") gems.dia -= row.price;
    else if (goods == "mileage") gems.mileage -= row.price;
    else if (goods == "ruby") gems.ruby -= row.price;
    else if (goods == "event_item") record.event_goods -= row.price;
    else if (goods == "guild_coin") gems.guild_coin -= row.price;
}

bool ShopItem::StoreLocked(const std::string& key) {
    const GameController* game = GameController::Instance();
    if (!game || std::find(game->storeLock.begin(), game->storeLock.end(), key) == game->storeLock.end()) return false;
    // The toast is the second lock message; with fewer than two loaded, its text is empty.
    NotificationManager::Toast(game->lockMessages.size() > 1 ? game->lockMessages[1] : std::string());
    return true;
}

// Both tests come before the first write, which is what leaves a refused sale without effect. With
// price 100, balance 250 and 3 purchases left, a success on a limited row ends at 150 and 2.
bool ShopItem::Pay(const PurchaseInfoObj& row, ShopDataItem* counter, bool guildCoins) {
    if (const char* shortText = ShortageText(row, guildCoins)) {
        NotificationManager::Toast(shortText);
        return false;
    }
    if (!row.buy_type.empty()) {
        if (!counter || counter->buy_count <= 0) {
            NotificationManager::Toast("잔여횟수가 부족합니다.");
            return false;
        }
        counter->buy_count -= 1;
        DataController::SaveShopData();
    }
    Deduct(row);
    return true;
}

void ShopItem::Grant(const PurchaseInfoObj& row) {
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards || row.itemType.empty() || row.itemCount.empty()) return;
    // Entries left from an earlier popup would go out with this one.
    rewards->RewardItemDatas.clear();
    RewardItemData entry;
    entry.itemType = EnumManager::RewardItem::Gem;
    entry.gemType = row.itemType[0];
    entry.count = row.itemCount[0];
    rewards->RewardItemDatas.push_back(entry);
    rewards->SetRewardItem("get_shop_code : " + row.itemCode, true);
}

void ShopItem::GetAdItem(int index) {
    const PurchaseInfoObj* row = FindRow(index);
    ShopDataItem* counter = FindCounter(index);
    if (!row || !counter) {
        engine::Debug::LogWarning("shop: an ad reward for row " + std::to_string(index) + ", which has no row or counter");
        return;
    }
    // The buy button tested the counter before the ad was shown.
    counter->buy_count -= 1;
    DataController::SaveShopData();
    Grant(*row);
    // The report takes the count left after the decrement, and the refresh comes last so that the
    // cells draw the new count.
    PurchaseLog::SendFirstItem(*row, counter->buy_count);
    EventManager::Instance().RefreshShopItem();
}

// ---- the cell --------------------------------------------------------------------------------

void ShopItem::OnEnable() {
    // Refreshes raised while the cell was disabled did not reach it, so it draws once here.
    SetItemInfo();
    EventManager::RefreshShopItemEvent.Add(this, &ShopItem::SetItemInfo);
}

void ShopItem::OnDisable() { EventManager::RefreshShopItemEvent.Remove(this, &ShopItem::SetItemInfo); }

bool ShopItem::Lookup() {
    itemInfo = FindRow(index);
    itemData = FindCounter(index);
    if (itemInfo && itemData) return true;
    // Before the first time check there are no counters yet: nothing is missing then.
    if (!reportedMissing_ && !DataController::shopData().shopDatas.empty()) {
        reportedMissing_ = true;
        engine::Debug::LogWarning("shop: the cell of row " + std::to_string(index) + " has no sheet row or counter");
    }
    return false;
}

void ShopItem::SetItemInfo() {
    if (!Lookup()) {
        Show(BuyButton, false);
        return;
    }
    Show(BuyButton, true);
    UpdateUI();
}

void ShopItem::UpdateUI() {
    if (!itemInfo || !itemData) return;
    const PurchaseInfoObj& row = *itemInfo;
    SetLabel(Title, row.name);
    if (ItemImage) ItemImage->SetSprite("UI/Shop/" + row.ico_path);
    Show(SaleTag, !row.sale.empty());
    if (!row.sale.empty()) SetLabel(SaleText, row.sale);
    if (row.use_goods == "ad_free") {
        Show(GoodsImage ? &GoodsImage->gameObject() : nullptr, false);
        SetLabel(PriceText, "광고 보기");
    } else {
        Show(GoodsImage ? &GoodsImage->gameObject() : nullptr, true);
        if (GoodsImage) GoodsImage->SetSprite("UI/Shop/" + row.use_goods);
        SetLabel(PriceText, GemsViewer::FormatN0(row.price));
    }
    const LimitLook* limit = LimitOf(row.buy_type);
    Show(LimitCountPanel, limit != nullptr);
    std::string count;
    if (limit) {
        // A daily row with 2 of 3 purchases left reads "일일 2/3": the player's counter first, then
        // the sheet's allowance.
        SetLabel(LimitCountText,
                 limit->prefix + std::to_string(itemData->buy_count) + "/" + std::to_string(row.buy_count));
        // A weekly row with one item shows its count on a plain cell but not on a reset or guild
        // cell; a monthly row shows none on either.
        const bool shown = dayItemCountOnly_ ? row.buy_type == "day" && !row.itemCount.empty()
                                             : limit->itemCount && row.itemCount.size() == 1;
        if (shown) count = GemsViewer::FormatN0(row.itemCount[0]);
    }
    SetLabel(ItemCountText, count);
}

void ShopItem::PurchaseButton() {
    if (StoreLocked(std::to_string(index))) return;
    Sell();
}

void ShopItem::Sell() {
    if (!Lookup()) return;
    const PurchaseInfoObj& row = *itemInfo;
    if (row.purchas_type == "one" && row.use_goods != "ad_free") {
        if (IsPurchaseable()) GetItem();
        return;
    }
    if (row.purchas_type == "one") {
        // An exhausted counter leaves the branch and reaches the toast at the end. An ad-free
        // player gets the reward at once; otherwise nothing is spent here, and the counter drops
        // when the reward reaches GetAdItem.
        if (itemData->buy_count > 0) {
            if (DataController::playerData().isAdFree) {
                GetAdItem(index);
            } else if (AdService* ads = AdService::Instance()) {
                ads->ShowRewardedAd("shop", index);
            }
            return;
        }
    } else if (row.purchas_type == "package") {
        if (itemData->buy_count > 0) {
            PurchaseRubyButton();
            return;
        }
    } else {
        return;
    }
    NotificationManager::Toast("잔여횟수가 부족합니다.");
}

void ShopItem::PurchaseRubyButton() {
    if (!itemInfo) return;
    if (PurchaseManager* panel = PurchaseManager::Instance()) panel->SetBuyPanel(itemInfo->itemCode);
}

// Not a plain query: success has already spent the price and, on a limited row, one purchase, so
// each call that returns true is one sale.
bool ShopItem::IsPurchaseable() { return itemInfo && Pay(*itemInfo, itemData); }

// Call it only after IsPurchaseable returned true. The redraw and the report then read the counter
// as the payment left it.
void ShopItem::GetItem() {
    if (!itemInfo) return;
    Grant(*itemInfo);
    UpdateUI();
    SendLog();
}

void ShopItem::SendLog() {
    if (itemInfo && itemData) PurchaseLog::SendFirstItem(*itemInfo, itemData->buy_count);
}
