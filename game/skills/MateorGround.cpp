#include "skills/MateorGround.h"

#include "skills/SkillTargets.h"

#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld2D.h"

void MateorGround::FixedUpdate() {
    isGround = engine::Physics2D::OverlapBox(transform().position().xy(), {0.01f, 0.01f}, 0,
                                             engine::LayerBit(SkillTargets::kGroundLayer)) != nullptr;
}
