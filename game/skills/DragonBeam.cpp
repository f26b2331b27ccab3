/*
 * Tests for ground at its own position and, where there is some, spawns a beam with a slight
 * random depth and size so that neighbouring beams differ.
 */
#include "skills/DragonBeam.h"

#include "skills/SkillEffect.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld2D.h"

void DragonBeam::GroundCheck() {
    const engine::Vector3 at = transform().position();
    if (!engine::Physics2D::OverlapBox(at.xy(), {0.01f, 0.01f}, 0, engine::LayerBit(SkillTargets::kGroundLayer))) return;
    const float z = engine::Random::Range(-0.1f, 0.1f);
    engine::GameObject* beam = SkillEffect::SpawnAt("LaserBeam", {at.x, at.y, at.z + z});
    if (!beam) return;
    const float scale = engine::Random::Range(0.7f, 0.9f);
    // Rotation and scale are both set outright, so nothing is left over from an earlier use of the
    // object.
    beam->transform().localEulerAngles = {};
    beam->transform().localScale = {scale, scale, scale};
}
