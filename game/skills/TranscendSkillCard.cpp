/*
 * Draws one skill's transcend card and carries out the transcend. OnEnable binds the card to its
 * skill and table row, which the other methods rely on. SetTranscendSkillInfo then shows the
 * current level and what the next one needs. Transcend repeats the checks on live data, spends the
 * items, raises the level and fires the event that redraws the card.
 */
#include "skills/TranscendSkillCard.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipManager.h"
#include "startup/RewardManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

using G = SkillGrowth;

std::string TranscendSkillCard::LockText(int skill) {
    return "STAGE " + std::to_string(G::UnlockValue(skill)) + " 이상 돌파 시 잠금 해제";
}

// A skill index outside the player's list counts as level 0.
int TranscendSkillCard::Level() const {
    const auto& skills = DataController::playerData().SkillDatas;
    return index >= 0 && index < static_cast<int>(skills.size()) ? skills[static_cast<std::size_t>(index)].transcendLevel
                                                                  : 0;
}

void TranscendSkillCard::OnEnable() {
    // SkillEnum is the setting that decides; index is overwritten from it on each enabling.
    index = static_cast<int>(SkillEnum);
    const auto& rows = GameData::transcendSkillInfo();
    // Null when the table has no row for the skill; the refresh and the transcend then do nothing.
    data = index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
    CheckLock();
    SetTranscendSkillInfo();
    EventManager::TranscendSkillEvent.Add(this, &TranscendSkillCard::SetTranscendSkillInfo);
}

void TranscendSkillCard::OnDisable() {
    EventManager::TranscendSkillEvent.Remove(this, &TranscendSkillCard::SetTranscendSkillInfo);
}

void TranscendSkillCard::CheckLock() {
    const bool locked = !G::Unlocked(index);
    // The text is set only when locked, since the panel holding it is hidden otherwise.
    if (locked) G::SetText(UnlockText, LockText(index));
    G::Show(UnlockPanel, locked);
}

void TranscendSkillCard::SetTranscendSkillInfo() {
    // Cleared before any return, so a card with no row or at its last level keeps no counts from
    // an earlier refresh.
    equipCountArray.clear();
    if (!data) return;
    const int t = Level();
    // lockLevel is indexed by the current transcend level; past its end there is no cap to show
    // and the text is emptied.
    const int* cap = t >= 0 && t < static_cast<int>(data->lockLevel.size()) ? &data->lockLevel[static_cast<std::size_t>(t)]
                                                                              : nullptr;
    G::SetText(NeedLevelInfoText, t < 3 && cap ? "Max Lv. " + std::to_string(*cap) : "");
    G::SetSprite(IconImage, "UI/SkillIcon/" + std::to_string(index));
    G::SetText(TitleText, data->skillName);
    G::SetText(CurrentLevelText, "Lv. " + std::to_string(t));
    G::SetText(MaxLevelText, "Max Lv." + std::to_string(data->maxLevel));
    const std::array<engine::Text*, 3> texts{InfoText1, InfoText2, InfoText3};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string effect = k < data->skillInfo.size() ? data->skillInfo[k] : std::string();
        G::SetText(texts[k], "[ Lv." + std::to_string(k + 1) + " ] " + effect);
        // Text k describes level k + 1, so at level 1 the first is opaque and the other two are
        // dimmed as not yet reached.
        if (texts[k]) texts[k]->SetAlpha(static_cast<int>(k) + 1 > t ? kDimAlpha : 1.0f);
    }
    // Hidden first because a step may fill fewer cells than there are.
    for (const EquipNeedCell& cell : Cells) G::Show(cell.root, false);
    // Besides the last level, this catches a level with no equipIndexs entry, which would be read
    // out of range below.
    if (t >= data->maxLevel || t < 0 || t >= static_cast<int>(data->equipIndexs.size())) {
        G::Show(EquipPanel, false);
        G::SetSprite(TranscendButtonImage, "UI/Buttons/Btn_Disable");
        return;
    }
    G::Show(EquipPanel, true);
    // Entry t belongs to the step from t to t + 1, and all kinds of that step share the one item
    // index.
    const int e = data->equipIndexs[static_cast<std::size_t>(t)];
    std::size_t cell = 0;
    for (const std::string& kind : data->equipTypes) {
        if (!EquipManager::DatasOf(kind)) continue;   // not one of the eight kinds: no cell, not required
        const int count = G::SpareCount(kind, e);
        equipCountArray.push_back(count);
        // The count is already recorded above, so a kind left without a cell still decides whether
        // the button is ready.
        if (cell < Cells.size())
            Cells[cell++].Fill(e, count, "UI/SmallEquip/" + kind + "/" + std::to_string(EquipBand::Icon(e)));
    }
    // True for an empty list as well: a step with no known kind needs no items. The stage lock
    // plays no part in this colour.
    const bool ready = std::all_of(equipCountArray.begin(), equipCountArray.end(), [](int c) { return c != 0; });
    G::SetSprite(TranscendButtonImage, ready ? "UI/Buttons/Btn_Red" : "UI/Buttons/Btn_Disable");
}

void TranscendSkillCard::Transcend() {
    if (!data) return;
    auto& skills = DataController::playerData().SkillDatas;
    if (index < 0 || index >= static_cast<int>(skills.size())) return;
    SkillData& skill = skills[static_cast<std::size_t>(index)];
    // A copy of the level before the raise; it picks the item index for both the check and the
    // spending.
    const int t = skill.transcendLevel;
    if (t >= data->maxLevel || t < 0 || t >= static_cast<int>(data->equipIndexs.size())) {
        G::Toast("마지막 레벨입니다.");
        return;
    }
    // The lock panel only advises: the transcend tests the stage itself.
    if (!G::Unlocked(index)) {
        G::Toast(LockText(index));
        return;
    }
    // The live counts decide, not those of the last refresh, so no count can go below 0.
    const int e = data->equipIndexs[static_cast<std::size_t>(t)];
    // Every kind is checked before one is spent, so a refusal changes nothing. Unknown kinds are
    // skipped here and in the spending loop alike.
    for (const std::string& kind : data->equipTypes)
        if (EquipManager::DatasOf(kind) && G::SpareCount(kind, e) < 1) {
            G::Toast("각성에 필요한 장비가 부족합니다.");
            return;
        }
    G::UpgradeEffect(UpgradeEffectPosition);
    for (const std::string& kind : data->equipTypes)
        if (auto* list = EquipManager::DatasOf(kind)) (*list)[static_cast<std::size_t>(e)].itemCount -= 1;
    // Raised before TranscendSkill fires, because this card's listener redraws from the player
    // data and must find the new level and the reduced counts.
    skill.transcendLevel += 1;
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("skill_transcend_1", 1);
    EventManager::Instance().TranscendSkill();
    if (auto* rewards = RewardManager::Instance()) {
        // Emptied first so that the reward list holds this transcend alone.
        rewards->RewardItemDatas.clear();
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::TranscendSkill;
        entry.skillIndex = index;
        // The level just reached, not the one the step started from.
        entry.transcendSkillLevel = skill.transcendLevel;
        rewards->RewardItemDatas.push_back(entry);
        rewards->SetRewardItem("get_trans_skill_" + std::to_string(index), true);
    }
    G::Toast("스킬 각성 성공");
}
