#include "dungeons/DungeonMainTab.h"

#include "startup/NavManager.h"

void DungeonMainTab::OnClickTab(int index) {
    if (auto* nav = NavManager::Instance()) nav->DungeonTab(index);
}
