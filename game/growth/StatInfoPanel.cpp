/*
 * Shows the character's totals as paired title and value texts, and opens the soul section once
 * the record reaches stage index 500. UpdateUI walks the rows and pulls each value from
 * DataController through ValueText, keeping no copy of its own. OnEnable draws once and then
 * listens for recomputed totals until OnDisable.
 */
#include "growth/StatInfoPanel.h"

#include "core/EventManager.h"
#include "data/DataController.h"
#include "growth/SoulManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

// The position in this list is the row number that ValueText switches on, so a title and its case
// must move together. A new row also needs kRows raised; without a case its value stays blank.
const std::array<const char*, StatInfoPanel::kRows>& StatInfoPanel::Titles() {
    static const std::array<const char*, kRows> kTitles{
        "공격력",          "생명력",          "생명력 회복량",   "방어력",          "관통력",
        "소환수 스킬 피해량", "액티브 스킬 피해량", "일반 몬스터 피해량", "보스 몬스터 피해량", "치명타 확률",
        "치명타 피해량",    "결정타 확률",      "결정타 피해량",    "초월타 확률",      "초월타 피해량",
        "영혼타 확률",      "영혼타 피해량",    "골드 획득량",      "경험치 획득량",    "지옥타 확률",
        "지옥타 피해량"};
    return kTitles;
}

std::string StatInfoPanel::ValueText(int row) {
    const DataController* d = DataController::Instance();
    if (!d) return {};
    auto big = [](const BigValue& v) { return DataController::FormatNumberTwo(v, true); };
    auto bigPercent = [](const BigValue& v) { return DataController::FormatNumberTwo(v * BigValue(100), true) + "%"; };
    // Does not scale, unlike bigPercent: the crit rates are already in percent, so 5 shows as 5%,
    // while callers holding a ratio multiply by 100 first.
    auto percent = [](double v) { return DataController::FormatNumberTwo(v, true) + "%"; };
    // A crit tier's damage relative to the tier below it; a lower tier of 0 shows 0.
    auto tier = [&percent](double upper, double lower) { return percent(lower != 0 ? upper / lower * 100 : 0); };
    switch (row) {
    case 0: return big(d->atk);
    case 1: return big(d->hp);
    case 2: return big(d->hpRegen);
    case 3: return big(d->def);
    case 4: return big(d->penetration);
    case 5: return bigPercent(d->basicDmg);
    case 6: return bigPercent(d->skillDmg);
    case 7: return bigPercent(d->extraDmg);
    case 8: return bigPercent(d->bossDmg);
    case 9: return DataController::FormatNumberTwo(d->criPer_1, true) + "%";
    case 10: return percent(d->criDmg_1 * 100);
    case 11: return DataController::FormatNumberTwo(d->criPer_2, true) + "%";
    // With criDmg_1 at 1.5 and criDmg_2 at 3, this row shows 200%, the second tier's gain over the
    // first, not its full multiplier of 300%.
    case 12: return tier(d->criDmg_2, d->criDmg_1);
    case 13: return DataController::FormatNumberTwo(d->criPer_3, true) + "%";
    case 14: return tier(d->criDmg_3, d->criDmg_2);
    case 15: return DataController::FormatNumberTwo(d->criPer_4, true) + "%";
    case 16: return tier(d->criDmg_4, d->criDmg_3);
    case 17: return percent(d->goldCountRatio * 100);
    case 18: return percent(d->expRatio * 100);
    case 19: return DataController::FormatNumberTwo(d->criPer_5, true) + "%";
    case 20: return tier(d->criDmg_5, d->criDmg_4);
    default: return {};
    }
}

void StatInfoPanel::UpdateUI() {
    if (SoulManager* souls = SoulManager::Instance()) souls->UpdateUI();
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // The text lists are filled from outside, so a short list or an empty entry skips that
        // text instead of stopping the loop.
        if (i < StatTitleTexts.size() && StatTitleTexts[i]) StatTitleTexts[i]->text = Titles()[i];
        if (i < StatInfoTexts.size() && StatInfoTexts[i]) StatInfoTexts[i]->text = ValueText(row);
    }
}

void StatInfoPanel::OnEnable() {
    UpdateUI();
    PlayerData& record = DataController::playerData();
    if (record.maxStageIndex < 500) {
        if (SoulStatPanel) SoulStatPanel->SetActive(false);
    } else {
        // The flag is set before SetStatAlert, so the alert is worked out with the panel already
        // marked as opened.
        record.isOpenStatPanel = true;
        if (UIManager* ui = UIManager::Instance()) ui->SetStatAlert();
        if (SoulStatPanel) SoulStatPanel->SetActive(true);
        if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("soul_stat", 1);
    }
    EventManager::SetAbilityEvent.Add(this, &StatInfoPanel::UpdateUI);
}

void StatInfoPanel::OnDisable() { EventManager::SetAbilityEvent.Remove(this, &StatInfoPanel::UpdateUI); }
