#include "dungeons/PromotionManager.h"

void PromotionManager::GetDamaged(BigValue damage) {
    if (isGameEnd) return;
    curHp -= damage;
    if (curHp <= BigValue(0)) isGameEnd = true;
}
