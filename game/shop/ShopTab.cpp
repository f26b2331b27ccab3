/*
 * Shows and hides the two looks of a tab by comparing the pressed index with the tab's own, and
 * lets the plain tab bar pass one index to its tabs and panels.
 */
#include "shop/ShopTab.h"

#include "engine/GameObject.h"

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void ShopTab::OnClickTab(int selectIndex) {
    const bool selected = selectIndex == index;
    Show(Nomal, !selected);
    Show(Select, selected);
    for (engine::GameObject* sub : SubTabs) Show(sub, selected);
}

void NomalTab::OnClickTab(int selectIndex) {
    Show(Nomal, selectIndex != index);
    Show(Select, selectIndex == index);
}

void NomalTabManager::OnClickTab(int index) {
    for (NomalTab* tab : Tabs)
        if (tab) tab->OnClickTab(index);
    // Panels are matched by position, tabs by their index field, so both must follow the same
    // order.
    for (std::size_t i = 0; i < Panels.size(); ++i) Show(Panels[i], static_cast<int>(i) == index);
}

void NomalTabManager::Start() { OnClickTab(0); }
