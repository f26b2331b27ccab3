#pragma once
// The thunder ball of skill 8: a trigger on the skill controller's own object, carried along its
// path by the animator's states "Effect", "Effect2" and "Effect3". While one of them runs, every
// monster or boss entering the ball takes a hit, so one passed twice is struck twice.

#include "engine/Component.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

class ThunderBall : public engine::Component {
public:
    static constexpr int kSkill = 8;

    float delayTextTime = 0.1f;
    int MaxHitCount = 3;
    engine::Animator* animator = nullptr;    // the one that carries the ball

    bool Running() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void LateUpdate() override;              // the ball is seen only while it flies
};
