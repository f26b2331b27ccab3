/*
 * Runs the shop's buy panels, from choosing a product to granting it. SetBuyPanel looks up a
 * product code and keeps pointers to its sheet row and its saved counter; the other methods work
 * on that selection. PurchaseButton makes all its checks first, then takes the price, hands the
 * goods to RewardManager, reports the purchase and tells the rest of the game to refresh.
 * ShopListItem fills the content cells of a package from a pool.
 */
#include "shop/PurchaseManager.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"
#include "shop/PurchaseLog.h"
#include "shop/ShopData.h"
#include "shop/ShopItem.h"
#include "startup/GemsViewer.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

RewardItemData Entry(const std::string& code, double count) {
    RewardItemData entry;
    entry.itemType = EnumManager::RewardItem::Gem;
    entry.gemType = code;
    entry.count = count;
    return entry;
}

}  // namespace

// Passes and ad removal are found by a part of the code, so a variant such as "stage_pass_2"
// matches. Ruby packs need the full code: searching for "ruby_1" inside the text would also catch
// "ruby_10".
PurchaseManager::Special PurchaseManager::SpecialOf(const std::string& code) {
    static const std::array<std::string_view, 6> rubyPacks{"ruby_0", "ruby_1", "ruby_2", "ruby_3", "ruby_4", "ruby_5"};
    if (code.find("stage_pass") != std::string::npos) return Special::StagePass;
    if (code.find("level_pass") != std::string::npos) return Special::LevelPass;
    if (code.find("newbie_pass") != std::string::npos) return Special::NewbiePass;
    if (std::find(rubyPacks.begin(), rubyPacks.end(), code) != rubyPacks.end()) return Special::RubyPack;
    if (code.find("ad_free") != std::string::npos) return Special::AdFree;
    return Special::None;
}

void PurchaseManager::OnEnable() { EventManager::ShopAdRewardEvent.Add(this, &PurchaseManager::ShopAdReward); }
void PurchaseManager::OnDisable() { EventManager::ShopAdRewardEvent.Remove(this, &PurchaseManager::ShopAdReward); }

void PurchaseManager::ShopAdReward(int index) { ShopItem::GetAdItem(index); }

// Reads info without a check, so it may be called only once SetBuyPanel has found the row. The
// sale label keeps its old text when there is no sale, since its tag is hidden then.
void PurchaseManager::FillHead(engine::GameObject* tag, engine::Text* saleText, engine::Image* icon,
                               engine::Text* name, engine::Text* price) const {
    Show(tag, !info->sale.empty());
    if (!info->sale.empty()) SetLabel(saleText, info->sale);
    if (icon) icon->SetSprite("UI/Shop/" + info->ico_path);
    SetLabel(name, info->name);
    SetLabel(price, GemsViewer::FormatN0(info->price));
}

void PurchaseManager::SetBuyPanel(const std::string& code) {
    itemCode = code;
    const auto& rows = GameData::purchaseInfo();
    auto row = std::find_if(rows.begin(), rows.end(), [&code](const PurchaseInfoObj& r) { return r.itemCode == code; });
    auto& counters = DataController::shopData().shopDatas;
    auto counter = std::find_if(counters.begin(), counters.end(), [&code](const ShopDataItem& c) { return c.itemCode == code; });
    // These point into the sheet and the saved counters rather than at copies, so lowering
    // data->buy_count changes the saved counter itself. Anything that rebuilds those lists leaves
    // the pointers stale until the next SetBuyPanel.
    info = row == rows.end() ? nullptr : &*row;
    data = counter == counters.end() ? nullptr : &*counter;
    // Either both pointers are set or both are null. A row without a counter can't be sold,
    // because the purchase needs both.
    if (!info || !data) {
        engine::Debug::LogWarning("shop: the product " + code + " has no sheet row or counter; nothing to show");
        info = nullptr;
        data = nullptr;
        return;
    }
    // Ad removal is bought once; for a player who has it no panel opens.
    if (info->itemCode == "ad_free" && DataController::playerData().isAdFree) return;
    if (info->purchas_type == "one") {
        Show(OnePanel, true);
        FillHead(SaleTag, SaleText, ItemImage, NameText, PriceText);
    } else if (info->purchas_type == "package") {
        Show(PackagePanel, true);
        FillHead(PackageSaleTag, PackageSaleText, PackageItemImage, PackageNameText, PackagePriceText);
        ShopListItem::Refill(ItemInfos, ItemListTransform, *info);
    }
}

// The steps up to Deduct can refuse and return; after it there is no way back out. A new check
// belongs above the counter change, or a refused purchase would still use up a try or cost the
// player.
void PurchaseManager::PurchaseButton() {
    if (!info || !data) return;
    if (ShopItem::StoreLocked(std::to_string(info->index))) return;
    // The row's own currency pays, guild coins included: a guild package is not paid in cash.
    if (const char* shortText = ShopItem::ShortageText(*info, true)) {
        NotificationManager::Toast(shortText);
        return;
    }
    const Special special = SpecialOf(info->itemCode);
    const std::string& type = info->buy_type;
    // "day" packages are limited too: the row shows them as 일일 n/m.
    if (special == Special::None && (type == "day" || type == "week" || type == "month" || type == "limit")) {
        if (data->buy_count <= 0) {
            NotificationManager::Toast("잔여 횟수가 부족합니다.");
            return;
        }
        // buy_count is what remains, not what was bought: at 1 this purchase takes it to 0, and
        // the next one is refused above. It is saved straight away.
        data->buy_count -= 1;
        DataController::SaveShopData();
    }
    ShopItem::Deduct(*info);

    PlayerData& record = DataController::playerData();
    RewardManager* rewards = RewardManager::Instance();
    std::vector<RewardItemData> list;
    // Marks the pass as bought at sub_index, with the range check keeping the write inside the
    // vector. Item 0 of the row is not granted as such: a "pass" entry takes its place, and item 1
    // follows if the row has one.
    auto setFlag = [&](std::vector<bool>& flags) {
        if (info->sub_index >= 0 && info->sub_index < static_cast<int>(flags.size()))
            flags[static_cast<std::size_t>(info->sub_index)] = true;
        list.push_back(Entry("pass", 1));
        if (info->itemType.size() > 1 && info->itemCount.size() > 1) list.push_back(Entry(info->itemType[1], info->itemCount[1]));
    };
    // Stops at the shorter of the two lists, so a type without a count is skipped.
    auto everyItem = [&] {
        for (std::size_t i = 0; i < info->itemType.size() && i < info->itemCount.size(); ++i)
            list.push_back(Entry(info->itemType[i], info->itemCount[i]));
    };
    switch (special) {
    case Special::StagePass: setFlag(record.isBuyStagePass2); break;
    case Special::LevelPass: setFlag(record.isBuyLevelPass2); break;
    case Special::NewbiePass: setFlag(record.isBuyNewbiePass2); break;
    case Special::RubyPack:
        // A ruby pack grants its first item and leaves any further ones in the row alone.
        if (!info->itemType.empty() && !info->itemCount.empty()) list.push_back(Entry(info->itemType[0], info->itemCount[0]));
        break;
    case Special::AdFree:
        // This flag is what keeps SetBuyPanel from offering the "ad_free" product again.
        record.isAdFree = true;
        everyItem();
        break;
    case Special::None: everyItem(); break;
    }
    if (rewards) {
        // The list has to be in place before SetRewardItem, which is passed just a text and a
        // flag.
        rewards->RewardItemDatas = std::move(list);
        rewards->SetRewardItem("get_shop_code : " + info->itemCode, true);
    }
    // Sent after the counter was lowered, so a purchase that takes it from 3 to 2 reports 2.
    SendLog();
    EventManager& events = EventManager::Instance();
    events.PurchaseComplete();
    events.RefreshGem(EnumManager::Gems::All);
    events.RefreshShopItem();
    // Closing comes last and leaves info and data set; it needs info to know which panel to hide.
    CloseButton();
}

void PurchaseManager::SendLog() {
    if (info && data) PurchaseLog::SendAllItems(*info, data->buy_count);
}

void PurchaseManager::CloseButton() {
    if (!info) return;
    if (info->purchas_type == "one") Show(OnePanel, false);
    if (info->purchas_type == "package") Show(PackagePanel, false);
}

// Hides both panels without looking at the selection, so it also works when no product is chosen.
void PurchaseManager::GoDiaShop() {
    if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("shop,11");
    Show(OnePanel, false);
    Show(PackagePanel, false);
}

void PurchaseManager::GoEventShop() {
    if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("shop,13");
    Show(EventPanel, false);
}

// ---- content cells ---------------------------------------------------------------------------

void ShopListItem::SetItemInfo(const std::string& itemType, double itemCount) {
    if (ItemImage) ItemImage->SetSprite("UI/Shop/" + itemType);
    const GameController* game = GameController::Instance();
    // Without a controller the raw item code stands in for the name.
    const std::string name = game ? game->GetItemName(itemType) : itemType;
    SetLabel(ItemInfoText, name + "\n<color=#7975B5>X " + DataController::FormatNumberTwo(itemCount, true) + "</color>");
}

// Returns the old cells to the pool and spawns one for each type that has a count. The caller's
// vector is updated in place and must be the one passed last time, or the earlier cells stay on
// screen.
void ShopListItem::Refill(std::vector<ShopListItem*>& cells, engine::GameObject* parent, const PurchaseInfoObj& row) {
    for (ShopListItem* cell : cells)
        if (cell) cell->PushItem();
    cells.clear();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (std::size_t i = 0; pools && i < row.itemType.size() && i < row.itemCount.size(); ++i) {
        engine::GameObject* object = pools->Spawn("ShopListItem", parent);
        ShopListItem* cell = object ? object->GetComponent<ShopListItem>() : nullptr;
        // Skipped entries are not stored, so the list holds no null cells from here.
        if (!cell) continue;
        // A pooled object may still have its earlier place among the children; moving it to the
        // end keeps the cells in row order.
        object->transform().SetAsLastSibling();
        cells.push_back(cell);
        cell->SetItemInfo(row.itemType[i], row.itemCount[i]);
    }
}

void ShopListItem::PushItem() {
    if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}
