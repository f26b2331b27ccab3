#pragma once
// The promotion trial. This much serves the stage battle: the trial boss as a damage target and
// the flag that the fight has ended.

#include "core/Singleton.h"
#include "data/BigValue.h"

// Built so far: the trial boss's hit points and the end flag; the trial fight and its lobby are not built.
class PromotionManager : public Singleton<PromotionManager> {
public:
    // Lowers the trial boss's hit points; at 0 or below the fight ends.
    void GetDamaged(BigValue damage);

    bool isGameEnd = false;
    BigValue maxHp, curHp;
};
