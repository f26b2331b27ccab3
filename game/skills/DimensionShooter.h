#pragma once
// The missile launcher of skill 13, one in the battle scene, riding with the character: each volley
// sends missiles at the bosses and monsters of its 25 x 20 box (ProjectileVolley).
// A volley lives on the launcher, so a skill cancel does not stop one under way.

#include "core/Singleton.h"

#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class DimensionShooter : public Singleton<DimensionShooter> {
public:
    void Shot(int maxCount);

    float delayTime = 0;                           // seconds between launches of the last volley
    std::vector<engine::Ref<engine::Collider2D>> monsters, bossMonsters, hitMonsters;

private:
    engine::Routine CreateMissile(int maxCount);
};
