#pragma once
// The dragon sanctuary's fight, on its map's root: one dragon of three times the boss hit points
// of the entry row in stacked bars, a breath on the character every 2 s, 30 s on the clock. The
// dragon's body (WorldBoss) hands in each hit; the hit points reaching 0 win after a slow-motion
// finish, the clock or the character's death lose. The result panel takes the outcome once.
//
// Sections: set-up · breath · clock · damage and tint · results

#include "core/Singleton.h"
#include "dungeons/DragonFight.h"
#include "dungeons/StackedHpBar.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class BossManager : public Singleton<BossManager, DragonFight>, public StackedHpBar {
public:
    static constexpr float kTimeLimit = 30;   // the row's clearTime is not read

    void SetWorlBossInfo();
    void SetTime();
    void StartAttack();
    void SetAttack();
    void Attack();
    void GetDamaged(BigValue damage, int damageCount);
    void Clear();
    void CharacterDie();
    void Fail();
    // The map's leave button: back to the normal stage.
    void MoveStageScene();

    int abilityIndex = 0;         // the entry row's stage index: hit points and breath
    int hpCount = 1;

    engine::Transform* DieEffectTransform = nullptr;
    engine::Image* BlackBackground = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { Refresh(); }

private:
    void ReadRow();
};
