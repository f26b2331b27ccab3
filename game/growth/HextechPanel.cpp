/*
 * Draws one hextech stage of the player's data and turns reroll presses into paid changes to its
 * unlocked slots. SetHextechInfo is the hub: it points data at the chosen stage and recomputes
 * price and lockCount, which ResetAbility then relies on, so a change to grades, locks or the
 * chosen stage has to be followed by another call. The stage buttons change the stored index and
 * redraw through it. The stop flags live in the player data, where the toggles flip them and the
 * next reroll reads them.
 */
#include "growth/HextechPanel.h"
// Sections: display · reroll · stages · stop settings

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/HextechCard.h"
#include "growth/HextechData.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const GameData::Tables& Tables() {
    const DataController* dc = DataController::Instance();
    return dc && dc->sheets() ? *dc->sheets() : GameData::tables();
}

bool Locked(const std::string& menu) {
    const GameController* game = GameController::Instance();
    return game && std::find(game->menuLock.begin(), game->menuLock.end(), menu) != game->menuLock.end();
}

}  // namespace

void HextechPanel::OnEnable() {
    // Removed again in OnDisable, so the event redraws the panel, and with it price and lockCount,
    // just while it is enabled.
    EventManager::LockHextechEvent.Add(this, &HextechPanel::SetHextechInfo);
    SetHextechInfo();
}

void HextechPanel::OnDisable() { EventManager::LockHextechEvent.Remove(this, &HextechPanel::SetHextechInfo); }

// ---- display ----------------------------------------------------------------------------------

double HextechPanel::SlotPrice(int gradeIndex) { return 2500.0 * std::pow(5.0, std::clamp(gradeIndex, 0, kGrades - 1)); }

// Integer division groups floors by ten: at floor 37 the level is 4 and the bar runs from 30 to
// 40. At exactly 40 the level becomes 5 and the bar runs from 40 to 50.
int HextechPanel::GetLevel() const { return DataController::playerData().infinityTowerIndex2 / 10 + 1; }
int HextechPanel::GetMinExp() const { return DataController::playerData().infinityTowerIndex2 / 10 * 10; }
int HextechPanel::GetMaxExp() const { return DataController::playerData().infinityTowerIndex2 / 10 * 10 + 10; }

void HextechPanel::SetHextechInfo() {
    PlayerData& pd = DataController::playerData();
    if (pd.HextechDatas.empty()) return;
    // A stored index past the stages shows the nearest one.
    pd.selectHextechIndex = std::clamp(pd.selectHextechIndex, 0, static_cast<int>(pd.HextechDatas.size()) - 1);
    // The clamped value was written back to the player data, so index and selectHextechIndex agree
    // after a display; the stage buttons test one and change the other.
    index = pd.selectHextechIndex;
    // A pointer into the player's vector: it holds only until that vector is resized or replaced,
    // and each display takes it anew.
    data = &pd.HextechDatas[static_cast<std::size_t>(index)];
    const int t = pd.infinityTowerIndex2;
    if (TitleText)
        TitleText->text = "마법 공학 " + std::to_string(GetLevel()) + " 단계<color=#C1B2F3><size=24>  |  다음 단계 : 연구기지 " +
                          std::to_string(GetMaxExp()) + "단계 돌파 (" + std::to_string(t) + "/" + std::to_string(GetMaxExp()) +
                          ")</size>";
    if (ExpSlider) {
        ExpSlider->SetRange(static_cast<float>(GetMinExp()), static_cast<float>(GetMaxExp()));
        ExpSlider->SetValueWithoutNotify(static_cast<float>(t));
    }
    if (GradeText) GradeText->text = "마법공학 " + std::to_string(index + 1) + " 단계";
    price = 0;
    lockCount = 0;
    // Only unlocked slots are paid for. Grades 0, 1 and 2 beside one locked slot cost 2,500 +
    // 12,500 + 62,500 = 77,500, with lockCount 1.
    for (const RandHextechAbility& slot : data->ability) {
        if (slot.isLock) ++lockCount;
        else price += SlotPrice(slot.gradeIndex);
    }
    const bool allLocked = lockCount >= static_cast<int>(data->ability.size());
    if (ResetButtonImage) ResetButtonImage->SetSprite(allLocked ? "UI/Buttons/Btn_Disable" : "UI/Buttons/Btn_Purple");
    if (PriceText) PriceText->text = allLocked ? "-" : DataController::FormatNumberTwo(price, true);
    for (int k = 0; k < kSlots; ++k)
        if (HextechCard* card = hextechCards[static_cast<std::size_t>(k)]) card->SetAbilityInfo(index, k);
    SetAbilityTexts();
}

// Multiplies the bonuses of all stages, not just the one shown, into one factor per sheet row.
// Locked slots count too, and a row that no slot holds stays at 1 and reads as 0%.
void HextechPanel::SetAbilityTexts() {
    hextechAbilities.fill(BigValue(1));
    const auto& rows = Tables().hextechAbility;
    for (const HextechData& stage : DataController::playerData().HextechDatas)
        for (const RandHextechAbility& slot : stage.ability) {
            // A slot without a stat type, or with a row or grade outside the sheet, adds no factor
            // instead of reading past a table.
            if (slot.statType.empty() || slot.index < 0 || slot.index >= kRows) continue;
            if (static_cast<std::size_t>(slot.index) >= rows.size()) continue;
            const auto& values = rows[static_cast<std::size_t>(slot.index)].statValues;
            if (slot.gradeIndex < 0 || static_cast<std::size_t>(slot.gradeIndex) >= values.size()) continue;
            hextechAbilities[static_cast<std::size_t>(slot.index)] *=
                BigValue(static_cast<double>(values[static_cast<std::size_t>(slot.gradeIndex)]));
        }
    for (int j = 0; j < kRows; ++j) {
        const auto at = static_cast<std::size_t>(j);
        if (AbilityNameTexts[at] && at < rows.size()) AbilityNameTexts[at]->text = rows[at].statName;
        if (!AbilityTexts[at]) continue;
        // The factor less 1 is the bonus: 1.1 x 1.2 = 1.32 gives 0.32, shown as 32%. From p = 100,
        // that is 10,000%, FormatNumberTwo takes over.
        const BigValue p = hextechAbilities[at] - BigValue(1);
        AbilityTexts[at]->text = (p < BigValue(100) ? DataController::RoundedText(p.ToDouble() * 100, 3)
                                                    : DataController::FormatNumberTwo(p * BigValue(100), true)) +
                                 "%";
    }
}

// ---- reroll -----------------------------------------------------------------------------------

bool HextechPanel::ResetAbility() {
    // A locked menu and a fully locked stage both return true: nothing is rolled or paid, yet the
    // hold is not told to stop.
    if (Locked("hextech_reset")) {
        const GameController* game = GameController::Instance();
        NotificationManager::Toast(game && !game->lockMessages.empty() ? game->lockMessages[0] : std::string());
        return true;
    }
    // A press may come before the first display, while data is null; with no stages it stays null
    // and the reroll ends.
    if (!data) SetHextechInfo();
    if (!data) return false;
    if (lockCount >= static_cast<int>(data->ability.size())) {
        NotificationManager::Toast("모든 능력치가 잠겨있습니다.");
        return true;
    }
    const auto& rows = Tables().hextechAbility;
    // Checked before payment, since the draw below can name rows 0 to 6 and would read past a
    // shorter sheet with the potions already spent.
    if (rows.size() < kRows) {
        engine::Debug::LogError("the hextechAbility sheet has " + std::to_string(rows.size()) + " rows, 7 needed; no reroll");
        return false;
    }
    PlayerData& pd = DataController::playerData();
    if (pd.gemData.hextechPotion < price) {
        NotificationManager::Toast("마법공학 포션이 부족합니다.");
        SetHextechInfo();
        return false;
    }
    pd.gemData.hextechPotion -= price;
    SetTimePackageCount(price);
    EventManager::Instance().RefreshGem(EnumManager::Gems::HextechPotion);

    for (std::size_t i = 0; i < data->ability.size(); ++i) {
        RandHextechAbility& slot = data->ability[i];
        if (slot.isLock) continue;
        const int h = engine::Random::Range(0, kRows);   // always the seven rows, whatever the sheet holds
        slot.index = h;
        slot.statType = rows[static_cast<std::size_t>(h)].statType;
        // 25 of 1,000 draws, 2.5%, raise the slot by one grade. A reroll never lowers a grade, and
        // the top one stays.
        const int l = engine::Random::Range(0, 1000);
        if (l < 25 && slot.gradeIndex < kGrades - 1) {
            ++slot.gradeIndex;
            if (i < hextechCards.size() && hextechCards[i]) hextechCards[i]->ResetAnimation(true);
        }
        const auto grade = static_cast<std::size_t>(std::clamp(slot.gradeIndex, 0, kGrades - 1));
        // Both flags must be set, for the grade after a possible rise and for the row just drawn.
        // With only grade 3 and row 2 ticked, row 2 at grade 3 locks, while row 2 at grade 4 stays
        // open. The lock spares the slot from the next reroll and from its price.
        if (grade < pd.stopHextechGrades.size() && static_cast<std::size_t>(h) < pd.stopHextechAbilities.size() &&
            pd.stopHextechGrades[grade] && pd.stopHextechAbilities[static_cast<std::size_t>(h)])
            slot.isLock = true;
    }
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("reset_hextech_ability", 1);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("Reset_Hextech", false);
    // Grades and locks may have changed, so price and lockCount are recomputed here for the next
    // step of a hold.
    SetHextechInfo();
    return true;
}

// Counts potions spent, not rerolls: a reroll at 17,500 adds 17,500 to the progress.
void HextechPanel::SetTimePackageCount(double count) { DataController::playerData().hextechPotionTimePackData.progress += count; }

void HextechPanel::ReleaseReset() {
    // The result is ignored, so the closing save is requested even when the reroll was refused.
    ResetAbility();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("End_Reset_Hextech", false);
}

// ---- stages -----------------------------------------------------------------------------------

void HextechPanel::PrevButton() {
    if (index <= 0) {
        NotificationManager::Toast("첫 번째 단계입니다.");
        return;
    }
    DataController::playerData().selectHextechIndex -= 1;
    SetHextechInfo();
}

void HextechPanel::NextButton() {
    PlayerData& pd = DataController::playerData();
    if (index >= static_cast<int>(pd.HextechDatas.size()) - 1) {
        NotificationManager::Toast("마지막 단계입니다.");
        return;
    }
    const auto& gates = Tables().hextechStatInfo;
    // Gate rows are numbered like the stages, from 0: going from index 1 to index 2 reads row 2,
    // and standing exactly at its towerIndex is enough.
    const auto next = static_cast<std::size_t>(index + 1);
    if (next >= gates.size()) {
        engine::Debug::LogError("the hextechStatInfo sheet has no row " + std::to_string(next) + "; the stage stays shut");
        return;
    }
    if (pd.infinityTowerIndex2 < gates[next].towerIndex) {
        NotificationManager::Toast("연구기지 " + std::to_string(gates[next].towerIndex) + "단계 이상 돌파 시 해금");
        return;
    }
    pd.selectHextechIndex += 1;
    SetHextechInfo();
}

// ---- stop settings ----------------------------------------------------------------------------

void HextechPanel::OpenSettingPanel() {
    if (SettingPanel) SettingPanel->SetActive(true);
    DrawStopToggles();
}

void HextechPanel::DrawStopToggles() {
    const PlayerData& pd = DataController::playerData();
    auto draw = [](auto& images, const std::vector<bool>& flags) {
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i]) images[i]->SetSprite(i < flags.size() && flags[i] ? "CheckBox/on" : "CheckBox/off");
    };
    draw(StopGradeToggles, pd.stopHextechGrades);
    draw(StopAbilityToggles, pd.stopHextechAbilities);
}

void HextechPanel::StopGradeButton(int stopIndex) {
    auto& flags = DataController::playerData().stopHextechGrades;
    if (stopIndex < 0 || static_cast<std::size_t>(stopIndex) >= flags.size()) return;
    // Flips the player data at once, so the next reroll obeys it even before SaveSetting asks for
    // the save.
    flags[static_cast<std::size_t>(stopIndex)] = !flags[static_cast<std::size_t>(stopIndex)];
    DrawStopToggles();
}

void HextechPanel::StopAbilityButton(int stopIndex) {
    auto& flags = DataController::playerData().stopHextechAbilities;
    if (stopIndex < 0 || static_cast<std::size_t>(stopIndex) >= flags.size()) return;
    flags[static_cast<std::size_t>(stopIndex)] = !flags[static_cast<std::size_t>(stopIndex)];
    DrawStopToggles();
}

void HextechPanel::SaveSetting() {
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("Hextech_Setting", true);
    if (SettingPanel) SettingPanel->SetActive(false);
}
