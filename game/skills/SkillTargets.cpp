/*
 * Physics queries collect bosses and monsters by layer, and Gather merges them into one target
 * list with the bosses at the front. A query's result goes straight into Gather, which takes it by
 * value and so may reorder its own copy. IsBoss and IsAlive later judge a single collider by the
 * layer its object is on at that moment.
 */
#include "skills/SkillTargets.h"

#include "core/GameController.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

SkillTargets::Found SkillTargets::InBox(engine::Vector2 centre, engine::Vector2 size, float angle) {
    return {engine::Physics2D::OverlapBoxAll(centre, size, angle, engine::LayerBit(kBossLayer)),
            engine::Physics2D::OverlapBoxAll(centre, size, angle, engine::LayerBit(kMonsterLayer))};
}

SkillTargets::Found SkillTargets::InCircle(engine::Vector2 centre, float radius) {
    return {engine::Physics2D::OverlapCircleAll(centre, radius, engine::LayerBit(kBossLayer)),
            engine::Physics2D::OverlapCircleAll(centre, radius, engine::LayerBit(kMonsterLayer))};
}

std::vector<engine::Collider2D*> SkillTargets::Gather(Found found, int limit, Room room) {
    std::vector<engine::Collider2D*> out = std::move(found.bosses);
    if (limit == kNoLimit) {
        out.insert(out.end(), found.monsters.begin(), found.monsters.end());
        return out;
    }
    GameController::Shuffle(found.monsters);
    int k = limit;
    // With a limit of 5 and two bosses, OneFewer leaves 4 monsters and LessBosses leaves 3; with
    // no boss the full 5 stay.
    if (!out.empty()) k = room == Room::OneFewer ? limit - 1 : limit - static_cast<int>(out.size());
    for (engine::Collider2D* m : GameController::GetObjectCount(found.monsters, std::max(0, k))) out.push_back(m);
    return out;
}

bool SkillTargets::IsBoss(const engine::Collider2D& c) { return c.gameObject().layer == kBossLayer; }

bool SkillTargets::IsAlive(const engine::Collider2D& c) {
    const int layer = c.gameObject().layer;
    return layer == kMonsterLayer || layer == kBossLayer;
}
