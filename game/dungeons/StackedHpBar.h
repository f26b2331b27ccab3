#pragma once
// The stacked hit-point bar of the two boss fights (the dragon sanctuary and the promotion
// trial): the hit points split into `hpCount` bars of `singleHp`, the current bar over the next
// one, a trailing bar that sinks after a hit, and the count of bars left. The fights own the hit
// points and call `TakeDamage`; `Refresh` runs every physics step.

#include "data/BigValue.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

class StackedHpBar {
public:
    static constexpr double epsilon = 1e-5;   // a bar boundary within this of a whole number

    // Full bars of `total` hit points split into `count` (at least 1).
    void SetHp(BigValue total, int count);
    // Lowers the hit points; a new whole bar refills the trailing bar.
    void TakeDamage(BigValue damage);

    void Refresh();
    float GetHpRationInSingleBar(BigValue targetHp) const;
    const std::string& GetColorByLayer(BigValue targetHp) const;
    void SetHpCount(BigValue targetHp);
    float FollowGage();
    // dividend − q × divisor with q the truncated quotient in single precision; 0 and an error
    // logged for a zero divisor.
    static BigValue GetRemainder(BigValue dividend, BigValue divisor);

    BigValue maxHp, curHp, singleHp;
    int lastHpIndex = 0;
    float nowHpRatio = 1, followHpRatio = 1;

    engine::Image* curHpBar = nullptr;
    engine::Image* nextHpBar = nullptr;
    engine::Image* followHpBar = nullptr;
    engine::Text* HpCountText = nullptr;
    std::string DefaultColor;
    std::vector<std::string> HpColors;

private:
    // x = hp ÷ singleHp and whether it lies on a bar boundary.
    double Bars(BigValue targetHp, bool& boundary) const;
};
