#pragma once
// The promotion trial. This much serves the stage battle: the trial boss as a damage target and
// the flag that the fight has ended.

#include "core/Singleton.h"
#include "data/BigValue.h"

class PromotionManager : public Singleton<PromotionManager> {
public:
    // Lowers the trial boss's hit points; at 0 or below the fight ends.
    void GetDamaged(BigValue damage);

    bool isGameEnd = false;
    BigValue maxHp, curHp;
};
