#include "community/GuildManager.h"

#include "startup/Tab.h"

void GuildManager::OnClickTab(int index) {
    tabIndex = index;
    for (Tab* tab : TabButtons)
        if (tab) tab->SetTabInfo(index);
    for (std::size_t i = 0; i < Panels.size(); ++i) Tab::Show(Panels[i], static_cast<int>(i) == index);
}
