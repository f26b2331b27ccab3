#include "growth/SoulManager.h"

#include <algorithm>

BigValue SoulManager::GetStageExp(int stageIndex) {
    // A cube in double: exact for every int stage (below 2^53), and no 32-bit overflow.
    double base = static_cast<double>(std::max(stageIndex, 0) / 10 + 50);
    return BigValue(base * base * base) / BigValue(2500.0);
}
