#pragma once
// The shop's tab bar: one tab and one page per shop section.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}
class Tab;

// Built so far: the tab and page switch; the shop rows are not built.
class ShopTabManager : public engine::Component {
public:
    // Tells every tab whether it is the selected one and shows only that page; an index
    // outside the pages shows none.
    void OnClickTab(int index);

    int selectedIndex = 0;
    std::vector<Tab*> Tabs;
    std::vector<engine::GameObject*> Panels;
};
