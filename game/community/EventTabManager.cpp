/*
 * Shows one event page at a time and colours its tab to match.
 */
#include "community/EventTabManager.h"

#include "engine/GameObject.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"

void EventTabItem::SetTabInfo(bool isSelect) {
    if (TabImage)
        TabImage->color = engine::ColorUtility::ParseHtmlString(isSelect ? "#6957CA" : "#392E73").value_or(engine::Color::white());
}

void EventTabManager::Start() { SelectTab(0); }

void EventTabManager::SelectTab(int index) {
    // Null entries are skipped, and an index outside the lists deselects every tab and hides every
    // page.
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i]) Tabs[i]->SetTabInfo(static_cast<int>(i) == index);
    for (std::size_t i = 0; i < EventPanels.size(); ++i)
        if (EventPanels[i]) EventPanels[i]->SetActive(static_cast<int>(i) == index);
}
