#pragma once
// The skill controller of the battle scene. This much serves the stage: the relay of every hit
// to the monster it struck, the teleport readiness shared with the path mover, and the resumption
// of the skill cycle after a stage set-up.

#include "core/Singleton.h"

namespace engine {
class Collider2D;
}

class SkillController : public Singleton<SkillController> {
public:
    // The damage relay of basic hits and skills: a struck collider carrying a Monster gets
    // Monster::MonsterHit with the character's x as the attacker's position.
    void SetDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime, bool isNomalSkill,
                   int soundNum, int skillIndex);
    // The same for a summon standing at position_x.
    void SetSummonDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime,
                         bool isNomalSkill, int soundNum, int skillIndex, float position_x);

    // Skills usable again 0.5 s after the last call.
    void DelaySkillActivate();
    void ActivateSkillUseable();
    void CancelSkill();
    void SetTeleportCool() { isReadyTeleport = true; }

    bool isReadyTeleport = true;
    bool useableSkill = false;
};
