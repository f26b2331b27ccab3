#pragma once
// Small steps every skill effect takes: turning to a facing, playing its own skeleton once, and
// relaying one strike of skill i to a list of targets.

#include "engine/Math.h"
#include "engine/Object.h"

#include <string_view>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class SkillEffect {
public:
    using Colliders = std::vector<engine::Ref<engine::Collider2D>>;

    static void Face(engine::Transform& t, bool isRight);
    static void PlayOnce(engine::SkeletonAnimation* animation, std::string_view name);
    static void SkillSound(int index, float volume = 0.5f);
    // SetDamage(target, factor, hits, delay, false, skill i's hit sound, 100 + i) for each target.
    static void Strike(int skill, const Colliders& targets, float factor, int hits, float delayTextTime);
    // The centre of a box Attack_Y high standing HitPosition_Y above `at`.
    static engine::Vector3 RaisedBox(engine::Vector3 at, float attackY, float hitPositionY);
    static Colliders Refs(const std::vector<engine::Collider2D*>& list) { return {list.begin(), list.end()}; }
    // Everything in the box (rotated by `angle` degrees), bosses first.
    static Colliders AllInBox(engine::Vector2 centre, engine::Vector2 size, float angle = 0);
    // A pooled object shown at `at`, its skeleton played once at "animation" (null without a pool).
    static engine::GameObject* SpawnAt(const char* templateName, engine::Vector3 at);
};
