/*
 * A click on a locked tab only toasts its message. A click on an open one gives its position to
 * the tabs, which redraw themselves, and shows the page at that position.
 */
#include "startup/TabManager.h"

#include "startup/Tab.h"

#include "engine/GameObject.h"

void TabManager::OnClickTab(int index) {
    if (index < 0 || index >= static_cast<int>(Tabs.size()) || !Tabs[static_cast<std::size_t>(index)]) return;
    Tab& tab = *Tabs[static_cast<std::size_t>(index)];
    if (tab.isLock) {
        tab.LockMessage();
        return;
    }
    for (Tab* t : Tabs)
        if (t) t->SetTabInfo(index);
    for (std::size_t i = 0; i < Panels.size(); ++i)
        Tab::Show(Panels[i], static_cast<int>(i) == index);
}
