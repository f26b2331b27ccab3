#pragma once
// The soul rules of the battle scene. This much serves the battle: the soul experience of a kill and its credit.

#include "core/Singleton.h"
#include "data/BigValue.h"

// Built so far: a kill's soul experience and its credit; the soul screen is not built.
class SoulManager : public Singleton<SoulManager> {
public:
    // (stageIndex / 10 + 50)^3 / 2500, the first division on integers; no side effect.
    static BigValue GetStageExp(int stageIndex);
    // Adds one kill's soul experience at that stage to the record (x hotTime in hot time).
    static void GetExp(int stageIndex);
};
