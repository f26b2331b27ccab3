#pragma once
// The dragon's body in the sanctuary and on the world-boss map: it turns every landed skill,
// summon or basic hit into damage against the dragon's defence, shakes, shows the numbers and
// hands the total to the fight. The sanctuary's defence is that of the player's progress row; the
// world boss's follows the fight's level at every hit.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}

class WorldBoss : public engine::Component {
public:
    // One landed hit of `damageCount` sub-hits, their numbers `time` apart.
    void DamageText(float damagePer, int damageCount, float time, bool isNomalSkill, int soundNum, int skillIndex);

    bool isWorldBoss = false;              // the world-boss map, else the sanctuary
    int abilityIndex = 0;                  // the stage index whose monster defence the body has
    engine::Transform* DamageTransform = nullptr;
    engine::Transform* HitPosition = nullptr;
    engine::Transform* WorldBossTransform = nullptr;   // the part that shakes
    engine::Vector2 OriginPos;

    void Start() override;
};
