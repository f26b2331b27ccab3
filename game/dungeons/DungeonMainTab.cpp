/*
 * Passes a tab press on to NavManager; without one it does nothing.
 */
#include "dungeons/DungeonMainTab.h"

#include "startup/NavManager.h"

void DungeonMainTab::Tab(int index) {
    if (auto* nav = NavManager::Instance()) nav->DungeonTab(index);
}
