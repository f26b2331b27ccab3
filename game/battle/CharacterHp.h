#pragma once
// The player character's hit points: contact damage from monsters and bosses (at most once per
// second), the boss breath, regeneration every 3 s, the bar, the hit flash and the character's
// damage numbers, and the death flow: on the normal stage the defeat panel and the fall-back
// one stage, elsewhere the event CharacterDie for the dungeon's own logic.

#include "core/Singleton.h"
#include "data/BigValue.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

class CharacterHp : public Singleton<CharacterHp> {
public:
    void Hit();
    void DragonBreath(int abilityIndex);
    void ResetHp();
    void SetMaxHp();
    void HealRoof();
    void Die();
    void ResetCharacterState();
    void ResetHitTime() { isHit = false; }
    void DelayPanel();
    void DelayResetMap();

    // The monster formula index of a contact hit on the current map kind, and whether the tower
    // row asks for 1.5 x penetration. False: no contact damage on this map.
    static bool AbilityIndex(int& index, bool& towerPenet);
    // The damage of a hit at ability index d (the ratio of penetration to defence capped at 10,
    // never below 1); `alert` tells whether the defence alert shows.
    static BigValue ContactDamage(int d, bool towerPenet, bool& alert);

    BigValue hp, nowHp;
    bool isHit = false;
    bool invincibility = false;
    engine::Slider* HpSlider = nullptr;
    engine::Transform* DamageTranform = nullptr;
    engine::Animator* CharacterAni = nullptr;
    engine::Animator* DieAni = nullptr;
    engine::GameObject* HealEffect = nullptr;
    engine::GameObject* SkeletonObject = nullptr;   // hidden while dead
    int heals = 0;                                  // regeneration ticks that healed (the effect plays)

    void OnEnable() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void Damage(const BigValue& damage);
    void Dead(bool raiseEvent, bool fallBack, bool stopRepeat);
    void ShowBar();
};
