/*
 * Draws the summon growth screen from PlayerData and the grade table, and changes that data
 * through two actions. ReinforceStep pays stones for one level, up to the grade's sumLevel;
 * Transcend then spends five items for the next grade and starts CompleteAction. Each action
 * checks everything before it spends anything, then redraws with SetSkillInfo. The combined level
 * is redrawn separately, by SetReinforceAbility, which runs on enabling and on the upgrade event
 * that both paths raise.
 */
#include "skills/SummonSkillInfo.h"
// Sections: refresh · combined level · reinforce · awakening · completion show

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

using G = SkillGrowth;

namespace {

// Null for a grade outside the table, so callers test the pointer instead of the range; grade + 1
// may be asked for freely.
const SummonSkillInfoObj* Grade(int g) {
    const auto& rows = GameData::summonSkillInfo();
    return g >= 0 && g < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(g)] : nullptr;
}

// The awakening consumes one of each, at the grade's equipment index.
constexpr std::array<const char*, 5> kKinds{"staff", "book", "hat", "glove", "robe"};
// Must keep the order of kKinds: one index k picks the kind, its icon folder, its cell and its
// count. The lower case names look up items, these build sprite paths.
constexpr std::array<const char*, 5> kIconKinds{"Staff", "Book", "Hat", "Glove", "Robe"};

}  // namespace

// Indexed by grade 0..13, so a new grade needs an entry here too. Grades 4-6, 7-9 and 10-13 share
// a colour.
const std::array<const char*, 14> SummonSkillInfo::gradeColors{
    "#939393", "#FFD766", "#009BFF", "#FF2BC1", "#00FFFF", "#00FFFF", "#00FFFF",
    "#FF0000", "#FF0000", "#FF0000", "#00FF80", "#00FF80", "#00FF80", "#00FF80"};

// A missing row gives price 0, which would read as free; ReinforceStep therefore checks the row
// before it asks for the price.
int SummonSkillInfo::Price(int g, int L) {
    const SummonSkillInfoObj* row = Grade(g);
    return row ? G::Price(row->upgradeCost, row->addUpgradeCost, L) : 0;
}

// The row's own base and increment apply to the whole cumulative level, so the same L gives a
// value for any grade; SetSkillInfo uses this to preview the next one.
double SummonSkillInfo::EffectValue(int g, int L) {
    const SummonSkillInfoObj* row = Grade(g);
    return row ? G::Value(row->useValue, row->addValue, L) : 0;
}

void SummonSkillInfo::OnEnable() {
    // Hidden first, because without a guide or a rule nothing below would set the finger at all.
    G::Show(HintFinger, false);
    const PlayerData& pd = DataController::playerData();
    if (const TutorialManager* guide = TutorialManager::Instance())
        if (const UnlockInfoObj* rule = TutorialManager::Rule(guide->unlockDungeonInfos, 1))
            G::Show(HintFinger, pd.tutorialLevel == rule->_value);
    // Both views are drawn here because the data may have changed while the screen was closed and
    // unsubscribed.
    SetSkillInfo();
    SetReinforceAbility();
    EventManager::UpgradeSkillEvent.Add(this, &SummonSkillInfo::SetReinforceAbility);
}

void SummonSkillInfo::OnDisable() {
    // Pairs with the Add in OnEnable; without it, reopening the screen would subscribe the method
    // again.
    EventManager::UpgradeSkillEvent.Remove(this, &SummonSkillInfo::SetReinforceAbility);
    // A show cut short by closing the screen does not come back half done.
    G::Show(TranscendCompletePanel, false);
    G::Show(TranscendPanel, false);
}

// ---- refresh ---------------------------------------------------------------------------------

void SummonSkillInfo::SetSkillInfo() {
    const PlayerData& pd = DataController::playerData();
    const int g = pd.summonSkillIndex, L = pd.summonSkillLevel;
    const SummonSkillInfoObj* row = Grade(g);
    if (!row) return;
    // A colour string that fails to parse falls back to white.
    color = engine::ColorUtility::ParseHtmlString(gradeColors[static_cast<std::size_t>(g)]).value_or(engine::Color::white());
    if (GradeText) GradeText->color = color;
    G::SetText(GradeText, "등급 : " + row->grade);
    G::SetText(TitleText, row->skillName);
    for (std::size_t k = 0; k < SummonObjects.size(); ++k) G::Show(SummonObjects[k], static_cast<int>(k) == g);
    G::SetText(LevelText, "Lv. " + std::to_string(L));
    // Below the last grade sumLevel is the level the awakening asks for; at the last grade the
    // same field is the final cap.
    G::SetText(MaxLevelText, (g < G::kLastGrade ? "각성 필요 Lv : " : "최대 Lv : ") + std::to_string(row->sumLevel));
    const int price = Price(g, L);
    // Provisional: this looks at the stones alone, and the last line of the method overrides it
    // once the level cap is reached.
    G::SetSprite(ReinforceButtonImage, pd.gemData.summonStone >= static_cast<double>(price) ? "UI/Buttons/Btn_Purple"
                                                                                         : "UI/Buttons/Btn_Disable");
    const std::string now = G::Rounded(EffectValue(g, L), 1);
    // Below the cap the preview compares L with L + 1 in the same grade, and awakening stays
    // disabled however many items are spare.
    if (L < row->sumLevel) {
        G::SetText(InfoText, G::Format(row->skillInfo, {now, G::Rounded(EffectValue(g, L + 1), 0), "1"}));
        G::SetText(PriceText, std::to_string(price));
        G::SetSprite(TranscendButtonImage, "UI/Buttons/Btn_Disable");
        return;
    }
    // At the cap the next gain comes from awakening, which keeps the level, so the preview takes
    // the next grade's row at the same L.
    if (g < G::kLastGrade) {
        G::SetText(InfoText, G::Format(row->skillInfo, {now, G::Rounded(EffectValue(g + 1, L), 0), "1"}));
        G::SetSprite(TranscendButtonImage, "UI/Buttons/Btn_Red");
    } else {
        // The last grade has nothing to preview, so its text takes the current value alone.
        G::SetText(InfoText, G::Format(row->skillInfo2, {now}));
        G::SetSprite(TranscendButtonImage, "UI/Buttons/Btn_Disable");
    }
    G::SetText(PriceText, "MAX");
    G::SetSprite(ReinforceButtonImage, "UI/Buttons/Btn_Disable");
}

// ---- combined level --------------------------------------------------------------------------

void SummonSkillInfo::SetReinforceAbility() {
    const PlayerData& pd = DataController::playerData();
    // A summon level counts double, and every 100 points make one combined level. With
    // sumSkillLevel 150 and summon level 60, x is 270: level 2, exp 70. The long long operands
    // keep the sum from overflowing int.
    const long long x = static_cast<long long>(pd.sumSkillLevel) + 2LL * pd.summonSkillLevel;
    const long long level = x / 100, exp = x % 100;
    // The bonus compounds by 11.5% a level, less the base: level 0 gives 0, level 2 gives 1.115² -
    // 1, about 24.32%.
    const double bonus = (std::pow(1.115, static_cast<double>(level)) - 1) * 100;
    G::SetText(ReinforceTitleText, "스킬 통합 Lv. " + std::to_string(level) +
                                       "<color=#C1B2F3><size=24>  |  통합 스킬 피해량 + " +
                                       DataController::AbilityFormat(BigValue(bonus), 3) + "%");
    if (ReinforceSlider) {
        ReinforceSlider->SetMaxValue(100);
        ReinforceSlider->SetValueWithoutNotify(static_cast<float>(exp));
    }
    G::SetText(ReinforceExpText, "EXP : " + std::to_string(exp) + " / 100");
    // SetAbility hangs on this refresh, so it runs on opening the screen as well as on each
    // upgrade event.
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
}

// ---- reinforce -------------------------------------------------------------------------------

HoldToRepeat::Result SummonSkillInfo::ReinforceStep() {
    PlayerData& pd = DataController::playerData();
    const int g = pd.summonSkillIndex, L = pd.summonSkillLevel;
    const SummonSkillInfoObj* row = Grade(g);
    if (!row) return HoldToRepeat::End;
    // The cap is tested before the price, so a player at the cap is told about the level even when
    // stones are short too.
    if (L >= row->sumLevel) {
        G::Toast(g < G::kLastGrade ? "각성 후 강화할 수 있습니다." : "마지막 레벨입니다.");
        return HoldToRepeat::End;
    }
    // Taken at the level before the raise: the step from L to L + 1 costs Price(g, L).
    const int price = Price(g, L);
    if (pd.gemData.summonStone < static_cast<double>(price)) {
        G::Toast("소환석이 부족합니다.");
        return HoldToRepeat::End;
    }
    G::UpgradeEffect(ReinforceEffect);
    if (auto* sound = SoundManager::Instance()) sound->SummonUpSound();
    pd.gemData.summonStone -= static_cast<double>(price);
    // The time pack's progress grows by the stones spent, not by the number of steps.
    pd.summonStoneTimePackData.progress += static_cast<double>(price);
    pd.summonSkillLevel += 1;
    // Redrawn after both the stones and the level have changed, so the button and price already
    // describe the next step.
    SetSkillInfo();
    EventManager::Instance().RefreshGem(EnumManager::Gems::SummonStone);
    EventManager::Instance().UpgradeSkill();
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("summon_up", 1);
    // Go lets a hold take another step; each refusal above returns End with nothing spent.
    return HoldToRepeat::Go;
}

// A tap has no hold to steer, so the result is dropped.
void SummonSkillInfo::ReinforceButton() { ReinforceStep(); }

// ---- awakening -------------------------------------------------------------------------------

std::string SummonSkillInfo::StatText(int g) {
    // A grade without a row yields empty text instead of failing the preview.
    const SummonSkillInfoObj* row = Grade(g);
    if (!row) return {};
    std::string text = "공격 범위 : " + std::to_string(row->attackRange) + ", " + std::to_string(row->attackFloor) +
                       "층\n타격 가능한 최대 몬스터 수 : " + std::to_string(row->maxEnemy) + "\n타격 횟수 : " + row->maxHit;
    return text;
}

void SummonSkillInfo::TranscendButton() {
    // Grade 13 is the last, so there is no next grade to preview. Opening the preview changes no
    // player data; only Transcend does.
    if (DataController::playerData().summonSkillIndex > 12) {
        G::Toast("더 이상 각성할 수 없습니다.");
        return;
    }
    SetTranscendInfo();
    G::Show(TranscendPanel, true);
}

void SummonSkillInfo::SetTranscendInfo() {
    const int g = DataController::playerData().summonSkillIndex;
    const SummonSkillInfoObj* row = Grade(g);
    if (!row) return;
    G::SetSprite(BeforeImage, "SkillIcon/Summon/" + std::to_string(g));
    G::SetSprite(AfterImage, "SkillIcon/Summon/" + std::to_string(g + 1));
    std::string before = StatText(g), after = StatText(g + 1);
    // From grade 9 each awakening raises the skill level caps: shown with skill 0's row.
    if (g >= 9 && g <= 12 && !GameData::skillInfo().empty()) {
        const SkillInfoObj& s = GameData::skillInfo()[0];
        const std::array<int, 5> caps{s.maxLevel, s.maxLevel2, s.maxLevel3, s.maxLevel4, s.maxLevel5};
        // Grade 9 shows caps[0] before and caps[1] after, grade 12 caps[3] and caps[4]. Grade 13
        // would read past the five entries, hence the upper bound in the condition.
        before += "\n액티브 스킬 최대 레벨 : " + std::to_string(caps[static_cast<std::size_t>(g - 9)]);
        after += "\n액티브 스킬 최대 레벨 : " + std::to_string(caps[static_cast<std::size_t>(g - 8)]);
    }
    G::SetText(BeforeStatText, before);
    G::SetText(AfterStatText, after);
    // The current grade's row names the items, not that of the grade being reached; Transcend
    // charges by the same index.
    const int e = row->equipIndex;
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        equipCountArray[k] = G::SpareCount(kKinds[k], e);
        Cells[k].Fill(e, equipCountArray[k], "UI/Equip/" + std::string(kIconKinds[k]) + "/" + std::to_string(EquipBand::Icon(e)));
    }
}

void SummonSkillInfo::Transcend() {
    PlayerData& pd = DataController::playerData();
    const int g = pd.summonSkillIndex;
    const SummonSkillInfoObj* row = Grade(g);
    // Tested again here, since the preview's own check does not bind this call.
    if (!row || g >= G::kLastGrade) {
        G::Toast("더 이상 각성할 수 없습니다.");
        return;
    }
    if (pd.summonSkillLevel < row->sumLevel) {
        G::Toast("소환수 레벨이 부족합니다.");
        return;
    }
    // The live counts decide, not those of the preview, so no count can go below 0.
    const int e = row->equipIndex;
    // All five kinds are checked before the first is taken, so a shortage in the last one leaves
    // the others untouched.
    for (const char* kind : kKinds)
        if (G::SpareCount(kind, e) < 1) {
            G::Toast("각성 재료가 부족합니다.");
            return;
        }
    G::Show(TranscendPanel, false);
    // The result of DatasOf is dereferenced directly, so kKinds may hold only kinds it knows.
    for (const char* kind : kKinds) (*EquipManager::DatasOf(kind))[static_cast<std::size_t>(e)].itemCount -= 1;
    // Only the grade rises; the summon level carries over. This must come before CompleteAction
    // and SetSkillInfo, which both read the new grade from the player data.
    pd.summonSkillIndex += 1;
    StartCoroutine(CompleteAction());
    SetSkillInfo();
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("summon_promotion", 1);
    // Comes after the items and the grade have changed, so the save is asked for with the finished
    // state.
    if (auto* clock = TimeManager::Instance()) clock->Save("summon_promotion", true);
}

// ---- completion show -------------------------------------------------------------------------

engine::Routine SummonSkillInfo::CompleteAction() {
    // Clears what an earlier show left visible, then plays in three stages: the first effect
    // alone, the new grade with the other effects a second later, and the close button after one
    // more second.
    G::Show(TitleInfoPanel, false);
    G::Show(TranscendCompletePanel, true);
    if (auto* sound = SoundManager::Instance()) sound->TranscendSound();
    for (engine::GameObject* effect : Effects) G::Show(effect, false);
    G::Show(CloseButton, false);
    // Has to follow the loop that hides every effect, or it would be hidden again at once.
    G::Show(Effects[0], true);
    for (engine::GameObject* picture : TranscendSkills) G::Show(picture, false);
    co_await engine::Seconds(1);

    // Read after the pause; Transcend has already raised it, so this is the grade just reached.
    const int g = DataController::playerData().summonSkillIndex;
    if (const SummonSkillInfoObj* row = Grade(g)) {
        if (TranscendGrade)
            TranscendGrade->color = engine::ColorUtility::ParseHtmlString(gradeColors[static_cast<std::size_t>(g)])
                                        .value_or(engine::Color::white());
        G::SetText(TranscendGrade, "등급 : " + row->grade);
        G::SetText(TranscendTitle, row->skillName);
    }
    G::Show(TitleInfoPanel, true);
    if (g >= 0 && g < static_cast<int>(TranscendSkills.size())) G::Show(TranscendSkills[static_cast<std::size_t>(g)], true);
    for (std::size_t k = 1; k < Effects.size(); ++k) G::Show(Effects[k], true);
    // Raised only at the reveal, so the listeners, SetReinforceAbility among them, hear of the
    // awakening a second after the data changed.
    EventManager::Instance().UpgradeSkill();
    co_await engine::Seconds(1);

    G::Show(CloseButton, true);
}
