#pragma once
// What both skill launchers do with one volley: find bosses and monsters in their 25 x 20 box,
// decide who each launch aims at, and launch one pooled projectile at a target.
//
// With a boss every launch goes to a boss: the launch made while c remain aims at element
// c mod (number of bosses) of the shuffled bosses. Without, the volley shrinks to the monsters
// kept (the first maxCount shuffled ones) and the launch made while c remain aims at element c - 1.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class ProjectileVolley {
public:
    static constexpr float kBoxWidth = 25, kBoxHeight = 20;

    using Colliders = std::vector<engine::Ref<engine::Collider2D>>;
    struct Plan {
        Colliders bossMonsters, monsters, hitMonsters;
        Colliders launches;   // the target of each launch, in order
        float delayTime = 0;  // 0.5 s over the requested count
    };
    // Plays the volley's start sound and aims it from `centre`.
    static Plan Aim(engine::Vector2 centre, int maxCount);

    // The launches of a plan from the master's position, delayTime apart, the first at once; ends
    // the frame after the last wait. Awaited by the launcher's own routine.
    static engine::Routine Fire(engine::GameObject& master, std::string templateName, Colliders launches,
                                float delayTime);
    // Spawns `templateName` at `from`, aims it at `target` and shows it.
    static void Launch(const std::string& templateName, engine::GameObject& master, engine::Vector3 from,
                       engine::Collider2D& target);
};
