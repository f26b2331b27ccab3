#include "shop/ShopTabManager.h"

#include "startup/Tab.h"

void ShopTabManager::OnClickTab(int index) {
    selectedIndex = index;
    for (Tab* tab : Tabs)
        if (tab) tab->SetTabInfo(index);
    for (std::size_t i = 0; i < Panels.size(); ++i) Tab::Show(Panels[i], static_cast<int>(i) == index);
}
