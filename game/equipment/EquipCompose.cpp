/*
 * Moves spare copies of the shown kind up the ladder or turns them into reinforce stones. The
 * minus, plus, min and max handlers change composeItemCount or decomposeItemCount and repaint
 * their panel. The confirm handlers read that count, change the player's entries, hand one entry
 * to the RewardManager and close the panel. The two bulk handlers ignore the counts and walk the
 * ladder upward from index 0 to a limit set by selectEquipIndex. Grid and texts are repainted
 * after the entries have changed, since they are read from those same entries.
 */
#include "equipment/EquipManager.h"
// Spare copies into the next item or into reinforce stones, on the shown kind.
// Sections: panels · counts · compose · compose-all · decompose · decompose-all

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipWidgets.h"
#include "equipment/EquipItem.h"
#include "startup/RewardManager.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace EquipWidgets;

namespace {

// Copies per product on the count selector, its preview and compose-all.
constexpr int kPerProduct = 4;

// Clearing first keeps entries of an earlier reward out of this one, because RewardItemDatas
// belongs to the shared manager. Without a manager the call does nothing.
void Reward(RewardItemData entry, const std::string& tag) {
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards) return;
    rewards->RewardItemDatas.clear();
    rewards->RewardItemDatas.push_back(std::move(entry));
    rewards->SetRewardItem(tag, true);
}

RewardItemData Product(const std::string& equipType, int index, int count) {
    RewardItemData e;
    e.itemType = EnumManager::RewardItem::EquipItem;
    e.equipType = equipType;
    e.equipIndex = index;
    e.count = count;
    return e;
}

// The count is a double because both callers multiply copies by stoneCount, and the bulk one sums
// that over many items.
RewardItemData Stones(double count) {
    RewardItemData e;
    e.itemType = EnumManager::RewardItem::Gem;
    e.gemType = "reinforceStone";
    e.count = count;
    return e;
}

}  // namespace

// ---- panels --------------------------------------------------------------------------------

void EquipManager::OpenComposePanel() {
    SetComposeInfo();
    Show(ComposePanel, true);
}

void EquipManager::OpenDecomposePanel() {
    SetDecomposeInfo();
    Show(DecomposePanel, true);
}

void EquipManager::SetComposeInfo() {
    const int i = selectEquipIndex;
    const int c = composeItemCount;
    // The ladder ends at index 43 for staff and book and at 39 for the other kinds: a hat at 39
    // has no next item, a staff at 39 has 40.
    const bool hasNext = i < 39 || (IsStaffOrBook() && i < 43);
    Show(ComposeEnablePanel, hasNext);
    Show(ComposeDisablePanel, !hasNext);
    EquipItem::LightStars(ComposeCurrentStars, i);
    EquipItem::LightStars(ComposeNextStars, i + 1);
    const std::string& type = equipTypeStrings[static_cast<std::size_t>(std::clamp(selectEquipType, 0, 7))];
    if (ComposeCurrentIcon) ComposeCurrentIcon->SetSprite(EquipBand::IconPath(type, i));
    const std::vector<EquipData>* datas = SelectedDatas();
    // Gives 0 without a list or outside it, so a player list shorter than the ladder still paints.
    auto count = [datas](int index) {
        return datas && index >= 0 && index < static_cast<int>(datas->size()) ? (*datas)[static_cast<std::size_t>(index)].itemCount : 0;
    };
    if (hasNext) {
        if (ComposeNextIcon) {
            ComposeNextIcon->gameObject().SetActive(true);
            ComposeNextIcon->SetSprite(EquipBand::IconPath(type, i + 1));
        }
        SetText(ComposeNextCountText, std::to_string(count(i + 1)) + "\n<color=#67FFAE>(+" + std::to_string(c) + ")</color>");
        if (ComposeConfirmImage) ComposeConfirmImage->SetSprite("UI/Buttons/Btn_Red");
    } else {
        if (ComposeNextIcon) ComposeNextIcon->gameObject().SetActive(false);
        SetText(ComposeNextCountText, "");
        if (ComposeConfirmImage) ComposeConfirmImage->SetSprite("UI/Buttons/Btn_Disable");
    }
    // Each product is shown at four copies, so a count of 3 puts (-12) beside the current item and
    // (+3) beside the next.
    SetText(ComposeCurrentCountText, std::to_string(count(i)) + "\n<color=#FF6262>(-" + std::to_string(c * kPerProduct) + ")</color>");
    SetText(ComposeCountText, std::to_string(c));
}

void EquipManager::SetDecomposeInfo() {
    const EquipInfoObj* row = SelectedInfo();
    const EquipData* data = SelectedData();
    const bool owned = data && data->isOwn;
    // The two button pictures are set before the null check, so they take the disabled look even
    // when nothing valid is selected.
    if (DecomposeButtonImage) DecomposeButtonImage->SetSprite(owned ? "UI/Buttons/Btn_Red" : "UI/Buttons/Btn_Disable");
    if (ReinforceButtonImage) ReinforceButtonImage->SetSprite(owned ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
    if (!row || !data) return;
    const int d = decomposeItemCount;
    const bool enabled = row->stoneCount > 0;
    Show(DecomposeEnablePanel, enabled);
    Show(DecomposeDisablePanel, !enabled);
    if (enabled) {
        if (DecomposeIcon)
            DecomposeIcon->SetSprite(EquipBand::IconPath(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], selectEquipIndex));
        EquipItem::LightStars(DecomposeStars, selectEquipIndex);
        SetText(DecomposeCurrentCountText, std::to_string(data->itemCount) + "\n<color=#FF6262>(-" + std::to_string(d) + ")</color>");
        // With 3 copies chosen and a stoneCount of 50, the gain formatted here is 150; the balance
        // itself is just read.
        SetText(DecomposeStoneText, DataController::FormatNumberTwo(DataController::playerData().gemData.reinforceStone, true) +
                                        "\n<color=#67FFAE>(+" +
                                        DataController::FormatNumberTwo(d * static_cast<double>(row->stoneCount), true) +
                                        ")</color>");
        SetText(DecomposeCountText, std::to_string(d));
    } else {
        SetText(DecomposeInfoText, row->etherCount <= 0 ? "전설 등급 이상부터 장비를 분해할 수 있습니다."
                                                        : "지옥 등급 이상 장비는 분해할 수 없습니다.");
        if (DecomposeConfirmImage) DecomposeConfirmImage->SetSprite("UI/Buttons/Btn_Disable");
    }
}

// ---- counts --------------------------------------------------------------------------------

namespace {
int CopiesOf(const EquipData* data) { return data ? data->itemCount : 0; }
}  // namespace

void EquipManager::OnClickMinusComposeCountButton() {
    if (composeItemCount > 0) --composeItemCount;
    SetComposeInfo();
}
void EquipManager::OnClickPlusComposeCountButton() {
    // The limit is whole products: 11 copies allow 11 / 4 = 2, so a third step is refused.
    if (composeItemCount < CopiesOf(SelectedData()) / kPerProduct) ++composeItemCount;
    SetComposeInfo();
}
void EquipManager::OnClickMinComposeButton() {
    composeItemCount = 0;
    SetComposeInfo();
}
void EquipManager::OnClickMaxComposeButton() {
    // Integer division drops the remainder, and the floor of 0 guards against a negative copy
    // count.
    composeItemCount = std::max(0, CopiesOf(SelectedData()) / kPerProduct);
    SetComposeInfo();
}
void EquipManager::OnClickMinusDecomposeCountButton() {
    if (decomposeItemCount > 0) --decomposeItemCount;
    SetDecomposeInfo();
}
void EquipManager::OnClickPlusDecomposeCountButton() {
    if (decomposeItemCount < CopiesOf(SelectedData())) ++decomposeItemCount;
    SetDecomposeInfo();
}
void EquipManager::OnClickMinDecomposeButton() {
    decomposeItemCount = 0;
    SetDecomposeInfo();
}
void EquipManager::OnClickMaxDecomposeButton() {
    decomposeItemCount = std::max(0, CopiesOf(SelectedData()));
    SetDecomposeInfo();
}

// ---- compose -------------------------------------------------------------------------------

void EquipManager::OnClickComposeButton() {
    const int i = selectEquipIndex;
    const int c = composeItemCount;
    const EquipInfoObj* row = SelectedInfo();
    std::vector<EquipData>* datas = SelectedDatas();
    auto done = [this] { Show(ComposePanel, false); };
    if (!row || !datas) return done();
    // The same end of the ladder as hasNext in SetComposeInfo, turned round: 39 stops the six
    // other kinds, 43 stops staff and book.
    if ((i >= 39 && !IsStaffOrBook()) || i >= 43) {
        Toast("마지막 장비는 합성할 수 없습니다.");
        return done();
    }
    // Just staff and book get here with 39 or more, so the fourth crit tier gates the steps from
    // 39 to 40 up to 42 to 43.
    if (i >= 39 && !CriAtMax(4)) {
        Toast("영혼타 확률 Lv." + std::to_string(Tab::GoldStatMax("criRate_4").value_or(0)) + "달성 시 합성할 수 있습니다.");
        return done();
    }
    // The size test keeps the access to i + 1 below inside the player's list; it shares the toast
    // for a count of 0.
    if (c <= 0 || static_cast<std::size_t>(i + 1) >= datas->size()) {
        Toast("합성 할 장비 개수를 선택해주세요");
        return done();
    }
    (*datas)[static_cast<std::size_t>(i)].itemCount -= c * row->materialCount;
    EquipData& next = (*datas)[static_cast<std::size_t>(i + 1)];
    next.isOwn = true;
    next.itemCount += c;
    EventManager::Instance().DailyMission(3, c);
    EventManager::Instance().WeeklyMission(3, c);
    Reward(Product(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], i + 1, c), "Compose");
    composeItemCount = 0;
    SetComposeInfo();
    SetEquipListData();
    SelectItem(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], i);
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    done();
}

// ---- compose-all ---------------------------------------------------------------------------

void EquipManager::ComposeAllButton() { Show(ComposeAllPanel, true); }

// Merges every full four below the selected item in one upward pass. Going upward lets products
// feed the next step: 16 copies at index 0 become 4 at index 1, which become 1 at index 2.
void EquipManager::ComposeAllButton2() {
    const int s = selectEquipIndex;
    std::vector<EquipData>* datas = SelectedDatas();
    auto done = [this] { Show(ComposeAllPanel, false); };
    if (s <= 0 || !datas) {
        Toast("합성할 수 있는 장비가 없습니다.");
        return done();
    }
    int lastIndex = -1, lastCount = 0;
    // Three limits: the source stays below the selection, products stop at 39 even for staff and
    // book, and i + 1 must exist. With 42 selected and 44 entries this is min(41, 38, 42) = 38.
    const int top = std::min({s - 1, 38, static_cast<int>(datas->size()) - 2});
    for (int i = 0; i <= top; ++i) {
        EquipData& here = (*datas)[static_cast<std::size_t>(i)];
        if (here.itemCount <= 3) continue;
        // The quotient is taken before the remainder overwrites the count: 11 copies give 2
        // products and leave 3.
        const int m = here.itemCount / kPerProduct;
        here.itemCount %= kPerProduct;
        EquipData& next = (*datas)[static_cast<std::size_t>(i + 1)];
        next.isOwn = true;
        next.itemCount += m;
        // Reported per step, so the 16 copies above count as 4 and then 1, 5 in all.
        EventManager::Instance().DailyMission(3, m);
        EventManager::Instance().WeeklyMission(3, m);
        // Overwritten at each merge, so the reward entry names the last and highest product; -1
        // after the loop means nothing was merged.
        lastIndex = i + 1;
        lastCount = m;
    }
    if (lastIndex < 0) {
        Toast("합성할 수 있는 장비가 없습니다.");
        return done();
    }
    SetEquipListData();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    Reward(Product(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], lastIndex, lastCount), "ComposeAll_2");
    done();
}

// ---- decompose -----------------------------------------------------------------------------

void EquipManager::OnClickDecomposeButton() {
    const EquipInfoObj* row = SelectedInfo();
    EquipData* data = SelectedData();
    const int d = decomposeItemCount;
    auto done = [this] { Show(DecomposePanel, false); };
    if (!row || !data) return done();
    if (row->stoneCount <= 0) {
        Toast(selectEquipIndex < 40 ? "전설 등급 이상부터 장비를 분해할 수 있습니다." : "지옥 등급 이상 장비는 분해할 수 없습니다.");
        return done();
    }
    if (d <= 0) {
        Toast("분해 할 장비 개수를 선택해주세요");
        return done();
    }
    // The copies leave the entry here, while the stones aren't added in this method but go out as
    // a reward entry.
    data->itemCount -= d;
    Reward(Stones(d * static_cast<double>(row->stoneCount)), "Decompose");
    EventManager::Instance().GuildMission(5, d);
    decomposeItemCount = 0;
    SetDecomposeInfo();
    SetEquipListData();
    SelectItem(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], selectEquipIndex);
    EventManager::Instance().RefreshGem(EnumManager::Gems::ReinforceStone);
    done();
}

// ---- decompose-all -------------------------------------------------------------------------

void EquipManager::DecomposeAllButton() {
    const int s = selectEquipIndex;
    std::vector<EquipData>* datas = SelectedDatas();
    auto done = [this] { Show(DecomposeAllPanel, false); };
    double total = 0;
    if (datas) {
        // The selected item is included here, unlike compose-all, which stops one below it. An
        // empty list gives -1 and the loop doesn't run.
        const int top = std::min({s, static_cast<int>(datas->size()) - 1, static_cast<int>(selectedEquipInfos.size()) - 1});
        for (int i = 0; i <= top; ++i) {
            EquipData& entry = (*datas)[static_cast<std::size_t>(i)];
            const float stones = selectedEquipInfos[static_cast<std::size_t>(i)].stoneCount;
            if (stones <= 0 || entry.itemCount <= 0) continue;
            total += static_cast<double>(stones) * entry.itemCount;
            // The mission needs the count before it is set to 0 on the next line.
            EventManager::Instance().GuildMission(5, entry.itemCount);
            entry.itemCount = 0;
        }
    }
    // Also reached when there is no list, as the total then stays at 0.
    if (total == 0) {
        Toast("분해할 수 있는 장비가 없습니다.");
        return done();
    }
    Reward(Stones(total), "Decompose All");
    SetDecomposeInfo();
    SetEquipListData();
    SelectItem(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], selectEquipIndex);
    EventManager::Instance().RefreshGem(EnumManager::Gems::ReinforceStone);
    done();
}
