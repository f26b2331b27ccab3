/*
 * Shows one slot of a hextech stage and flips its lock. SetAbilityInfo finds the slot in the
 * player record and keeps a pointer to its stage; LockAbility uses that pointer to change the
 * record itself, then announces it through EventManager. The pointer goes stale if the record's
 * stage list moves its elements, so SetAbilityInfo must then run again.
 */
#include "growth/HextechCard.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "data/DataController.h"
#include "growth/HextechData.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void HextechCard::SetAbilityInfo(int dataIndex, int abilityIndex) {
    auto& stages = DataController::playerData().HextechDatas;
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= stages.size()) return;
    data = &stages[static_cast<std::size_t>(dataIndex)];
    index = abilityIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= data->ability.size()) return;
    const RandHextechAbility& slot = data->ability[static_cast<std::size_t>(index)];

    const DataController* dc = DataController::Instance();
    // Sheets loaded by the controller win; the GameData tables are the fallback.
    const auto& rows = dc && dc->sheets() ? dc->sheets()->hextechAbility : GameData::tables().hextechAbility;
    const HextechAbilityObj* row =
        slot.index >= 0 && static_cast<std::size_t>(slot.index) < rows.size() ? &rows[static_cast<std::size_t>(slot.index)] : nullptr;
    const bool grade = slot.gradeIndex >= 0 && row && static_cast<std::size_t>(slot.gradeIndex) < row->statValues.size();
    // An undrawn slot has index 0 and grade 0, both valid, so the empty statType must be tested
    // too.
    if (slot.statType.empty() || !grade) {
        if (GradeImage) GradeImage->SetSprite("Hextech/0");
        if (GradeText) GradeText->text = "-";
        if (AbilityText) AbilityText->text = "-";
    } else {
        static const char* const kNames[] = {"일반", "중급", "상급", "최상급", "초월급"};
        if (GradeImage) GradeImage->SetSprite("Hextech/" + std::to_string(slot.gradeIndex));
        if (GradeText) GradeText->text = slot.gradeIndex < 5 ? kNames[slot.gradeIndex] : "-";
        // The sheet holds a multiplier: 1.25 is shown as 25%.
        const float bonus = (row->statValues[static_cast<std::size_t>(slot.gradeIndex)] - 1.0f) * 100.0f;
        if (AbilityText)
            AbilityText->text = row->statName + " + " + DataController::RoundedText(static_cast<double>(bonus), 3) + "%";
    }
    if (LockPanel) LockPanel->SetActive(slot.isLock);
}

void HextechCard::LockAbility() {
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->ability.size()) return;
    RandHextechAbility& slot = data->ability[static_cast<std::size_t>(index)];
    slot.isLock = !slot.isLock;
    EventManager::Instance().LockHextech();
}

void HextechCard::ResetAnimation(bool isGradeUp) {
    if (ResetAni) ResetAni->Play("ResetAbility");
    if (isGradeUp && Effect) {
        // Activating an object that is already active changes nothing, so it is switched off first
        // to start the effect again.
        Effect->SetActive(false);
        Effect->SetActive(true);
    }
}

void HextechCard::OnDisable() {
    if (Effect) Effect->SetActive(false);
}
