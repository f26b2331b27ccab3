/*
 * Turns kills into soul experience and soul experience into levels. soulExp only grows here: a
 * level-up does not subtract its cost but adds it to soulPrevExp, the sum used up by earlier
 * levels, so the current progress is the difference of the two. GetExp credits a kill, LevelUp
 * moves the threshold, and both end in UpdateUI, which redraws from the record. Holding the button
 * repeats LevelUp, which does nothing while the experience is short.
 */
#include "growth/SoulManager.h"

#include "battle/CharacterHp.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "startup/CheckManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {
void Set(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}
}  // namespace

BigValue SoulManager::GetStageExp(int stageIndex) {
    // The integer division gives ten stages the same reward: stages 0 to 9 yield 50^3 / 2500 = 50,
    // and stage 10 yields 51^3 / 2500 = 53.06.
    return CalculateNowExp(std::max(stageIndex, 0) / 10) / BigValue(2500.0);
}

BigValue SoulManager::CalculateNowExp(int level) {
    // A cube in double: exact for every int level (below 2^53), and no 32-bit overflow.
    const double base = static_cast<double>(level) + 50;
    return BigValue(base * base * base);
}

void SoulManager::GetExp(int stageIndex) {
    BigValue exp = GetStageExp(stageIndex);
    GameController* game = GameController::Instance();
    if (game && game->isHotTime) exp *= BigValue(game->hotTime);
    DataController::playerData().soulExp += exp;
    UpdateUI();
}

bool SoulManager::CanLevelUp() {
    const PlayerData& record = DataController::playerData();
    // Compares running totals: level 0 needs 125000 in all, and level 1 then needs 132651 more, a
    // total of 257651.
    return record.soulPrevExp + CalculateNowExp(record.soulLevel) <= record.soulExp;
}

bool SoulManager::CheckUpgrade() const { return DataController::playerData().maxStageIndex >= 500 && CanLevelUp(); }

void SoulManager::LevelUp() {
    if (!CanLevelUp()) return;
    PlayerData& record = DataController::playerData();
    // Must come before the level is raised, because the cost added is that of the level being
    // left.
    record.soulPrevExp = record.soulPrevExp + CalculateNowExp(record.soulLevel);
    record.soulLevel += 1;
    UpdateUI();
    if (auto* pools = ObjectPoolManager::Instance(); pools && UpgradeEffectTransform)
        pools->Spawn("UpgradeEffect", UpgradeEffectTransform, UpgradeEffectTransform->transform().position(), {});
    // The totals are recomputed before SetMaxHp, so the hit points are refreshed after the new
    // level has counted.
    if (DataController* data = DataController::Instance()) data->SetAbility();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    if (CheckManager* check = CheckManager::Instance()) check->CheckNotice();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("soulStat_upgrade", false);
}

void SoulManager::PointerDown() {
    // Drops a repeat still pending from an earlier press, so two never run together. A press
    // shorter than 0.5 s levels nothing up.
    CancelInvoke("LevelUp");
    repeatStarted_ = false;
    InvokeRepeating("LevelUp", 0.5f, 0.05f, [this] {
        repeatStarted_ = true;
        LevelUp();
    });
}

void SoulManager::PointerUp() { CancelInvoke(); }

void SoulManager::Start() { UpdateUI(); }

std::string SoulManager::AbilityText(int level) {
    auto p = [](float bonus) {
        // Rounds to whole percents: 0.126 becomes 0.13 and shows as 13.
        const double rounded = std::nearbyint(static_cast<double>(bonus) * 100) / 100;   // halves to even
        return DataController::GeneralFormat(rounded * 100);
    };
    return "Lv. " + std::to_string(level) + "\n\n공격력 + " +
           DataController::FormatNumberTwo(DataController::GetSoulAtk(level) * BigValue(100), true) + "%\n생명력 + " +
           p(DataController::GetSoulHp(level)) + "%\n방어력 + " + p(DataController::GetSoulDef(level)) + "%\n관통력 + " +
           p(DataController::GetSoulPenet(level)) + "%\n생명력 회복량 + " + p(DataController::GetSoulHeal(level)) + "%";
}

void SoulManager::UpdateUI() {
    const PlayerData& record = DataController::playerData();
    const int level = record.soulLevel;
    const BigValue need = CalculateNowExp(level);
    const BigValue progress = record.soulExp - record.soulPrevExp;
    if (ExpSlider) {
        ExpSlider->SetRange(0, static_cast<float>(need.ToDouble()));
        ExpSlider->SetValueWithoutNotify(static_cast<float>(progress.ToDouble()));
    }
    Set(ExpText, DataController::FormatNumberTwo(progress, true) + " / " + DataController::FormatNumberTwo(need, true));
    Set(LevelText, "Lv. " + std::to_string(level));
    if (LevelUpButtonImage) LevelUpButtonImage->SetSprite(CanLevelUp() ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
    Set(NowAbilityText, AbilityText(level));
    Set(NextAbilityText, AbilityText(level + 1));
}
