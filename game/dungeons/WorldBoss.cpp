#include "dungeons/WorldBoss.h"

#include "battle/CombatTextManager.h"
#include "battle/Monster.h"
#include "core/GameData.h"
#include "core/ShakeTool.h"
#include "data/DataController.h"
#include "dungeons/BossManager.h"
#include "dungeons/KeyDungeons.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <string>
#include <vector>

namespace {
constexpr float kScatter = 0.6f;   // how far the sanctuary's numbers spread
}

void WorldBoss::Start() {
    // The defence is the progress row's, not the row the fight plays (they differ on fast start).
    const int progress = DataController::playerData().worldBossIndex;
    if (const WorldBossInfoObj* row = KeyDungeons::RowOf(GameData::tables().worldBossInfo, progress))
        abilityIndex = row->abilityIndex;
    else
        engine::Debug::LogWarning("WorldBoss: no sanctuary row " + std::to_string(progress));
    const engine::Vector3 at = transform().position();
    OriginPos = {at.x, at.y};
}

void WorldBoss::DamageText(float damagePer, int damageCount, float time, bool isNomalSkill, int soundNum,
                           int skillIndex) {
    const BigValue def = DataController::GetMonsterDef(abilityIndex);
    std::vector<BigValue> damages;
    std::vector<int> tiers;
    BigValue total(0);
    for (int i = 0; i < damageCount; ++i) {
        int tier = 0;
        damages.push_back(Monster::SubHit(def, damagePer, true, isNomalSkill, tier));
        tiers.push_back(tier);
        total += damages.back();
    }
    if (ShakeTool* shake = ShakeTool::Instance())
        shake->Shake(WorldBossTransform ? WorldBossTransform : &transform(), 0.1f,
                     static_cast<float>(damageCount) * 0.01f + 0.1f, OriginPos);
    const engine::Vector3 at = DamageTransform ? DamageTransform->position() : transform().position();
    const engine::Vector3 hitAt = HitPosition ? HitPosition->position() : transform().position();
    if (CombatTextManager* text = CombatTextManager::Instance())
        text->DamageText(at, hitAt, damages, time, tiers, soundNum, skillIndex, kScatter, isNomalSkill);
    if (BossManager* fight = BossManager::Instance()) fight->GetDamaged(total, damageCount);
}
