/*
 * Turns experience gains into character levels and shows the progress. The record's exp is a
 * running total that is never reduced on a level-up; prevExp holds the part already spent on
 * levels, so their difference is the progress within the current level. Gains arrive through the
 * event while the component is enabled, pass through SetExpInfo and end in Refresh.
 */
#include "growth/ExpManager.h"

#include "battle/CharacterControllData.h"
#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

void ExpManager::OnEnable() { EventManager::GetExpEvent.Add(this, &ExpManager::SetExpInfo); }

void ExpManager::OnDisable() { EventManager::GetExpEvent.Remove(this, &ExpManager::SetExpInfo); }

void ExpManager::Start() { SetExpInfo(0); }

BigValue ExpManager::CalculateNowExp(int level) const {
    // The exponent is the single-precision 1.8, widened: 1.7999999523162842.
    return BigValue(std::pow(static_cast<double>(level), static_cast<double>(1.8f)) * 100 + static_cast<double>(startExp));
}

void ExpManager::SetExpInfo(double getExp) {
    PlayerData& record = DataController::playerData();
    const DataController* data = DataController::Instance();
    const double ratio = data ? data->expRatio : 1.0;
    record.exp += BigValue(ratio * getExp);
    BigValue need = CalculateNowExp(record.level);
    // Tested once outside the loop so that a gain covering several levels spawns a single effect.
    if (record.prevExp + need <= record.exp) {
        if (auto* pools = ObjectPoolManager::Instance()) {
            CharacterControllData* character = CharacterControllData::Instance();
            engine::Transform* at = character ? character->CharacterTransform : nullptr;
            if (engine::GameObject* effect = pools->Spawn("LevelUpEffect", nullptr, at ? at->position() : engine::Vector3{}, {}))
                effect->SetActive(true);
        }
        // Several levels may come from one gain; the surplus stays as progress.
        do {
            // With startExp 300, level 0 and a total of 750, the first pass spends 300 and the
            // second 400. Level 2 then needs about 648, so the loop stops with 50 left as
            // progress. The need must be recomputed after the level rises, since both the loop
            // test and the next pass use it.
            record.prevExp += need;
            record.level += 1;
            need = CalculateNowExp(record.level);
        } while (record.prevExp + need <= record.exp);
        if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("level", 1);
    }
    Refresh();
}

void ExpManager::Refresh() {
    const PlayerData& record = DataController::playerData();
    BigValue need = CalculateNowExp(record.level);
    BigValue progress = record.exp - record.prevExp;
    if (ExpSlider) {
        ExpSlider->SetRange(0, need.ToFloat());
        ExpSlider->SetValueWithoutNotify(progress.ToFloat());
    }
    if (ExpText) {
        float share = (progress / need).ToFloat() * 100.0f;
        ExpText->text = "<color=#ffffff>Exp</color>\n" +
                        DataController::AbilityFormat(BigValue(static_cast<double>(share)), 3) + "%";
    }
    // The stored level counts from 0, so the player sees one more.
    if (LevelText) LevelText->text = std::to_string(record.level + 1);
}
