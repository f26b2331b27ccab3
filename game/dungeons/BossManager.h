#pragma once
// The dragon sanctuary's fight, on its map's root: one dragon of three times the boss hit points
// of the entry row in stacked bars, a breath on the character every 2 s, 30 s on the clock. The
// dragon's body (WorldBoss) hands in each hit; the hit points reaching 0 win after a slow-motion
// finish, the clock or the character's death lose. The result panel takes the outcome once.
//
// Sections: set-up · breath · clock · damage and tint · results

#include "core/Singleton.h"
#include "dungeons/StackedHpBar.h"

#include "engine/Routine.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Image;
class SkeletonAnimation;
class Slider;
class Text;
class Transform;
}  // namespace engine

class BossManager : public Singleton<BossManager>, public StackedHpBar {
public:
    static constexpr float kTimeLimit = 30;   // the row's clearTime is not read

    void SetWorlBossInfo();
    void SetTime();
    void StartAttack();
    void SetAttack();
    void Attack();
    void GetDamaged(BigValue damage, int damageCount);
    void HitAni(int hitCount);
    void ResetHitColor();
    void Clear();
    void CharacterDie();
    void Fail();
    // The map's leave button: back to the normal stage.
    void MoveStageScene();

    float time = 0;               // seconds left, single precision as the clock counts
    BigValue hitDamage;
    bool isDead = false;
    int abilityIndex = 0;         // the entry row's stage index: hit points and breath
    int hpCount = 1;

    engine::SkeletonAnimation* BossSkeleton = nullptr;
    engine::SkeletonAnimation* BossSkillSkeleton = nullptr;   // the breath effect
    std::vector<engine::GameObject*> BossObjects;             // what makes the dragon a target
    engine::Text* TimeText = nullptr;
    engine::Slider* TimeSlider = nullptr;
    engine::Text* HitDamage = nullptr;
    engine::Transform* DieEffectTransform = nullptr;
    engine::AudioSource* Audio = nullptr;                     // the breath sound
    engine::Image* BlackBackground = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { Refresh(); }

private:
    void ReadRow();
    void SetBossLayer(int layer);
    void ShowBreath(bool shown);
    engine::Routine HitCor(int hitCount);

    engine::RoutineId tint_ = 0;
    bool tinting_ = false;
};
