/*
 * Puts a pooled monster at a spawn point when the point's dungeon event fires. A Member row
 * describes the point: which event it answers, how its template name is formed and whether the
 * monster is prepared as a boss. SetMonster spawns the object, looks for ground, places it and
 * then hands over to Monster. The row must be in place before the component is enabled and stay
 * the same until it is disabled, since OnEnable and OnDisable both choose the event from it.
 */
#include "dungeons/DungeonMonsterSpawn.h"

#include "battle/CameraManager.h"
#include "battle/Monster.h"
#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/PhysicsWorld2D.h"

const std::vector<DungeonMonsterSpawn::Member>& DungeonMonsterSpawn::Members() {
    // Each row holds the spawn's name, the template name or its stem, how that name is completed,
    // and whether the boss event triggers it. The list is built once and never changes, so the
    // pointers Named returns stay valid.
    static const std::vector<Member> members{
        {"AuraMonsterSpawn", "aura_mon", Template::Fixed, false},
        {"GoldMonsterSpawn", "gold_mon", Template::Fixed, false},
        {"HextechMonsterSpawn", "hexTowerMon", Template::Fixed, false},
        {"Tower2MonsterSpawn", "hexTowerMon", Template::Fixed, false},
        {"TowerMonsterSpawn", "t", Template::Tower, false},
        {"MonsterSpawn_D1", "m33", Template::Fixed, false},
        {"MonsterSpawn_D2", "m34", Template::Fixed, true},
        {"MonsterSpawn_D5", "skillMon", Template::Fixed, false},
        {"SummonSpawn", "summon", Template::Summon, false},
        {"GuildMonsterSpawn", "GuildMonster", Template::Guild, false},
        {"MonsterSpawn_D4", "m31", Template::Fixed, false},
    };
    return members;
}

const DungeonMonsterSpawn::Member* DungeonMonsterSpawn::Named(const std::string& spawn) {
    for (const Member& m : Members())
        if (spawn == m.spawn) return &m;
    return nullptr;
}

void DungeonMonsterSpawn::OnEnable() {
    if (member.bossEvent)
        EventManager::InitDungeonBossMonsterEvent.Add(this, &DungeonMonsterSpawn::SetMonster);
    else
        EventManager::InitDungeonMonsterEvent.Add(this, &DungeonMonsterSpawn::SetMonster);
}

void DungeonMonsterSpawn::OnDisable() {
    if (member.bossEvent)
        EventManager::InitDungeonBossMonsterEvent.Remove(this, &DungeonMonsterSpawn::SetMonster);
    else
        EventManager::InitDungeonMonsterEvent.Remove(this, &DungeonMonsterSpawn::SetMonster);
}

std::string DungeonMonsterSpawn::TemplateName() const {
    const PlayerData& pd = DataController::playerData();
    switch (member.kind) {
        case Template::Fixed: return member.name;
        // Cycles through t1 to t30: index 0 gives t1, 29 gives t30 and 30 gives t1 again. Adding
        // 30 before the second remainder keeps a negative index in range, so -1 gives t30.
        case Template::Tower: return member.name + std::to_string(((pd.infinityTowerIndex % 30) + 30) % 30 + 1);
        case Template::Summon: return member.name + std::to_string(pd.summonSkillIndex);
        case Template::Guild: return std::string(member.name) + (isBoss ? "2" : "1");
    }
    return member.name;
}

void DungeonMonsterSpawn::SetMonster() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // Both fields are overwritten on each event, so a failed spawn leaves them null instead of
    // pointing at the previous monster.
    MonsterObject = pools ? pools->Spawn(TemplateName(), &gameObject()) : nullptr;
    monster = MonsterObject ? MonsterObject->GetComponentInChildren<Monster>() : nullptr;
    if (!MonsterObject || !monster) return;
    const engine::Vector3 at = transform().position();
    if (member.kind == Template::Guild && monster->skeletonAnimation) {
        engine::Transform& look = monster->skeletonAnimation->transform();
        // Guild points left of their parent's origin keep scale 1 and the others are mirrored, so
        // the two sides face opposite ways.
        look.localScale.x = transform().localPosition.x < 0 ? 1.0f : -1.0f;
    }
    // No ground below: the monster stays where the pool put it, unprepared.
    if (!engine::Physics2D::OverlapBox({at.x, at.y}, {0.01f, 0.01f}, 0, engine::LayerBit(15))) return;
    const bool guildBoss = member.kind == Template::Guild && isBoss;
    // The two ranges do not overlap: from points of equal z, a guild boss always ends up at a
    // lower z than an ordinary monster.
    const float r = guildBoss ? engine::Random::Range(-0.3f, -0.2f) : engine::Random::Range(-0.1f, 0.1f);
    SpawnPosition = {at.x, at.y, at.z + r};
    MonsterObject->transform().SetPosition(SpawnPosition);
    monster->SetMonsterInfo(member.bossEvent || guildBoss);
    if (member.bossEvent)
        if (CameraManager* camera = CameraManager::Instance()) {
            // Only members on the boss event take the camera, for 1.2 s; a guild boss is prepared
            // as a boss but leaves the camera alone.
            camera->SetCameraTarget(&MonsterObject->transform());
            camera->DelayResetCameraToCharacter(1.2f);
            camera->InitBossCameraShake(1.2f);
        }
}
