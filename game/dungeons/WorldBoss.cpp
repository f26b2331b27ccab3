/*
 * Turns one landed hit into sub-hits, a shake, floating numbers and a total for the fight. Start
 * stores the resting position and, in the sanctuary, the stage index that sets the defence.
 * DamageText then does the work for each hit and passes the sum to WorldBossManager or
 * BossManager, depending on isWorldBoss.
 */
#include "dungeons/WorldBoss.h"

#include "battle/CombatTextManager.h"
#include "battle/Monster.h"
#include "core/GameData.h"
#include "core/ShakeTool.h"
#include "data/DataController.h"
#include "dungeons/BossManager.h"
#include "dungeons/KeyDungeons.h"
#include "dungeons/WorldBossManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <string>
#include <vector>

namespace {
// How far the numbers spread: wider on the world boss.
constexpr float kSanctuaryScatter = 0.6f, kWorldBossScatter = 1.0f;
}  // namespace

void WorldBoss::Start() {
    const engine::Vector3 at = transform().position();
    OriginPos = {at.x, at.y};
    // The position above is needed on both maps, but the world boss takes its stage index in
    // DamageText, so it skips the lookup.
    if (isWorldBoss) return;
    // The defence is the progress row's, not the row the fight plays (they differ on fast start).
    const int progress = DataController::playerData().worldBossIndex;
    if (const WorldBossInfoObj* row = KeyDungeons::RowOf(GameData::tables().worldBossInfo, progress))
        abilityIndex = row->abilityIndex;
    else
        engine::Debug::LogWarning("WorldBoss: no sanctuary row " + std::to_string(progress));
}

void WorldBoss::DamageText(float damagePer, int damageCount, float time, bool isNomalSkill, int soundNum,
                           int skillIndex) {
    WorldBossManager* worldBoss = isWorldBoss ? WorldBossManager::Instance() : nullptr;
    if (worldBoss) {
        // InfoRow holds the level inside the sheet, so the only case to exclude is -1 for an empty
        // sheet; the previous index is then kept.
        const int row = WorldBossManager::InfoRow(worldBoss->level);
        if (row >= 0) abilityIndex = GameData::tables().worldBossInfo[static_cast<std::size_t>(row)].abilityIndex;
    }
    const BigValue def = DataController::GetMonsterDef(abilityIndex);
    std::vector<BigValue> damages;
    std::vector<int> tiers;
    BigValue total(0);
    // Each sub-hit is worked out by its own SubHit call and may get its own tier. The values and
    // tiers stay in step by position, and their sum is what the fight receives.
    for (int i = 0; i < damageCount; ++i) {
        int tier = 0;
        damages.push_back(Monster::SubHit(def, damagePer, true, isNomalSkill, tier));
        tiers.push_back(tier);
        total += damages.back();
    }
    // The last strength figure grows with the sub-hits: 1 gives 0.11 and 10 give 0.2. The stored
    // position is passed along so that overlapping shakes share one reference point.
    if (ShakeTool* shake = ShakeTool::Instance())
        shake->Shake(WorldBossTransform ? WorldBossTransform : &transform(), 0.1f,
                     static_cast<float>(damageCount) * 0.01f + 0.1f, OriginPos);
    const engine::Vector3 at = DamageTransform ? DamageTransform->position() : transform().position();
    const engine::Vector3 hitAt = HitPosition ? HitPosition->position() : transform().position();
    if (CombatTextManager* text = CombatTextManager::Instance())
        text->DamageText(at, hitAt, damages, time, tiers, soundNum, skillIndex,
                         isWorldBoss ? kWorldBossScatter : kSanctuaryScatter, isNomalSkill);
    if (isWorldBoss) {
        if (worldBoss) worldBoss->GetDamaged(total, damageCount);
    } else if (BossManager* fight = BossManager::Instance()) {
        fight->GetDamaged(total, damageCount);
    }
}
