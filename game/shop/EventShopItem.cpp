// Sections: the chain's steps | the row | the package panel | buying | the two variants
#include "shop/EventShopItem.h"

#include "core/ConfigData.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"
#include "shop/PurchaseLog.h"
#include "shop/PurchaseManager.h"
#include "shop/ShopData.h"
#include "shop/ShopItem.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace {

// The views are optional; this helper and SetLabel skip a null one, so callers need no checks.
void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// ---- the chain's steps -----------------------------------------------------------------------

bool EventChainRow::Collect() {
    // Rebuilds both lists on each call. A row belongs to the chain if its code contains itemCode,
    // so "pack" would take in "pack_1" and "pack_2", and the table order becomes the step order.
    // The entries point into the sheet and the shop record, so they must be collected again after
    // either is rebuilt.
    itemInfo.clear();
    itemData.clear();
    for (const PurchaseInfoObj& row : GameData::purchaseInfo())
        if (row.itemCode.find(itemCode) != std::string::npos) itemInfo.push_back(&row);
    for (ShopDataItem& counter : DataController::shopData().shopDatas)
        if (counter.itemCode.find(itemCode) != std::string::npos) itemData.push_back(&counter);
    // An empty itemCode is found in every string and would match the whole sheet, so it is treated
    // as no match.
    if (!itemInfo.empty() && !itemCode.empty()) {
        // Before the first time check there are no counters yet: nothing is missing then.
        if (!Whole() && !reportedMissing_ && !DataController::shopData().shopDatas.empty()) {
            // Collect runs on each refresh; this flag, shared by both warnings, keeps the log to
            // one line per row.
            reportedMissing_ = true;
            engine::Debug::LogWarning("shop: the chain \"" + itemCode + "\" has fewer counters than steps; it stays locked");
        }
        return true;
    }
    itemInfo.clear();
    if (!reportedMissing_) {
        reportedMissing_ = true;
        engine::Debug::LogWarning("shop: the chain \"" + itemCode + "\" matches no sheet row; its row is hidden");
    }
    return false;
}

ShopDataItem* EventChainRow::CounterOf(int step) const {
    // Null stands for a step without a counter, and callers have to handle it.
    return step >= 0 && step < static_cast<int>(itemData.size()) ? itemData[static_cast<std::size_t>(step)] : nullptr;
}

// ---- the row ---------------------------------------------------------------------------------

void EventChainRow::OnEnable() {
    SetItemInfo();
    EventManager::RefreshShopItemEvent.Add(this, &EventChainRow::SetItemInfo);
    EventManager::ResetEventItemEvent.Add(this, &EventChainRow::ResetItemCount);
}

void EventChainRow::OnDisable() {
    EventManager::RefreshShopItemEvent.Remove(this, &EventChainRow::SetItemInfo);
    EventManager::ResetEventItemEvent.Remove(this, &EventChainRow::ResetItemCount);
}

void EventChainRow::ResetItemCount() {
    selectedIndex = 0;
    SetItemInfo();
}

void EventChainRow::SetItemInfo() {
    // Runs before the early return, so the date text is updated even when the row ends up hidden.
    Countdown();
    if (!Collect()) {
        // Nothing to sell: the row is not shown at all.
        gameObject().SetActive(false);
        return;
    }
    const int bought = Bought();
    // Points at the next step to buy: with 5 steps, 2 bought gives index 2. Once all 5 are bought
    // it stays at 4, so the last step remains visible under the lock panel.
    index = bought < Length() ? std::max(bought, 0) : Length() - 1;
    Show(LockPanel, bought >= Length() || !Whole());
    // Each refresh moves the selection back to the next step to buy, undoing any paging in the
    // package panel.
    selectedIndex = index;
    const PurchaseInfoObj& step = *itemInfo[static_cast<std::size_t>(index)];
    SetLabel(TitleText, step.name);
    if (ItemImage) ItemImage->SetSprite("UI/Shop/" + step.ico_path);
    if (GoodsImage) {
        Show(&GoodsImage->gameObject(), true);
        GoodsImage->SetSprite("UI/Shop/" + step.use_goods);
    }
    SetLabel(PriceText, GemsViewer::FormatN0(step.price));
    // The limit shows in the package panel only.
    Show(LimitCountPanel, false);
    SetLabel(ItemCountText, "");
}

// ---- the package panel -----------------------------------------------------------------------

void EventChainRow::SetPackagePanel() {
    if (ShopItem::StoreLocked(itemCode)) return;
    // The empty check also protects the clamp below, whose upper bound would otherwise fall under
    // its lower one.
    if (itemInfo.empty() || Bought() >= Length() || !Whole()) {
        NotificationManager::Toast("잔여 횟수가 부족합니다.");
        return;
    }
    selectedIndex = std::clamp(selectedIndex, 0, Length() - 1);
    const PurchaseInfoObj& step = *itemInfo[static_cast<std::size_t>(selectedIndex)];
    const ShopDataItem* counter = CounterOf(selectedIndex);
    Show(PackagePanel, true);
    Show(PackageLimitCountPanel, true);
    SetLabel(PackageLimitCountText,
             "한정 " + std::to_string(counter ? counter->buy_count : 0) + "/" + std::to_string(step.buy_count));
    Show(PackageSaleTag, !step.sale.empty());
    if (!step.sale.empty()) SetLabel(PackageSaleText, step.sale);
    // Runs to the longer of the two lists, so they may differ in size. With 3 steps, 5 toggle
    // pairs and index 1 selected, the on-toggle 1 and the off-toggles 0 and 2 show, and pairs 3
    // and 4 stay hidden.
    for (std::size_t i = 0; i < OnToggles.size() || i < OffToggles.size(); ++i) {
        const bool current = static_cast<int>(i) == selectedIndex;
        const bool isStep = static_cast<int>(i) < Length();
        if (i < OnToggles.size()) Show(OnToggles[i], isStep && current);
        if (i < OffToggles.size()) Show(OffToggles[i], isStep && !current);
    }
    if (PackageImage) PackageImage->SetSprite("UI/Shop/" + step.ico_path);
    SetLabel(PackageTitleText, step.name);
    SetLabel(PackagePriceText, GemsViewer::FormatN0(step.price));

    ShopListItem::Refill(ItemInfos, ItemListTransform, step);
}

void EventChainRow::PrevButton() {
    // Paging changes only the selection, so steps already bought or not yet reachable can be
    // looked at; OnClickPurchase refuses them.
    if (selectedIndex <= 0) return;
    --selectedIndex;
    SetPackagePanel();
}

void EventChainRow::NextButton() {
    if (selectedIndex >= Length() - 1) return;
    ++selectedIndex;
    SetPackagePanel();
}

void EventChainRow::ClosePanel() { Show(PackagePanel, false); }

// ---- buying ----------------------------------------------------------------------------------

bool EventChainRow::IsPurchaseable() {
    // Not a plain query, despite the name: it can raise toasts and ends in ShopItem::Pay.
    // OnClickPurchase grants the goods as soon as it returns true, so call it once per purchase
    // and after the other checks.
    if (selectedIndex < 0 || selectedIndex >= Length()) return false;
    const PurchaseInfoObj& step = *itemInfo[static_cast<std::size_t>(selectedIndex)];
    if (step.use_goods != "dia") {
        NotificationManager::Toast("잘못된 요청입니다.");
        return false;
    }
    ShopDataItem* counter = CounterOf(selectedIndex);
    if (!Whole() || !counter) {
        NotificationManager::Toast("잔여 횟수가 부족합니다.");
        return false;
    }
    return ShopItem::Pay(step, counter);
}

void EventChainRow::OnClickPurchase() {
    if (selectedIndex < 0 || selectedIndex >= Length()) return;
    const int bought = Bought();
    // Only the step equal to the bought count may be bought. With 2 bought, index 1 is refused as
    // already owned, index 3 as too early, and index 2 goes on to payment.
    if (selectedIndex < bought) {
        NotificationManager::Toast("이미 구매한 상품입니다.");
        return;
    }
    if (selectedIndex > bought) {
        NotificationManager::Toast("이전 패키지 구매 후 구매할 수 있습니다.");
        return;
    }
    if (!IsPurchaseable()) return;
    const PurchaseInfoObj& step = *itemInfo[static_cast<std::size_t>(selectedIndex)];
    // Advances the chain before the reward call, so whatever that call sets off already sees this
    // step as bought.
    Bought() = bought + 1;
    if (RewardManager* rewards = RewardManager::Instance()) {
        // The list belongs to the shared RewardManager; leftovers from an earlier grant would
        // otherwise be handed out again.
        rewards->RewardItemDatas.clear();
        // The shorter list sets the limit: 3 types with 2 counts give 2 rewards.
        for (std::size_t i = 0; i < step.itemType.size() && i < step.itemCount.size(); ++i) {
            RewardItemData entry;
            entry.itemType = EnumManager::RewardItem::Gem;
            entry.gemType = step.itemType[i];
            entry.count = step.itemCount[i];
            rewards->RewardItemDatas.push_back(entry);
        }
        rewards->SetRewardItem("get_shop_code : " + step.itemCode, true);
    }
    // Must come before SetItemInfo, which moves selectedIndex to the next step; the log would then
    // name the wrong package.
    SendLog();
    SetItemInfo();
    // The selection now stands on the next step, so the panel reopens there; after the last step
    // it closes instead.
    if (Bought() < Length()) SetPackagePanel();
    else ClosePanel();
}

void EventChainRow::SendLog() {
    if (selectedIndex < 0 || selectedIndex >= Length()) return;
    const ShopDataItem* counter = CounterOf(selectedIndex);
    PurchaseLog::SendAllItems(*itemInfo[static_cast<std::size_t>(selectedIndex)], counter ? counter->buy_count : 0);
}

// ---- the two variants ------------------------------------------------------------------------

int& EventShopItem::Bought() {
    // Callers receive a reference they may write to, so the fallback must outlive the call. It is
    // zeroed on each use, so rows sharing it do not see each other's value.
    static int none = 0;
    auto& slots = DataController::playerData().event_package_buy_indexes;
    if (itemIndex >= 0 && itemIndex < static_cast<int>(slots.size())) return slots[static_cast<std::size_t>(itemIndex)];
    // A slot the record does not hold: the chain reads as not started and its sales are not kept.
    engine::Debug::LogWarning("shop: chain slot " + std::to_string(itemIndex) + " is outside the record");
    none = 0;
    return none;
}

// One counter in the record serves this variant, so itemIndex plays no part here.
int& EventShopItem2::Bought() { return DataController::playerData().event_package_buy_index; }

std::string EventShopItem2::DateText(long long seconds) {
    const long long minutes = seconds / 60;
    // Tests whole minutes, and the division truncates toward zero: at -30 seconds the text still
    // reads 00 hours 00 minutes, and from -60 on it reports the event as over.
    if (minutes < 0) return "종료된 이벤트입니다.";
    const long long days = seconds / 86400;
    // Whole days are rounded down and hide the rest: 200000 seconds shows 2 days, while 5400 falls
    // through to 01 hours 30 minutes.
    if (days != 0) return "이벤트 종료까지 " + std::to_string(days) + "일";
    char text[64];
    std::snprintf(text, sizeof text, "%02lld시간 %02lld분", (seconds / 3600) % 24, minutes % 60);
    return std::string("이벤트 종료까지 ") + text;
}

void EventShopItem2::Countdown() {
    const TimeManager* clock = TimeManager::Instance();
    const GameController* game = GameController::Instance();
    // Without both a current time and the loaded configuration there is no difference to show, so
    // the label is blanked rather than left with an old value.
    if (!clock || !clock->currentTime || !game || !game->configData) {
        SetLabel(EventDateText, "");
        return;
    }
    SetLabel(EventDateText, DateText(game->configData->event_3.seconds - clock->currentTime->seconds));
}
