#pragma once
// The box-area strike of the character's basic attack, one template per summon grade
// ("NomalSkill_" + grade). It chooses its targets once when it starts, plays its grade's
// opening, and deals its damage when its animation raises a strike event; the event's name fixes
// the grade whose row the damage reads. It never returns itself: the template's pool timer does.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class RangeSkill : public engine::Component {
public:
    static std::string TemplateName(int grade) { return "NomalSkill_" + std::to_string(grade); }
    // The grade a strike event deals ("OnCollistion_0" -> 0, "ef3" -> 8, "SummonAttack13" -> 13);
    // none for any other name.
    static std::optional<int> StrikeGrade(std::string_view eventName);
    // The damage factor of one roll of a grade-k strike at summon level S (0 without its row).
    static float DamageFactor(int k, int S);
    // The hit sound of a grade-k strike (0 outside 0..13).
    static int HitSound(int k);
    // The hit effects of a grade-k strike facing isRight: at each target for grade 0, else one at
    // `at`; moved to z = -20 unless keepZ. The grades from 6 on show none.
    static void HitEffects(int k, bool isRight, const std::vector<engine::Ref<engine::Collider2D>>& targets,
                           engine::Vector3 at, bool keepZ);

    void StartAttack(bool isRight);
    void SummonAttack8();
    // One strike event by name; OnCollistion_6 plays the sound and the strike's own animation.
    void Strike(std::string_view eventName);

    // ---- template ----
    engine::Transform* AttackPosition = nullptr;
    engine::SkeletonAnimation* animation = nullptr;   // optional
    engine::Transform* EffectTransform = nullptr;
    bool isEffect = false;
    bool IsForwardSkill = false;
    float delayTextTime = 0.1f;
    float Attack_X = 1, Attack_Y = 1;
    int MaxMonsterCount = 1;
    int MaxHitCount = 1;
    float HitPosition_Y = 0;

    // ---- state ----
    engine::Vector3 position;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
    std::vector<engine::Ref<engine::Collider2D>> hitMonsters;
    engine::Vector3 rightVector3{1, 1, 1};
    engine::Vector3 leftVector3{-1, 1, 1};
    bool isRight = true;

    void OnAnimationEvent(std::string_view name) override;

private:
    void Listen();
    void Restart(std::string_view name);
    void Effects(int k);

    bool listening_ = false;
};
