#pragma once
// What the two dragon fights share (the dragon sanctuary's BossManager and the world boss's
// WorldBossManager): the dragon and its breath effect, the objects that make it a target, the
// clock's label and bar, the damage label, the breath sound, and the red flash of a hit.

#include "data/BigValue.h"

#include "engine/Component.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class SkeletonAnimation;
class Slider;
class Text;
}  // namespace engine

class DragonFight : public engine::Component {
public:
    static constexpr int kBossLayer = 13, kDeadLayer = 7;

    // The dragon flashes to (1, 0.38, 0.38) and fades back to white over hitCount x 0.01 + 0.5 s
    // of game time.
    void HitAni(int hitCount);
    void ResetHitColor();

    float time = 0;               // seconds left, single precision as the clock counts
    BigValue hitDamage;
    bool isDead = false;

    engine::SkeletonAnimation* BossSkeleton = nullptr;
    engine::SkeletonAnimation* BossSkillSkeleton = nullptr;   // the breath effect
    std::vector<engine::GameObject*> BossObjects;             // what makes the dragon a target
    engine::Text* TimeText = nullptr;
    engine::Slider* TimeSlider = nullptr;
    engine::Text* HitDamage = nullptr;
    engine::AudioSource* Audio = nullptr;                     // the breath sound

protected:
    // One 0.1 s tick of the clock, tested before the step; true on the tick that ends the fight.
    bool TickClock();
    void Play(const char* state, bool loop);
    void SetBossLayer(int layer);
    void ShowBreath(bool shown);
    // The breath's start: the dragon's attack with the effect, back to `idle` after it.
    void StartBreath(const char* attack, const char* idle);
    void PlayBreathSound();   // from its start, also while the last breath still sounds

private:
    engine::Routine HitCor(int hitCount);

    engine::RoutineId tint_ = 0;
    bool tinting_ = false;
};
