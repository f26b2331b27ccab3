#include "growth/SoulManager.h"

#include "core/GameController.h"
#include "data/DataController.h"

#include <algorithm>

BigValue SoulManager::GetStageExp(int stageIndex) {
    // A cube in double: exact for every int stage (below 2^53), and no 32-bit overflow.
    double base = static_cast<double>(std::max(stageIndex, 0) / 10 + 50);
    return BigValue(base * base * base) / BigValue(2500.0);
}

void SoulManager::GetExp(int stageIndex) {
    BigValue exp = GetStageExp(stageIndex);
    GameController* game = GameController::Instance();
    if (game && game->isHotTime) exp *= BigValue(game->hotTime);
    DataController::playerData().soulExp += exp;
}
