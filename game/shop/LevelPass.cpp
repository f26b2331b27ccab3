// Sections: the three kinds | the screen | claims and purchase
#include "shop/LevelPass.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"
#include "shop/PassItem.h"
#include "shop/PassTab.h"
#include "shop/PurchaseManager.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

// ---- the three kinds -------------------------------------------------------------------------

const PassKind& PassKind::Level() {
    // Pointers to members pick the sheet rows and the three flag lists, so the rest of the code
    // serves every kind alike. The flag lists share one type, so swapping two of them would still
    // compile and mix up free and paid claims.
    static const PassKind kind{&DataController::LevelPassObjs, &PlayerData::isBuyLevelPass2, &PlayerData::isGetLevelPass2,
                               &PlayerData::isGetBuyLevelPass2, false, "레벨 패스 ", "new_level_pass_", "level_pass : ",
                               "get_level_pass_all"};
    return kind;
}

const PassKind& PassKind::Stage() {
    static const PassKind kind{&DataController::StagePassObjs, &PlayerData::isBuyStagePass2, &PlayerData::isGetStagePass2,
                               &PlayerData::isGetBuyStagePass2, true, "스테이지 패스 ", "new_stage_pass_", "stage_pass : ",
                               "get_stage_pass_all"};
    return kind;
}

const PassKind& PassKind::Newbie() {
    // Despite its own rows and flags, this kind measures progress by stage, as the stage pass
    // does.
    static const PassKind kind{&DataController::NewbiePassObjs, &PlayerData::isBuyNewbiePass2,
                               &PlayerData::isGetNewbiePass2, &PlayerData::isGetBuyNewbiePass2, true, "뉴비 패스 ",
                               "new_newbie_pass_", "newbie_pass : ", "get_newbie_pass_all"};
    return kind;
}

const std::vector<BattlePass2Obj>& PassKind::Rows() const {
    // The result is a reference, so the case without a controller needs an empty list that
    // outlives the call.
    static const std::vector<BattlePass2Obj> none;
    const DataController* dc = DataController::Instance();
    return dc ? dc->*rows : none;
}

int PassKind::Progress() const {
    const PlayerData& record = DataController::playerData();
    // The record counts from 0 and goals from 1: a stored level of 9 is progress 10 and reaches a
    // goal of 10.
    return (byStage ? record.maxStageIndex : record.level) + 1;
}

std::string PassKind::RungTitle(int goal) const {
    // Turns the goal back into the index that counts from 0, the reverse of the + 1 in `Progress`.
    return byStage ? "STAGE " + MapController::GetStageLevelInfo(goal - 1) : "LEVEL " + std::to_string(goal);
}

std::string PassKind::ProgressStart() const {
    // Leaves the size and color tags open; `SetPassInfo` appends the numbers and closes both.
    return std::string(byStage ? "STAGE" : "LEVEL") + " <color=#C1B2F3><size=25>| BP : ";
}

namespace {

bool At(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

}  // namespace

bool PassKind::Bought(int page) const { return At(DataController::playerData().*bought, page); }

bool PassKind::Claimed(bool free, int index) const {
    const std::vector<bool>& flags = DataController::playerData().*(free ? freeClaimed : paidClaimed);
    // An index outside the list counts as claimed, the opposite of `At`. `SetClaimed` could not
    // mark such a rung, so it must not look claimable.
    return index < 0 || index >= static_cast<int>(flags.size()) || flags[static_cast<std::size_t>(index)];
}

bool PassKind::SetClaimed(bool free, int index) const {
    std::vector<bool>& flags = DataController::playerData().*(free ? freeClaimed : paidClaimed);
    // The list is never grown here: false tells the caller that the claim was not recorded.
    if (index < 0 || index >= static_cast<int>(flags.size())) return false;
    flags[static_cast<std::size_t>(index)] = true;
    return true;
}

int PassKind::Pages() const {
    int pages = 0;
    // Pages count from 0, so rows on pages 0 to 3 give 4, and no rows give 0.
    for (const BattlePass2Obj& row : Rows()) pages = std::max(pages, row.pass_level + 1);
    return pages;
}

// ---- the screen ------------------------------------------------------------------------------

void PassBoard::OnEnable() {
    SetTabObject();
    OnClickTab(index);
    if (TabScroll) TabScroll->SetHorizontalNormalizedPosition(1);
    EventManager::PurchaseCompleteEvent.Add(this, &PassBoard::Purchased);
    EventManager::GetBattlePassEvent.Add(this, &PassBoard::Claimed);
}

void PassBoard::OnDisable() {
    EventManager::PurchaseCompleteEvent.Remove(this, &PassBoard::Purchased);
    EventManager::GetBattlePassEvent.Remove(this, &PassBoard::Claimed);
}

void PassBoard::SetTabObject() {
    // Every tenth free reward claimed without a gap from the first opens one more tab.
    activeCount = 0;
    const std::vector<bool>& flags = DataController::playerData().*kind.freeClaimed;
    // With the first 23 claimed this gives 2, which shows the tabs with index 0, 1 and 2. If the
    // fifth is unclaimed the loop stops there and gives 0, whatever was claimed after it.
    for (std::size_t i = 0; i < flags.size() && flags[i]; ++i)
        if ((i + 1) % 10 == 0) ++activeCount;
    for (PassTab* tab : Tabs)
        if (tab) tab->gameObject().SetActive(activeCount >= tab->index);
}

void PassBoard::OnClickTab(int selectIndex) {
    index = selectIndex;
    for (PassTab* tab : Tabs) {
        if (!tab) continue;
        tab->SetTitle(kind.tabPrefix + std::to_string(tab->index + 1));
        // Each tab gets the selected page, not its own index, so it can tell whether it is the one
        // chosen.
        tab->SetTabInfo(index);
    }
    SetPassInfo();
    if (ItemScroll) ItemScroll->ScrollToTop();
}

void PassBoard::SetPassInfo() {
    PassDatas.clear();
    // Keeps pointers into the controller's rows, not copies, so they hold only while that list is
    // unchanged; each redraw collects them again.
    for (const BattlePass2Obj& row : kind.Rows())
        if (row.pass_level == index && PassDatas.size() < 10) PassDatas.push_back(&row);
    // The last page reported is remembered, so redrawing the same short page doesn't repeat the
    // warning.
    if (PassDatas.size() < 10 && reportedShortPage_ != index) {
        reportedShortPage_ = index;
        engine::Debug::LogWarning(std::string("pass: page ") + std::to_string(index) + " of " + kind.tabPrefix +
                                  "has " + std::to_string(PassDatas.size()) + " rungs of ten; it shows those");
    }
    const int p = kind.Progress();
    if (PassDatas.empty()) {
        if (ExpText) ExpText->SetText("");
    } else {
        // The last rung's goal is the page's goal; the bar starts one step before the first rung.
        const int first = PassDatas.front()->goal;
        const int last = PassDatas.back()->goal;
        // Goals 110, 120 and so on give 2 * 110 - 120 = 100, so the bar is empty at 100 and not at
        // 0. A single rung has no step to measure, so its bar starts at 0.
        const int start = PassDatas.size() > 1 ? 2 * first - PassDatas[1]->goal : 0;
        if (ExpText)
            ExpText->SetText(kind.ProgressStart() + std::to_string(p) + " / " + std::to_string(last) + "</size></color>");
        if (ExpSlider) {
            ExpSlider->SetRange(static_cast<float>(start), static_cast<float>(last));
            ExpSlider->SetValueWithoutNotify(static_cast<float>(p));
        }
    }
    long long paid = 0, atOnce = 0;
    // Runs over all ten places even on a short page, so that cells filled by a fuller page are
    // hidden.
    for (std::size_t i = 0; i < 10; ++i) {
        const BattlePass2Obj* row = i < PassDatas.size() ? PassDatas[i] : nullptr;
        if (i < ToggleObjs.size() && ToggleObjs[i]) ToggleObjs[i]->SetActive(row && p >= row->goal);
        for (auto* column : {&FreePassItems, &BuyPassItems}) {
            PassRung* cell = i < column->size() ? (*column)[i] : nullptr;
            if (!cell) continue;
            cell->gameObject().SetActive(row != nullptr);
            if (row) cell->SetItemInfo(*row);
        }
        if (row) {
            paid += row->buy_item_count;
            atOnce += row->buy_item_count2;
        }
    }
    if (PassInfoText)
        PassInfoText->SetText("패스 구매 시 " + GemsViewer::FormatN0(static_cast<double>(paid)) +
                              " 루비 획득 가능\n<color=#00FFFF>+ " + GemsViewer::FormatN0(static_cast<double>(atOnce)) +
                              " 루비 즉시 지급!!</color>");
    const bool bought = kind.Bought(index);
    if (BuyPassButtonImage) BuyPassButtonImage->SetSprite(bought ? "UI/Buttons/Btn_Disable" : "UI/Buttons/Btn_Purple");
    if (BuyPassLockPanel) BuyPassLockPanel->SetActive(!bought);
}

// ---- claims and purchase ---------------------------------------------------------------------

void PassBoard::GetAllButton() {
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards) return;
    // Emptied first, so rewards left from an earlier claim don't join this one.
    rewards->RewardItemDatas.clear();
    int claimed = 0;
    // Cells past the page's rungs are hidden but may still hold a rung of the page shown before,
    // so they are not asked.
    const std::size_t rungs = PassDatas.size();
    for (std::size_t i = 0; i < rungs && i < FreePassItems.size(); ++i)
        if (FreePassItems[i]) claimed += FreePassItems[i]->GetAllItem();
    // The paid column counts only once this page's pass is bought; the free column above needs no
    // purchase.
    if (kind.Bought(index))
        for (std::size_t i = 0; i < rungs && i < BuyPassItems.size(); ++i)
            if (BuyPassItems[i]) claimed += BuyPassItems[i]->GetAllItem();
    if (claimed == 0) {
        NotificationManager::Toast("수령 가능한 상품이 없습니다.");
        return;
    }
    rewards->SetRewardItem(kind.claimAllTag, true);
    // The rewards just claimed may complete another ten, which opens the next tab without leaving
    // the screen.
    SetTabObject();
}

void PassBoard::BuyPass() {
    if (kind.Bought(index)) return;
    // Each page is a product of its own: page 2 of the level pass asks for "new_level_pass_2".
    if (PurchaseManager* panel = PurchaseManager::Instance()) panel->SetBuyPanel(kind.productPrefix + std::to_string(index));
}
