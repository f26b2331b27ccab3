/*
 * Moves the orb on every physics step and, at its first contact with a living enemy, deals the
 * damage and bursts. Contacts with anything else are ignored and the orb flies on.
 */
#include "skills/CurveProjectle.h"

#include "skills/SkillController.h"
#include "skills/SkillDamage.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <array>

namespace {
constexpr std::array<int, 4> kHits{4, 6, 6, 8};
constexpr std::array<float, 4> kDelays{0.08f, 0.07f, 0.07f, 0.06f};
}  // namespace

int CurveProjectle::HitCount(int t) { return kHits[static_cast<std::size_t>(t < 0 ? 0 : t > 3 ? 3 : t)]; }
float CurveProjectle::DelayTextTime(int t) { return kDelays[static_cast<std::size_t>(t < 0 ? 0 : t > 3 ? 3 : t)]; }

void CurveProjectle::FixedUpdate() { Fly(kBurst); }

void CurveProjectle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hit || !IsEnemy(other) || !SkillTargets::IsAlive(other)) return;
    // Latched before the damage, so touching a second enemy cannot strike again.
    hit = true;
    float factor = SkillDamage::Per(kSkill);
    // A factor of 2.0 becomes 0.6 on a boss; the number of hits stays the same.
    if (SkillTargets::IsBoss(other)) factor *= 0.3f;
    const int t = SkillDamage::TranscendLevel(kSkill);
    if (SkillController* skills = SkillController::Instance())
        skills->SetDamage(&other, factor, HitCount(t), DelayTextTime(t), false, SkillDamage::HitSound(kSkill),
                          SkillDamage::HitIndex(kSkill));
    Burst(kBurst);
}
