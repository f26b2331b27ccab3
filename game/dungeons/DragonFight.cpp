/*
 * Drives what a dragon fight shows and counts: the dragon's animation track, the breath effect and
 * its sound, the target layers, the clock step and the hit tint. The derived fight sets time and
 * acts when TickClock returns true. The tint runs as a coroutine, and tinting_ tells whether tint_
 * still names a running one.
 */
#include "dungeons/DragonFight.h"

#include "dungeons/DungeonRun.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

void DragonFight::HitAni(int hitCount) {
    // Stops an earlier flash first; otherwise two coroutines would write the colour in the same
    // frames.
    ResetHitColor();
    tinting_ = true;
    tint_ = StartCoroutine(HitCor(hitCount));
}

void DragonFight::ResetHitColor() {
    if (tinting_) StopCoroutine(tint_);
    tinting_ = false;
    if (BossSkeleton) BossSkeleton->skeleton().color = engine::Color::white();
}

engine::Routine DragonFight::HitCor(int hitCount) {
    const float duration = static_cast<float>(hitCount) * 0.01f + 0.5f;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Ten hits give a duration of 0.6 s; at 0.3 s t is 0.5, so green and blue stand at 0.69.
        // The clamp keeps a long last frame from going past white.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float g = t * 0.62f + 0.38f;
        if (BossSkeleton) BossSkeleton->skeleton().color = engine::Color{1, g, g, 1};
        co_await engine::NextFrame();
    }
    if (BossSkeleton) BossSkeleton->skeleton().color = engine::Color::white();
    tinting_ = false;
}

bool DragonFight::TickClock() {
    if (isDead) return false;
    if (time > 0) {
        DungeonRun::StepClock(time, TimeText, TimeSlider);
        return false;
    }
    // Latching here makes true come back once; later ticks leave at the first test.
    isDead = true;
    return true;
}

void DragonFight::Play(const char* state, bool loop) {
    if (BossSkeleton) BossSkeleton->state().SetAnimation(0, state, loop);
}

void DragonFight::SetBossLayer(int layer) {
    for (engine::GameObject* o : BossObjects)
        if (o) o->layer = layer;
}

void DragonFight::ShowBreath(bool shown) {
    if (BossSkillSkeleton) BossSkillSkeleton->gameObject().SetActive(shown);
}

void DragonFight::StartBreath(const char* attack, const char* idle) {
    Play(attack, false);
    if (BossSkillSkeleton) BossSkillSkeleton->state().SetAnimation(0, "animation", false);
    if (BossSkeleton) BossSkeleton->state().AddAnimation(0, idle, true, 0);
}

void DragonFight::PlayBreathSound() {
    if (Audio) Audio->Play();
}
