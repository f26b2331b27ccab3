/*
 * Keeps three things in step for a stat tab: the index stored in DataController, the class-wide
 * step that the panels read through Rate(), and the highlighted button.
 */
#include "growth/BuyStepSelector.h"

#include "core/EventManager.h"
#include "startup/CheckManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void BuyStepSelector::Start() {
    DataController* data = DataController::Instance();
    Select(data ? data->*index_ : 0);
}

// The step is written before the event is raised, so listeners that read it see the new value. An
// index outside 0..2 highlights no choice.
void BuyStepSelector::Select(int index) {
    if (DataController* data = DataController::Instance()) data->*index_ = index;
    if (index >= 0 && index < static_cast<int>(kSteps.size())) rate_ = kSteps[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        bool chosen = static_cast<int>(i) == index;
        if (Backgrounds[i]) Backgrounds[i]->SetSprite(chosen ? "AbilityRate/Select" : "AbilityRate/Nomal");
        if (SelectObjects[i]) SelectObjects[i]->SetActive(chosen);
    }
    EventManager::Instance().SelectAbilityRate();
}

void LevelStatRate::OnEnable() {
    PlayerData& record = DataController::playerData();
    if (record.statCheckLevel >= record.level) return;
    // Recorded before CheckNotice runs, so the notice check sees the level as already viewed.
    record.statCheckLevel = record.level;
    if (CheckManager* check = CheckManager::Instance()) check->CheckNotice();
}
