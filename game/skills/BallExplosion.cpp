/*
 * Finds every target in a circle around the blast and hands each one to SkillController with a
 * factor fitted to that target. StartAttack gathers and stores the list, and ef reads it, so ef
 * called alone strikes whatever the last gathering left.
 */
#include "skills/BallExplosion.h"

#include "core/GameController.h"
#include "skills/SkillController.h"
#include "skills/SkillDamage.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

#include <array>

namespace {
constexpr std::array<int, 4> kHits{6, 8, 8, 10};
constexpr std::array<float, 4> kDelays{0.08f, 0.07f, 0.07f, 0.06f};
// Clamps any level into the tables' range: -1 reads entry 0 and 7 reads entry 3.
std::size_t Level(int t) { return static_cast<std::size_t>(t < 0 ? 0 : t > 3 ? 3 : t); }
}  // namespace

int BallExplosion::HitCount(int t) { return kHits[Level(t)]; }
float BallExplosion::DelayTextTime(int t) { return kDelays[Level(t)]; }

// The map is tested first, so the two reductions never multiply. A base of 2.0 gives 1.7 for
// everything on the RealWorldBoss map; elsewhere it gives 1.5 for a boss and 2.0 for others.
float BallExplosion::TargetFactor(float base, const engine::Collider2D& target) {
    const GameController* game = GameController::Instance();
    if (game && game->nowMap == EnumManager::Maps::RealWorldBoss) return base * 0.85f;
    return SkillTargets::IsBoss(target) ? base * 0.75f : base;
}

void BallExplosion::StartAttack() {
    const engine::Vector3 at = transform().position();
    if (AttackPosition) AttackPosition->SetPosition(at);
    const engine::Vector2 centre = AttackPosition ? AttackPosition->position().xy() : at.xy();
    const auto found = SkillTargets::Gather(SkillTargets::InCircle(centre, radius));
    monsters.assign(found.begin(), found.end());
    ef();
}

void BallExplosion::ef() {
    SkillController* skills = SkillController::Instance();
    if (monsters.empty() || !skills) return;
    const float base = SkillDamage::Per(kSkill);
    const int t = SkillDamage::TranscendLevel(kSkill);
    for (const auto& target : monsters) {
        engine::Collider2D* c = target.get();
        // A stored Ref can read as null, and TargetFactor needs a real collider.
        if (!c) continue;
        skills->SetDamage(c, TargetFactor(base, *c), HitCount(t), DelayTextTime(t), false, SkillDamage::HitSound(kSkill),
                          SkillDamage::HitIndex(kSkill));
    }
}
