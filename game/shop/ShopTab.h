#pragma once
// The shop's tabs: `ShopTab` (with objects shown only while it is selected) on the shop's own tab
// bar, and the plain tab bar `NomalTabManager`/`NomalTab` used inside pages.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class ShopTab : public engine::Component {
public:
    // Selected exactly when selectIndex is this tab's index: the selected look and the sub-tabs.
    void OnClickTab(int selectIndex);

    int index = 0;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
    std::vector<engine::GameObject*> SubTabs;
};

class NomalTab : public engine::Component {
public:
    void OnClickTab(int selectIndex);

    int index = 0;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
};

class NomalTabManager : public engine::Component {
public:
    void OnClickTab(int index);
    void Start() override;   // the first tab when the screen first starts

    std::vector<NomalTab*> Tabs;
    std::vector<engine::GameObject*> Panels;
};

// Marks a page's sub-tab bar; it has no behaviour of its own.
class ShopSubtabManager : public engine::Component {};
