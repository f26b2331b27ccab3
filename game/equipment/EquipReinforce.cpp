/*
 * Raises the selected item's level with reinforce stones and takes it past its level gates by
 * awakening, paid in copies or ruby. ReinforceStep does one level and tells the player why it
 * refuses; Steps plays a longer run under the same limits, once to preview it and once to pay. A
 * change is written to the entry and the player data first, then stats, grid and detail are
 * refreshed and a save is requested.
 */
#include "equipment/EquipManager.h"
// Reinforcement and awakening of the selected item.
// Sections: price and gate · one step · reinforce-all · awakening

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipWidgets.h"
#include "equipment/EquipItem.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace EquipWidgets;

namespace {

// The steps a reinforce-all takes and the stones they cost.
struct Run {
    int steps = 0;
    // A double, because 700 int prices can add up past the int range: at 4,000,000 a step they
    // come to 2,800,000,000.
    double spent = 0;
};

}  // namespace

// ---- price and gate ------------------------------------------------------------------------

int EquipManager::ReinforcePrice(const EquipInfoObj& info, int index, int level) {
    // From index 36 on the price is flat. Below that it grows with the level: cost 100 and add
    // cost 10 make 150 at level 5.
    if (index >= 36) return info.upgradeCost;
    // The sheet's terms are 32-bit; the sum wraps as it would on the device, never traps.
    return static_cast<int>(static_cast<unsigned>(info.upgradeCost) +
                            static_cast<unsigned>(level) * static_cast<unsigned>(info.upgradeAddCost));
}

// A gate k holds an item that stands exactly on its level with exactly k awakenings done. With
// gates 100 and 200, level 100 waits at 0 awakenings, passes at 1, and waits again at 200. Since
// the test is for equality, levels must be checked one by one; a jump over 100 would miss the
// gate. Only the first six gates count.
bool EquipManager::IsGated(const EquipInfoObj& info, const EquipData& data, int index, int level) {
    if (index >= 40) return false;
    const std::size_t gates = std::min<std::size_t>(info.advUpLevel.size(), 6);
    for (std::size_t k = 0; k < gates; ++k)
        if (level == info.advUpLevel[k] && data.AdvencedUpLevel == static_cast<int>(k)) return true;
    return false;
}

// ---- one step ------------------------------------------------------------------------------

bool EquipManager::ReinforceStep() {
    const EquipInfoObj* info = SelectedInfo();
    EquipData* data = SelectedData();
    if (!info || !data || !data->isOwn) return false;
    const int L = data->level;
    // Tested before the level cap, so an item standing on both is told to awaken, not that it is
    // finished.
    if (IsGated(*info, *data, selectEquipIndex, L)) {
        Toast("각성 후 강화할 수 있습니다.");
        return false;
    }
    if (L >= info->limitLv) {
        Toast("최대 레벨입니다");
        return false;
    }
    PlayerData& pd = DataController::playerData();
    const int price = ReinforcePrice(*info, selectEquipIndex, L);
    if (pd.gemData.reinforceStone < price) {
        Toast("강화석이 부족합니다.");
        return false;
    }
    pd.gemData.reinforceStone -= price;
    pd.reinforceStoneTimePackData.progress += price;
    // The new level must be in the entry before AfterReinforce, whose SetAbility recomputes the
    // stats.
    data->level = L + 1;
    AfterReinforce();
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("reinforce_equip", 1);
    SetEquipListData();
    SetEquipInfo();
    if (auto* clock = TimeManager::Instance()) clock->Save("reinforce_equip", false);
    return true;
}

// The effect over the big icon, the stone display and the recomputation.
void EquipManager::AfterReinforce() {
    if (auto* pools = ObjectPoolManager::Instance()) {
        // Without a pool manager or a spawned object only the effect is lost; the stone display
        // and the stats below are still updated.
        if (engine::GameObject* effect = pools->Spawn("UpgradeEffect", EffectParent)) {
            if (EquipImage) effect->transform().SetPosition(EquipImage->transform().position());
        }
    }
    EventManager::Instance().RefreshGem(EnumManager::Gems::ReinforceStone);
    if (auto* dc = DataController::Instance()) dc->SetAbility();
}

void EquipManager::OnClickReinforceButton() { ReinforceStep(); }

// ---- reinforce-all -------------------------------------------------------------------------

namespace {

// From the entry's level: stops at a gate, at the level cap, when the stones run short, or after
// the most steps one press may take.
template <class Pay>
Run Steps(const EquipInfoObj& info, const EquipData& data, int index, double stones, Pay pay,
          int (*price)(const EquipInfoObj&, int, int), bool (*gated)(const EquipInfoObj&, const EquipData&, int, int)) {
    // The entry stays untouched and stones is a private copy, so only pay can spend anything. With
    // cost 10, add cost 5, level 0 and 50 stones, the steps cost 10, 15 and 20; the 5 left cannot
    // pay 25, so the run is 3 steps and 45 spent. Price and gate come in as pointers because they
    // are private to EquipManager, out of reach for a free function.
    Run run;
    while (run.steps < EquipManager::kMaxReinforceSteps) {
        const int c = data.level + run.steps;
        if (gated(info, data, index, c) || c >= info.limitLv) break;
        const int p = price(info, index, c);
        if (stones < p) break;
        stones -= p;
        run.spent += p;
        pay(p);
        ++run.steps;
    }
    return run;
}

}  // namespace

void EquipManager::OpenReinforceAllPanel() {
    const EquipInfoObj* info = SelectedInfo();
    const EquipData* data = SelectedData();
    if (!info || !data || !data->isOwn) return;
    const Run run = Steps(*info, *data, selectEquipIndex, DataController::playerData().gemData.reinforceStone, [](int) {},
                          &ReinforcePrice, &IsGated);
    // With nothing to gain, take the single-step path: the same limits refuse there, and it shows
    // the toast with the reason.
    if (run.steps == 0) {
        OnClickReinforceButton();
        return;
    }
    SetText(ReinforceAllText, "재화를 소모하여 최대 가능한 레벨까지 강화합니다.\n\n[소모 재화]\n강화석 : " +
                                  DataController::FormatNumberTwo(run.spent, true) + "\n\n( Lv." + std::to_string(data->level) +
                                  " -> Lv." + std::to_string(data->level + run.steps) + " )");
    Show(ReinforceAllPanel, true);
}

void EquipManager::MaxReinforce() {
    const EquipInfoObj* info = SelectedInfo();
    EquipData* data = SelectedData();
    if (!info || !data || !data->isOwn) {
        Show(ReinforceAllPanel, false);
        return;
    }
    PlayerData& pd = DataController::playerData();
    // The run is worked out afresh from the present level and stones, not taken from the preview
    // in the open window.
    const Run run = Steps(*info, *data, selectEquipIndex, pd.gemData.reinforceStone,
                          [&pd](int p) {
                              pd.gemData.reinforceStone -= p;
                              pd.reinforceStoneTimePackData.progress += p;
                          },
                          &ReinforcePrice, &IsGated);
    if (run.steps > 0) {
        // Added only after the run: Steps counts from data->level plus its own steps, so raising
        // the level inside the pay callback would count each step twice.
        data->level += run.steps;
        AfterReinforce();
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount("reinforce_equip", 1);
        SetEquipListData();
        SetEquipInfo();
        if (auto* clock = TimeManager::Instance()) clock->Save("reinforce_equip", false);
        Toast("강화 성공! " + std::to_string(run.steps) + " 레벨 올렸습니다.");
    } else {
        OnClickReinforceButton();
    }
    Show(ReinforceAllPanel, false);
}

// ---- awakening -----------------------------------------------------------------------------

void EquipManager::SetAdvInfo() {
    const EquipInfoObj* row = SelectedInfo();
    const EquipData* data = SelectedData();
    if (!row || !data || selectEquipIndex >= 40) return;
    const int K = data->AdvencedUpLevel;
    // The first number picks the currency and the second the amount: {1, 5} asks for 5 copies, {0,
    // 300} for 300 ruby. A short list means ruby, with an amount of 0 if the second is missing.
    const bool copies = row->advenceUpCount.size() >= 1 && row->advenceUpCount[0] != 0;
    const int need = row->advenceUpCount.size() >= 2 ? row->advenceUpCount[1] : 0;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, white = engine::Color::white();

    for (std::size_t k = 0; k < AdvStepTexts.size() || k < AdvStepEffectTexts.size(); ++k) {
        const engine::Color colour = static_cast<int>(k) < K ? white : grey;
        if (k < AdvStepTexts.size() && AdvStepTexts[k]) {
            AdvStepTexts[k]->SetText("각성 " + std::to_string(k + 1) + "단계");
            AdvStepTexts[k]->color = colour;
        }
        if (k < AdvStepEffectTexts.size() && AdvStepEffectTexts[k]) {
            const std::string factor = k < row->advenceUp.size() ? std::to_string(row->advenceUp[k]) : "-";
            AdvStepEffectTexts[k]->SetText("보유 효과 " + factor + "배");
            AdvStepEffectTexts[k]->color = colour;
        }
    }
    if (AdvGradeImage) AdvGradeImage->SetSprite("UI/Equip/GradePanel/" + row->equipGrade);
    if (AdvGradeFrame) AdvGradeFrame->SetSprite("UI/Equip/GradePanel/" + row->equipGrade + "_frame");
    if (AdvIcon) AdvIcon->SetSprite(EquipBand::IconPath(equipTypeStrings[static_cast<std::size_t>(selectEquipType)], selectEquipIndex));
    EquipItem::LightStars(AdvStars, selectEquipIndex);

    // At least 1, so that a need of 0 does not divide by zero.
    const float needF = static_cast<float>(std::max(need, 1));
    if (copies) {
        if (AdvCountBar) AdvCountBar->SetFillAmount(static_cast<float>(data->itemCount) / needF);
        SetText(AdvCountText, std::to_string(data->itemCount) + " / " + std::to_string(need));
    } else {
        // Ruby is shown only up to the need, so 1200 ruby against 300 reads 300 / 300; copies show
        // their real count.
        const double v = std::min(DataController::playerData().gemData.ruby, static_cast<double>(need));
        if (AdvCountBar) AdvCountBar->SetFillAmount(static_cast<float>(v) / needF);
        SetText(AdvCountText, DataController::GeneralFormat(v) + " / " + std::to_string(need));
    }

    const bool complete = K >= static_cast<int>(row->advenceUp.size());
    Show(AdvMaxPanel, complete);
    // Past the end of either list there is no next step to describe, and the lookups by k below
    // would run off the end.
    if (complete || K >= static_cast<int>(row->advUpLevel.size())) {
        SetText(AdvMaxText, "최대 레벨입니다.");
        SetText(AdvConditionText, "");
        SetText(AdvEffectText, "");
        SetText(AdvNextLimitText, "");
    } else {
        const auto k = static_cast<std::size_t>(K);
        SetText(AdvMaxText, "");
        SetText(AdvConditionText, "각성 조건 : 강화 Lv." + std::to_string(row->advUpLevel[k]) +
                                      (copies ? " 달성, 현재 등급 장비 " : " 달성, 루비 ") + std::to_string(need) + "개");
        SetText(AdvEffectText, "보유 효과 " + std::to_string(row->advenceUp[k]) + "배");
        // The next gate acts as the new highest level: with gates 100 and 200 the first awakening
        // reads 100 -> 200. The last gate has no successor, so the text is empty.
        SetText(AdvNextLimitText, k + 1 >= row->advUpLevel.size()
                                      ? std::string()
                                      : "최대 Lv." + std::to_string(row->advUpLevel[k]) + " -> 최대 Lv." +
                                            std::to_string(row->advUpLevel[k + 1]));
    }
    // The red look answers for the level alone; whether the copies or ruby suffice is checked on
    // the press, in OnClickAdvUp.
    const bool ready = K >= 0 && K < 6 && K < static_cast<int>(row->advUpLevel.size()) &&
                       data->level == row->advUpLevel[static_cast<std::size_t>(K)];
    if (AdvButtonImage) AdvButtonImage->SetSprite(ready ? "UI/Buttons/Btn_Red" : "UI/Buttons/Btn_Disable");
}

void EquipManager::OnClickAdvUp() {
    const EquipInfoObj* row = SelectedInfo();
    EquipData* data = SelectedData();
    if (!row || !data) return;
    // Stays -1 unless the entry stands on a gate that its awakening count has just reached, which
    // the check below treats as a refusal.
    int step = -1;
    for (std::size_t k = 0; k < 6 && k < row->advUpLevel.size(); ++k)
        if (data->level == row->advUpLevel[k] && data->AdvencedUpLevel == static_cast<int>(k)) step = static_cast<int>(k);
    const bool copies = row->advenceUpCount.size() >= 1 && row->advenceUpCount[0] != 0;
    const int need = row->advenceUpCount.size() >= 2 ? row->advenceUpCount[1] : 0;
    PlayerData& pd = DataController::playerData();
    if (step < 0 || (copies ? data->itemCount < need : pd.gemData.ruby < need)) {
        Toast("각성 조건이 충족되지 않았습니다.");
        return;
    }
    // The search matched step to AdvencedUpLevel, so both branches raise the count by exactly one.
    if (copies) {
        data->itemCount -= need;
        data->AdvencedUpLevel = step + 1;
    } else {
        pd.gemData.ruby -= need;
        data->AdvencedUpLevel += 1;
    }
    EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
    Toast("각성 성공");
    if (auto* clock = TimeManager::Instance()) clock->Save("equipAdvUp", true);
    SetEquipListData();
    SetEquipInfo();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
}
