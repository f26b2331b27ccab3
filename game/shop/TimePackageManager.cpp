#include "shop/TimePackageManager.h"

void TimePackageManager::CheckAll() {
    ++checks;
    CheckDice();
    CheckHextechPotion();
}

// The offer tracks and their goals come with the shop's own screens.
void TimePackageManager::CheckDice() {}

void TimePackageManager::CheckHextechPotion() {}
