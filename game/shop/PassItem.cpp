/*
 * Shows one reward of a pass and claims it, with free and paid cells sharing the code and told
 * apart by a flag. SetItemInfo hands the cell a row and draws it; until then taps do nothing. A
 * tap runs GetItem, which checks goal, claim flag and purchase in that order, then claims,
 * presents the reward and redraws. GetAllItem makes the same checks silently and neither clears
 * nor presents the shared reward list, so rewards from several rungs can pile up in it.
 */
#include "shop/PassItem.h"

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"
#include "shop/LevelPass.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

LevelPassItem::LevelPassItem() : PassRung(PassKind::Level()) {}
PassItem::PassItem() : PassRung(PassKind::Stage()) {}
NewbiePassItem::NewbiePassItem() : PassRung(PassKind::Newbie()) {}

void PassRung::SetItemInfo(const BattlePass2Obj& row) {
    // Only the address is kept, so the row must outlive its use by this cell.
    data = &row;
    UpdateUI();
}

// Progress counts from one: on the level pass a stored level of 9 gives 10 and reaches a goal of
// 10.
bool PassRung::Reached() const { return data && kind.Progress() >= data->goal; }

bool PassRung::Open() const { return isFreePass || (data && kind.Bought(data->pass_level)); }

void PassRung::UpdateUI() {
    if (!data) return;
    if (TitleText) TitleText->SetText(kind.RungTitle(data->goal));
    if (ItemImage) ItemImage->SetSprite(isFreePass ? data->path : "Gems/Gem/" + data->buy_item_type);
    if (ItemCountText)
        ItemCountText->SetText(GemsViewer::FormatN0(isFreePass ? data->free_item_count : data->buy_item_count));
    isGetItem = kind.Claimed(isFreePass, data->index);
    const bool reached = Reached();
    if (LockPanel) LockPanel->SetActive(!reached);
    if (GetPanel) GetPanel->SetActive(reached && isGetItem);
}

// Both callers have already ruled out a null row and a claimed rung. An index outside the record
// reads as claimed, so it never gets this far.
void PassRung::Claim() {
    kind.SetClaimed(isFreePass, data->index);
    if (RewardManager* rewards = RewardManager::Instance()) {
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = isFreePass ? data->free_item_type : data->buy_item_type;
        entry.count = isFreePass ? data->free_item_count : data->buy_item_count;
        rewards->RewardItemDatas.push_back(entry);
    }
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("battle_pass", 1);
}

void PassRung::GetItem() {
    if (!data) return;
    if (!Reached()) {
        NotificationManager::Toast("달성 조건 부족");
        return;
    }
    if (kind.Claimed(isFreePass, data->index)) {
        NotificationManager::Toast("이미 수령한 상품입니다.");
        return;
    }
    if (!Open()) {
        // The cover hides the column; a press that gets past it still buys nothing.
        engine::Debug::LogWarning("pass: rung " + std::to_string(data->index) + " is paid and its page is not bought");
        return;
    }
    RewardManager* rewards = RewardManager::Instance();
    // Cleared before Claim appends, so the reward shown for a tap holds this rung alone.
    if (rewards) rewards->RewardItemDatas.clear();
    Claim();
    if (rewards) rewards->SetRewardItem(kind.claimPrefix + std::to_string(data->index), true);
    UpdateUI();
    EventManager::Instance().GetBattlePass();
}

int PassRung::GetAllItem() {
    if (!data || !Reached() || !Open() || kind.Claimed(isFreePass, data->index)) return 0;
    Claim();
    UpdateUI();
    return 1;
}
