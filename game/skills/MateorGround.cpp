/*
 * Answers whether there is ground at a point while avoiding a physics query on each step when no
 * one needs it. FixedUpdate tests eagerly after a recent read or while a meteor skill is listed or
 * queued; otherwise it only records the position, and IsGround runs the test on demand.
 */
#include "skills/MateorGround.h"

#include "skills/SkillController.h"
#include "skills/SkillTargets.h"

#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace {

// Steps a point keeps testing after a read: a running meteor routine reads every 0.1 s.
constexpr int kReadWindow = 50;

bool MeteorMayBeCast() {
    const SkillController* skills = SkillController::Instance();
    // Without a controller the lists cannot be checked, so testing goes on.
    if (!skills) return true;
    const auto meteor = [](const SkillController::SkillInfoPtr& e) {
        return e && SkillController::CastOf(e->skillIndex) == &SkillController::DimensionMateor;
    };
    for (const auto& e : skills->SkillInfos)
        if (meteor(e)) return true;
    for (const auto& e : skills->SkillQueue)
        if (meteor(e)) return true;
    return false;
}

}  // namespace

bool MateorGround::Test(engine::Vector2 at) const {
    return engine::Physics2D::OverlapBox(at, {0.01f, 0.01f}, 0, engine::LayerBit(SkillTargets::kGroundLayer)) != nullptr;
}

bool MateorGround::IsGround() {
    // Each read reopens the window, so the next 50 steps test eagerly again.
    stepsSinceRead_ = 0;
    if (stale_) {
        // Uses the position recorded by the last step, not the current one, so a late test looks
        // where an eager one would have.
        isGround_ = Test(placedAt_);
        stale_ = false;
    }
    return isGround_;
}

void MateorGround::FixedUpdate() {
    const engine::Vector2 at = transform().position().xy();
    if (stepsSinceRead_ < kReadWindow || MeteorMayBeCast()) {
        isGround_ = Test(at);
        stale_ = false;
    } else {
        placedAt_ = at;
        stale_ = true;
    }
    // Stops counting at the window, so the counter cannot overflow.
    if (stepsSinceRead_ < kReadWindow) ++stepsSinceRead_;
}
