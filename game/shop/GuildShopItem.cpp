/*
 * Gates guild-coin shop rows by guild membership and level, and gathers the counters behind the
 * all-ads row. `GuildLevel` is the one source for both the drawn lock and the press: `UpdateUI`
 * shows which condition fails, and `PurchaseButton` asks afresh before handing over to `Sell`, so
 * an outdated lock panel decides nothing. `IsPurchaseable` refuses a row priced in another
 * currency before `Pay` is reached. The all-ads row fills its counters on enable and again at each
 * shop refresh.
 */
#include "shop/GuildShopItem.h"

#include "community/GuildManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/sheets/MissionSheets.h"
#include "shop/ShopData.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

int GuildShopItem::GuildLevel(bool& member) {
    const GuildManager* guild = GuildManager::Instance();
    member = guild && guild->isGuildMember;
    // A member whose guild data is absent gets level 0, so a row with `lockLevel` 1 stays locked
    // and shows the level message, not the one about joining.
    if (!member || !guild->MyGuild) return 0;
    return GuildManager::GetGuildLevel(guild->MyGuild->gg_exp).level;
}

void GuildShopItem::UpdateUI() {
    ShopItem::UpdateUI();
    bool member = false;
    const int level = GuildLevel(member);
    const bool open = member && level >= lockLevel;
    if (LockPanel) LockPanel->SetActive(!open);
    if (open || !LockText) return;
    LockText->SetText(member ? "길드 레벨 " + std::to_string(lockLevel) + " 이상부터\n구매 가능합니다."
                             : "길드 가입 시\n구매할 수 있습니다.");
}

void GuildShopItem::PurchaseButton() {
    if (StoreLocked(std::to_string(index))) return;
    bool member = false;
    const int level = GuildLevel(member);
    if (!member) {
        NotificationManager::Toast("길드 가입 시 구매할 수 있습니다.");
        return;
    }
    if (level < lockLevel) {
        NotificationManager::Toast("길드 레벨 " + std::to_string(lockLevel) + " 이상부터 구매 가능합니다.");
        return;
    }
    Sell();
}

bool GuildShopItem::IsPurchaseable() {
    if (!itemInfo) return false;
    if (itemInfo->use_goods != "guild_coin") {
        NotificationManager::Toast("잘못된 요청입니다.");
        return false;
    }
    return Pay(*itemInfo, itemData, true);
}

// ---- the all-ads row -------------------------------------------------------------------------

void GetAdItemAll::OnEnable() {
    SetItemInfo();
    EventManager::RefreshShopItemEvent.Add(this, &GetAdItemAll::SetItemInfo);
}

void GetAdItemAll::OnDisable() { EventManager::RefreshShopItemEvent.Remove(this, &GetAdItemAll::SetItemInfo); }

void GetAdItemAll::SetItemInfo() {
    // Without the clear, a second refresh would leave 22 entries for the 11 codes and break the
    // match by position.
    itemDatas.clear();
    for (int code : kAdItemCodes) itemDatas.push_back(ShopItem::FindCounter(code));
}

void GetAdItemAll::PurchaseButton() {
    const GameController* game = GameController::Instance();
    if (game && std::find(game->menuLock.begin(), game->menuLock.end(), "ad_item_all") != game->menuLock.end()) {
        NotificationManager::Toast(game->lockMessages.size() > 1 ? game->lockMessages[1] : std::string());
        return;
    }
    // What the row should offer is not settled yet: it only empties the reward list.
    if (RewardManager* rewards = RewardManager::Instance()) rewards->RewardItemDatas.clear();
}
