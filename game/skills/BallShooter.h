#pragma once
// The orb launcher of skill 2, one in the battle scene, riding with the character: each volley restarts
// its particle effect and sends orbs at the bosses and monsters of its 25 x 20 box (ProjectileVolley).
// A volley lives on the launcher, so a skill cancel does not stop one under way.

#include "core/Singleton.h"

#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class BallShooter : public Singleton<BallShooter> {
public:
    void Shot(int maxCount);

    engine::GameObject* DemonParticle = nullptr;   // restarted at each volley
    float delayTime = 0;                           // seconds between launches of the last volley
    std::vector<engine::Ref<engine::Collider2D>> monsters, bossMonsters, hitMonsters;

private:
    engine::Routine CreateMissile(int maxCount);
};
