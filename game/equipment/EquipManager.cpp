/*
 * Runs the equipment screen: picks the kind and item shown, paints the grid and the details, and
 * puts items on. A tab click goes through NavMenuOpen, which refuses locked kinds, to SelectMenu,
 * which loads the kind's sheet rows, selects the worn item or else the first, scrolls to it and
 * marks the grid. Selection state sits in selectEquipType, selectEquipIndex and
 * selectedEquipInfos; sheet rows and the player's entries are matched by index. SetEquipList must
 * come before SetEquipListData, because the second skips cells the first has hidden. Wearing
 * changes the player's data first and then tells the other managers.
 */
#include "equipment/EquipManager.h"
// Sections: showing · kinds and tabs · grid and selection · detail texts · wearing

#include "battle/CharacterControllData.h"
#include "companions/CostumeManager.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipWidgets.h"
#include "equipment/EquipItem.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace EquipWidgets;

namespace {

constexpr const char* kRed = "UI/Buttons/Btn_Red";
constexpr const char* kPurple = "UI/Buttons/Btn_Purple";
constexpr const char* kDisable = "UI/Buttons/Btn_Disable";

struct CriGate {
    const char* key;
    const char* label;
    int PlayerRecordFields::*level;
};
// Order matters: tier n reads entry n - 1, entries 0-2 lock kinds 5-7, and entry 3 gates composing
// staff and book from index 39.
const std::array<CriGate, 4> kCriGates{{
    {"criRate_1", "치명타 확률 Lv.", &PlayerRecordFields::goldCriPerLv_1},
    {"criRate_2", "결정타 확률 Lv.", &PlayerRecordFields::goldCriPerLv_2},
    {"criRate_3", "초월타 확률 Lv.", &PlayerRecordFields::goldCriPerLv_3},
    {"criRate_4", "영혼타 확률 Lv.", &PlayerRecordFields::goldCriPerLv_4},
}};

}  // namespace

// ---- showing -------------------------------------------------------------------------------

void EquipManager::OnEnable() {
    OnClickLeftTab(lastLeftTabIndex);
    // NavMenuOpen returns early when the kind is locked, so the grid is painted here again to be
    // filled in that case too.
    SetEquipList();
    SetEquipListData();
}

// ---- kinds and tabs ------------------------------------------------------------------------

int EquipManager::GroupOf(int type) { return type <= 1 ? 0 : type <= 4 ? 1 : 2; }

// A tier is passed once the player's level reaches the sheet maximum; a tier outside 1-4 never
// passes.
bool EquipManager::CriAtMax(int tier) {
    if (tier < 1 || tier > 4) return false;
    const CriGate& gate = kCriGates[static_cast<std::size_t>(tier - 1)];
    std::optional<int> max = Tab::GoldStatMax(gate.key);
    // Without its sheet row the stat has no maximum to reach, so nothing stays locked on it.
    return !max || DataController::playerData().*gate.level >= *max;
}

// An empty result means the kind is open. Kind 6 asks for tier 2 and takes its label from entry 1;
// kinds 0-4 have no gate.
std::optional<std::string> EquipManager::CriLockMessage(int type) {
    if (type < 5 || type > 7 || CriAtMax(type - 4)) return std::nullopt;
    const CriGate& gate = kCriGates[static_cast<std::size_t>(type - 5)];
    // CriAtMax is true when the sheet row is missing, so a lock message has a real maximum and the
    // 0 is a mere fallback.
    return std::string(gate.label) + std::to_string(Tab::GoldStatMax(gate.key).value_or(0)) + "달성 시 잠금해제";
}

// The array order is the kind number 0-7 and has to match the word list below, InfosOf and
// WornIndexOf. The pointer leads into the player's data, so writing through it changes the
// player's entries directly.
std::vector<EquipData>* EquipManager::DatasOf(int type) {
    PlayerData& pd = DataController::playerData();
    std::array<std::vector<EquipData>*, 8> all{&pd.StaffDatas, &pd.BookDatas,     &pd.HatDatas,      &pd.GloveDatas,
                                               &pd.RobeDatas,  &pd.RingDatas,     &pd.NecklaceDatas, &pd.EarringDatas};
    return type >= 0 && type < 8 ? all[static_cast<std::size_t>(type)] : nullptr;
}

std::vector<EquipData>* EquipManager::DatasOf(std::string_view type) {
    static constexpr std::array<std::string_view, 8> kWords{"staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"};
    for (std::size_t k = 0; k < kWords.size(); ++k)
        if (kWords[k] == type) return DatasOf(static_cast<int>(k));
    return nullptr;
}

const std::vector<EquipInfoObj>* EquipManager::InfosOf(int type) {
    DataController* dc = DataController::Instance();
    if (!dc || type < 0 || type > 7) return nullptr;
    std::array<const std::vector<EquipInfoObj>*, 8> all{&dc->staffInfos, &dc->bookInfos, &dc->hatInfos,
                                                        &dc->gloveInfos, &dc->robeInfos, &dc->ringInfos,
                                                        &dc->necklaceInfos, &dc->earringInfos};
    return all[static_cast<std::size_t>(type)];
}

int* EquipManager::WornIndexOf(int type) {
    PlayerData& pd = DataController::playerData();
    std::array<int*, 8> all{&pd.equipStaffIndex, &pd.equipBookIndex, &pd.equipHatIndex,      &pd.equipGloveIndex,
                            &pd.equipRobeIndex,  &pd.equipRingIndex, &pd.equipNecklaceIndex, &pd.equipEarringIndex};
    return type >= 0 && type < 8 ? all[static_cast<std::size_t>(type)] : nullptr;
}

void EquipManager::OnClickLeftTab(int index) {
    lastLeftTabIndex = index;
    if (index == 0) NavMenuOpen(lastShowTabIndex1);
    else if (index == 1) NavMenuOpen(lastShowTabIndex2);
    else if (index == 2) NavMenuOpen(lastShowTabIndex3);
}

void EquipManager::NavMenuOpen(int index) {
    if (index < 0 || index > 7) return;
    // Refusing comes before any state is touched here, so the kind shown so far stays up.
    if (auto refusal = CriLockMessage(index)) {
        Toast(*refusal);
        return;
    }
    // Kinds 0-1, 2-4 and 5-7 form three groups; opening kind 3 is kept in lastShowTabIndex2, which
    // the second left tab reopens.
    const int group = GroupOf(index);
    (group == 0 ? lastShowTabIndex1 : group == 1 ? lastShowTabIndex2 : lastShowTabIndex3) = index;
    for (std::size_t g = 0; g < GroupPanels.size(); ++g) Show(GroupPanels[g], static_cast<int>(g) == group);
    for (std::size_t g = 0; g < 3; ++g) {
        Show(LeftTabNomal[g], static_cast<int>(g) != group);
        Show(LeftTabSelect[g], static_cast<int>(g) == group);
    }
    for (std::size_t k = 0; k < 8; ++k) {
        Show(TypeTabNomal[k], static_cast<int>(k) != index);
        Show(TypeTabSelect[k], static_cast<int>(k) == index);
    }
    SelectMenu(index);
    // Has to come last: it reads the selectEquipType that SelectMenu sets, and its locks override
    // the tab marks painted above.
    CheckLockTab();
}

void EquipManager::CheckLockTab() {
    auto leftTab2 = [this] {
        const bool shown = selectEquipType >= 5;
        Show(LeftTabNomal[2], !shown);
        Show(LeftTabSelect[2], shown);
    };
    if (!CriAtMax(1)) {
        Show(LeftTabNomal[2], false);
        Show(LeftTabSelect[2], false);
        Show(LeftTabLock, true);
    } else {
        Show(LeftTabLock, false);
        leftTab2();
    }
    // Position i stands for tier i + 2, the same pairing as CriLockMessage: kind 6 with tier 2,
    // kind 7 with tier 3.
    const std::array<std::pair<engine::GameObject*, std::size_t>, 2> kinds{{{NecklaceLock, 6}, {EarringLock, 7}}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto [lock, kind] = kinds[i];
        if (!CriAtMax(static_cast<int>(i) + 2)) {
            Show(TypeTabNomal[kind], false);
            Show(TypeTabSelect[kind], false);
            Show(lock, true);
        } else {
            Show(lock, false);
            // Without the tier 1 test, an open necklace or earring kind would bring back marks on
            // a left tab just locked.
            if (CriAtMax(1)) leftTab2();
        }
    }
}

void EquipManager::SelectMenu(int index) {
    selectEquipType = index;
    // The rows of the new kind must be loaded before SelectItem, which reads them through
    // SelectedInfo.
    SetEquipList();
    const int* worn = WornIndexOf(index);
    const int target = worn && *worn >= 0 ? *worn : 0;
    if (index >= 2 && selectEquipIndex > 39) selectEquipIndex = target;
    SelectItem(equipTypeStrings[static_cast<std::size_t>(index)], target);
    ScrollToItem(target);
    SetEquipListData();
}

// ---- grid and selection --------------------------------------------------------------------

const EquipInfoObj* EquipManager::SelectedInfo() const {
    if (selectEquipIndex < 0 || selectEquipIndex >= static_cast<int>(selectedEquipInfos.size())) return nullptr;
    return &selectedEquipInfos[static_cast<std::size_t>(selectEquipIndex)];
}

EquipData* EquipManager::SelectedData() const {
    std::vector<EquipData>* datas = SelectedDatas();
    if (!datas || selectEquipIndex < 0 || selectEquipIndex >= static_cast<int>(datas->size())) return nullptr;
    return &(*datas)[static_cast<std::size_t>(selectEquipIndex)];
}

void EquipManager::SetEquipList() {
    const auto* infos = InfosOf(selectEquipType);
    // A copy of the kind's table; without a table it is empty, and each cell is hidden below.
    selectedEquipInfos = infos ? *infos : std::vector<EquipInfoObj>{};
    const std::size_t shown = IsStaffOrBook() ? 44 : 40;
    for (std::size_t i = 0; i < EquipItems.size(); ++i) {
        EquipItem* cell = EquipItems[i];
        if (!cell) continue;
        // A cell needs both a place in the ladder, 44 for staff and book and 40 otherwise, and a
        // sheet row at its index.
        const bool visible = i < shown && i < selectedEquipInfos.size();
        cell->gameObject().SetActive(visible);
        if (!visible) continue;
        const EquipInfoObj& row = selectedEquipInfos[i];
        cell->SetItemInfo(row.equipType, row.equipGrade, static_cast<int>(i));
    }
}

void EquipManager::SetEquipListData() {
    const std::vector<EquipData>* datas = SelectedDatas();
    if (!datas) return;
    for (std::size_t i = 0; i < EquipItems.size(); ++i) {
        EquipItem* cell = EquipItems[i];
        if (!cell || !cell->gameObject().activeSelf() || i >= datas->size() || i >= selectedEquipInfos.size()) continue;
        const EquipData& data = (*datas)[i];
        const int material = selectedEquipInfos[i].materialCount;
        SetText(cell->CountText, std::to_string(data.itemCount) + " / " + std::to_string(material));
        // 2 copies of 4 needed fill half the bar; a material count of 0 would divide by zero, so
        // it gives an empty bar.
        if (cell->CountBar)
            cell->CountBar->SetFillAmount(material > 0 ? static_cast<float>(data.itemCount) / static_cast<float>(material) : 0.0f);
        SetText(cell->LevelText, "Lv." + std::to_string(data.level));
        Show(cell->LockPanel, !data.isOwn);
        Show(cell->UseMark, data.isUse);
        Show(cell->SelectMark, static_cast<int>(i) == selectEquipIndex);
    }
}

void EquipManager::SelectItem(const std::string& equipType, int index) {
    (void)equipType;   // the cells of the shown kind only
    // The index goes first, as the panel painters and SelectedData below all read it. Both counts
    // return to 0 so that an amount chosen for one item isn't carried over to another.
    selectEquipIndex = index;
    composeItemCount = 0;
    SetComposeInfo();
    decomposeItemCount = 0;
    SetDecomposeInfo();

    const EquipData* data = SelectedData();
    const bool owned = data && data->isOwn;
    SetSprite(WearButtonImage, owned ? kRed : kDisable);
    SetSprite(ComposeButtonImage, owned ? kRed : kDisable);
    SetSprite(ReinforceButtonImage, owned ? kPurple : kDisable);

    const int* worn = WornIndexOf(selectEquipType);
    Show(UseMark, worn && *worn == index);
    EquipItem::LightStars(Stars, index);
    SetSprite(EquipImage, EquipBand::IconPath(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], index));

    SetEquipInfo();
    EventManager::Instance().OnClickEquipLeftTab(index);
}

void EquipManager::ScrollToItem(int index) {
    if (!ItemScroll) return;
    const int row = index / std::max(1, itemsPerRow);
    const float span = ItemScroll->contentHeight() - ItemScroll->viewportHeight();
    float position = 1;
    // 1 is the top and 0 the bottom. With padding 20, height 100, spacing 10 and row 3 the offset
    // is 350; over a span of 700 that gives 0.5. Rows past the end fall below 0 and are clamped.
    if (span > 0) position = 1 - (topPadding + (itemHeight + itemSpacing) * static_cast<float>(row)) / span;
    ItemScroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

// ---- detail texts --------------------------------------------------------------------------

namespace {

// Two values of one effect, from L and from L + 1: the first decides the form of both.
std::string ValuePair(double now, double next, bool atMax, const std::string& unit,
                      const std::function<std::string(double, bool)>& form) {
    // At 9999 now and 10001 next, both are written out with decimals; the short form starts once
    // the current value is 10000.
    const bool big = now >= 10000;
    if (atMax) return form(now, big) + unit;
    return form(now, big) + unit + "<color=#FFC800>->" + form(next, big) + unit;
}

std::string Rounded(double v, int decimals, bool big) {
    return big ? DataController::FormatNumberTwo(v, true) : DataController::RoundedText(v, decimals);
}

}  // namespace

void EquipManager::SetEquipInfo() {
    // Depends on the kind alone, so it is painted even when no item is selected and the method
    // returns below.
    SetReinforceAbility();
    const EquipInfoObj* row = SelectedInfo();
    const EquipData* data = SelectedData();
    if (!row || !data) return;
    const int i = selectEquipIndex;
    const int L = data->level;
    const bool atMax = L >= row->limitLv;

    if (AdvLevelText) {
        AdvLevelText->gameObject().SetActive(i < 40);
        AdvLevelText->SetText(std::string(data->AdvencedUpLevel > 0 ? "<color=#00FFFF>각성 Lv." : "<color=#ADADAD>각성 Lv.") +
                              std::to_string(data->AdvencedUpLevel) + "</color>");
    }
    SetText(EquipNameText, row->equipName + " <size=28>Lv." + std::to_string(L) + "</size>");
    SetText(UseStatText, row->useStat);

    // Grows by a fixed step: useValue 10 and useAddValue 2 at level 3 give 10 + 6 = 16. The next
    // level's 18 is shown beside it until limitLv is reached.
    auto use = [&](int level) { return static_cast<double>(row->useValue + row->useAddValue * static_cast<float>(level)); };
    SetText(UseValueText, ValuePair(use(L), use(L + 1), atMax, row->useStatInfo,
                                    [](double v, bool big) { return Rounded(v, 2, big); }));
    SetText(PriceText, atMax ? std::string("MAX")
                             : DataController::FormatNumberTwo(row->upgradeCost + row->upgradeAddCost * L, true));

    // Two growth rules. Below index 36 the value is linear; from 36 on, add is a factor per level,
    // shown as a percentage gain: 1.5 at level 2 gives (2.25 - 1) * 100 = 125, and level 0 gives
    // 0. The value argument has no part in that second rule.
    auto own = [&](float value, float add, const std::string& unit) {
        if (i < 36) {
            auto o = [&](int level) { return value + add * static_cast<float>(level); };
            const float now = o(L), next = o(L + 1);
            if (atMax) return DataController::GeneralFormat(now) + unit;
            return DataController::GeneralFormat(now) + unit + "<color=#FFC800>->" + DataController::GeneralFormat(next) + unit;
        }
        auto o = [&](int level) { return (std::pow(static_cast<double>(add), level) - 1) * 100; };
        return ValuePair(o(L), o(L + 1), atMax, unit, [](double v, bool big) { return Rounded(v, 3, big); });
    };
    SetText(OwnStatText, row->ownStat);
    SetText(OwnValueText, own(row->ownValue, row->ownAddValue, row->ownStatInfo));
    const bool second = row->ownStat2 != "-";
    Show(OwnPanel2, second);
    if (second) {
        SetText(OwnStatText2, row->ownStat2);
        SetText(OwnValueText2, own(row->ownValue2, row->ownAddValue2, row->ownStatInfo2));
    }
    SetAdvInfo();
}

void EquipManager::SetReinforceAbility() {
    const DataController* dc = DataController::Instance();
    const GameData::Tables* sheets = dc ? dc->sheets() : nullptr;
    if (!sheets) return;
    // (sumLv, abilityValue) of the kind's table, ascending.
    std::vector<std::pair<int, float>> rows;
    auto take = [&rows](const auto& table) {
        for (const auto& r : table) rows.emplace_back(r.sumLv, r.abilityValue);
    };
    if (selectEquipType == 0) take(sheets->equipReinforceInfo);
    else if (selectEquipType >= 2 && selectEquipType <= 4) take(sheets->nomalEquipReinforceInfo);
    else take(sheets->criEquipReinforceInfo);
    // Needed for rows.size() - 1 below, which would wrap round on an empty table.
    if (rows.empty()) return;

    const auto& sums = DataController::playerData().equipSumLevels;
    const int s = selectEquipType < static_cast<int>(sums.size()) ? sums[static_cast<std::size_t>(selectEquipType)] : 0;
    // Counts the thresholds reached. With 100, 300 and 600 and a sum of 150, t is 1, and row 1
    // gives the ability and the text 150 / 300.
    std::size_t t = 0;
    for (const auto& r : rows)
        if (r.first <= s) ++t;
    // Past the last threshold the last row stands, as in the stat model.
    const std::size_t row = std::min(t, rows.size() - 1);
    SetText(ReinforceAbilityText,
            "장착 장비 효과 + \n" + DataController::AbilityFormat(BigValue(static_cast<double>(rows[row].second * 100.0f)), 0) + "%");
    // Max shows as soon as the last row applies: with three rows that is t = 2 as well as t = 3.
    if (t + 1 >= rows.size())
        SetText(ReinforceLevelText, "<size=28>통합 장비 Lv. Max</size>");
    else
        SetText(ReinforceLevelText, "<size=28>통합 장비 Lv. " + std::to_string(t) + "</size>\n( " + std::to_string(s) + " / " +
                                        std::to_string(rows[row].first) + " )");
}

// ---- wearing -------------------------------------------------------------------------------

void EquipManager::Wear(int index) {
    std::vector<EquipData>* datas = SelectedDatas();
    int* worn = WornIndexOf(selectEquipType);
    if (!datas || !worn) return;
    // Clearing all flags before setting one keeps a single item in use and in step with the worn
    // index. Callers must pass a valid index: OnClickWearButton passes one that SelectedData
    // accepted, OnClickAutoWear one found in this same list.
    for (EquipData& d : *datas) d.isUse = false;
    (*datas)[static_cast<std::size_t>(index)].isUse = true;
    *worn = index;
}

void EquipManager::AfterWear() {
    // Runs after Wear, so the skin and ability refresh come when the player's data already names
    // the new item. A manager that doesn't exist is passed over.
    if (auto* sound = SoundManager::Instance()) sound->UISound(6, 1);
    if (auto* character = CharacterControllData::Instance()) character->SetSkin();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    if (auto* guide = TutorialManager::Instance())
        guide->CheckCount("equip_" + equipTypeStrings[static_cast<std::size_t>(selectEquipType)], 1);
    if (auto* costume = CostumeManager::Instance()) costume->SetSkin();
    Toast("장착되었습니다.");
}

void EquipManager::OnClickWearButton() {
    const EquipData* data = SelectedData();
    if (!data || !data->isOwn) {
        Toast("보유하지 않은 장비입니다.");
        return;
    }
    Wear(selectEquipIndex);
    SetEquipListData();
    SelectItem(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], selectEquipIndex);
    AfterWear();
}

void EquipManager::OnClickAutoWear() {
    const std::vector<EquipData>* datas = SelectedDatas();
    // The highest owned index wins, whatever the levels: with 0, 3 and 7 owned it is 7. -1 stands
    // for none.
    int target = -1;
    if (datas)
        for (std::size_t i = 0; i < datas->size(); ++i)
            if ((*datas)[i].isOwn) target = static_cast<int>(i);
    if (target < 0) {
        Toast("보유중인 장비가 없습니다.");
        return;
    }
    Wear(target);
    ScrollToItem(target);
    SelectItem(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], target);
    // Comes after SelectItem, which has moved the selection, so the select mark lands on the new
    // item.
    SetEquipListData();
    AfterWear();
}
