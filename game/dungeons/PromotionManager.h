#pragma once
// The promotion trial, on its map's root: one boss of the circle's row, "p1" … "p30" in turn, at
// (7, 0, 0), with the boss hit points of the row in stacked bars and 30 s on the clock. The
// monster code hands in every hit on the boss; the hit points reaching 0 win after a slow-motion
// finish (the result raises the circle), the clock or the character's death lose.

#include "core/Singleton.h"
#include "dungeons/StackedHpBar.h"

#include <string>

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

struct PromotionInfoObj;

class PromotionManager : public Singleton<PromotionManager>, public StackedHpBar {
public:
    static constexpr float kTimeLimit = 30;   // the row's clearTime is not read
    // The boss of a circle: circles past 30 start again at "p1".
    static std::string TemplateName(int circle);

    void SetMonster();
    void StartAttack();
    void SetTime();
    // Lowers the trial's own counter; at 0 or below the fight is won.
    void GetDamaged(BigValue damage);
    void Clear();
    void CharacterDie();
    void Fail();

    const PromotionInfoObj* mapInfo = nullptr;
    float time = 0;               // seconds left, single precision as the clock counts
    // No fight under way: before the set-up and after the end. The monster code reads it.
    bool isGameEnd = false;

    engine::Text* TimeText = nullptr;
    engine::Slider* TimeSlider = nullptr;
    engine::Image* BlackBackground = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { Refresh(); }
};
