#pragma once
// The skill controller of the battle scene. This much serves the stage: the relay of every hit
// to the monster it struck, the teleports of the character with the readiness flag it shares
// with the path mover, and the resumption of the skill cycle after a stage set-up.

#include "core/Singleton.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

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

    // ---- teleports (each only while isReadyTeleport; the flag returns by SetTeleportCool) ----
    void SetTeleportCool() { isReadyTeleport = true; }
    // 1 prefers the left point, 2 the right one; the ground under the other point is the
    // fallback. Any other index does nothing.
    void NearMonsterTeleport2(int index);
    // To the ground under the point the character faces; ends the mover's current link.
    void Teleport();
    // Next to the stage boss: x = -7 facing right from the left half, else x = 7 facing left.
    void BossTeleport();

    bool isReadyTeleport = true;
    bool useableSkill = false;
    // Points ahead of and behind the character (its children), where teleports look for ground.
    engine::Transform* RightTeleportPosition = nullptr;
    engine::Transform* LeftTeleportPosition = nullptr;

private:
    void Place(float x, float y, float cool, bool sound);
};
