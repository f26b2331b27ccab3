/*
 * Switches a summon type tab between its normal, selected and locked looks.
 */
#include "startup/GatchaTab.h"

#include "equipment/EquipManager.h"
#include "startup/Tab.h"

void GatchaTab::CheckLock() {
    if (EquipManager::CriLockMessage(index)) {
        Tab::Show(Nomal, false);
        Tab::Show(Select, false);
        Tab::Show(Lock, true);
    } else {
        Tab::Show(Lock, false);
    }
}

void GatchaTab::OnClickTab(int selectIndex) {
    Tab::Show(Select, selectIndex == index);
    Tab::Show(Nomal, selectIndex != index);
    // Has to come last, as a lock hides the look just chosen.
    CheckLock();
}
