/*
 * Pressing a tab passes its index to the tabs and then to the panels; a tab stores it before
 * redrawing, null entries are skipped, and an index past the last panel hides them all.
 */
#include "companions/CollectionTabs.h"

#include "companions/AuraManager.h"

#include "engine/GameObject.h"

void CollectionTab::SetTabInfo(int selectIndex) {
    selectedIndex = selectIndex;
    OnClickTab(selectIndex);
}

void CollectionTabManager::OnClickTab(int index) {
    for (CollectionTab* tab : Tabs)
        if (tab) tab->SetTabInfo(index);
    for (std::size_t j = 0; j < Panels.size(); ++j)
        if (Panels[j]) Panels[j]->SetActive(static_cast<int>(j) == index);
}

void AuraTabManager::OnClickTab(int index) {
    if (auto* aura = AuraManager::Instance()) aura->upTabIndex = index;
    if (AuraImage) AuraImage->SetActive(index == 0);
    CollectionTabManager::OnClickTab(index);
}
