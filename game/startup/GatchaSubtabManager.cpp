/*
 * Remembers the chosen group and turns it into that group's last type tab on GatchaManager.
 */
#include "startup/GatchaSubtabManager.h"

#include "equipment/GatchaManager.h"

void GatchaSubtabManager::OnEnable() { OnClickTab(subtabIndex); }

void GatchaSubtabManager::OnClickTab(int index) {
    subtabIndex = index;
    GatchaManager* gatcha = GatchaManager::Instance();
    // The choice is already stored, so the next OnEnable can repeat it.
    if (!gatcha) return;
    switch (index) {
    case 0: gatcha->OnClickTab(gatcha->lastShowTabIndex1); break;
    case 1: gatcha->OnClickTab(gatcha->lastShowTabIndex2); break;
    case 2: gatcha->OnClickTab(gatcha->lastShowTabIndex3); break;
    default: break;
    }
}
