#pragma once
// Every monster and boss of the game's maps (the world bosses are targets of their own): its
// set-up for each map kind, wandering and recoil on its ground, the fade-in, the red hit tint,
// its removal when the stage boss is called or leaves, the damage of a hit (Monster.cpp and
// MonsterDamage.cpp), and the death with its rewards and drops.
//
// Sections: set-up and targeting · hits and damage · removal and death · template and state

#include "data/BigValue.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class Slider;
class Transform;
}  // namespace engine

class Monster : public engine::Component {
public:
    // ---- set-up and targeting ----
    void SetMonsterInfo(bool isBoss);
    void Targeting();
    void DeTarget();

    // ---- hits and damage ----
    void MonsterHit(float damagePer, int hitCount, float time, bool isNomalSkill, int soundNum, int skillIndex,
                    float position_x);
    BigValue DamageText(float damagePer, int damageCount, float time, bool isNomalSkill, int soundNum, int skillIndex);
    void Hit(float attackerX);
    void HitAni(int hitCount);
    void ResetHitColor();
    void ResetJudgment();

    // ---- removal and death ----
    void PushMonster();
    void PushBossMonster();
    void DieProcess(float duration);
    void GetItem();
    void CreateMonsterSoul();

    // Spread slots of a kill's pickups in list order: 0 straight up, odd to the left, even to the
    // right, farther as the slot grows; the pattern goes on past six pickups.
    static std::vector<int> SpreadSlots(int count);
    // The critical tier of one sub-hit for the roll c in [0, 100].
    static int CriticalTier(float c);
    // One sub-hit of the player's against defence `def`: the attack roll, the penetration
    // (capped at ten times), the factors, the critical `tier`, the floor of 10 and the
    // penetration alert. Bosses take the boss factor, others the extra factor.
    static BigValue SubHit(const BigValue& def, float damagePer, bool isBoss, bool isNomalSkill, int& tier);

    // ---- template (set when the template is built) ----
    bool isParticle = false;
    bool isFixTimeScale = false;
    bool isAttack = false;
    engine::GameObject* ObjectTransform = nullptr;    // the root that goes back to the pool
    engine::Transform* HitPosition = nullptr;
    engine::Transform* DamageTransform = nullptr;
    engine::Transform* HpTransform = nullptr;
    engine::GameObject* TargetIconObject = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;

    // ---- state ----
    bool isTarget = false;
    bool isBoss = false;
    int motion = 0;          // -1 dead, 0 idle, 1 walk left, 2 walk right, 3 recoil right, 4 recoil left
    BigValue hp, nowHp, def;
    bool isDead = false;
    engine::Vector2 OriginPos;
    bool isJudgment = false;
    int JudgmentCount = 0;
    engine::Slider* HpSlider = nullptr;
    engine::Transform* TargetTransform = nullptr;

    engine::Rigidbody2D* body() const { return body_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void SetMotion();
    void FollowTarget();
    void ResetHit();
    void Death(int hitCount, float time);
    void NomalStageKill();
    void ReturnHpBar();
    void Remove();
    void SetAlpha(float alpha);
    engine::Routine FadeIn();
    engine::Routine HitAniCor(float duration);
    engine::Routine DieCor(float duration);
    engine::Routine Fade();

    engine::Rigidbody2D* body_ = nullptr;
    engine::BoxCollider2D* box_ = nullptr;
    engine::Ref<engine::GameObject> hpBar_;
    engine::RoutineId fadeIn_ = 0, hitAni_ = 0;
    float alpha_ = 1;
};
