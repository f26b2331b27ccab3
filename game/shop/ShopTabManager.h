#pragma once
// The shop's tab bar: one tab and one page per shop section. Sits on the shop screen: each time
// the screen opens, the guild shop's tab shows only for a guild member.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}
class ShopTab;

class ShopTabManager : public engine::Component {
public:
    static constexpr int kGuildShopTab = 7;

    // Tells every tab whether it is the selected one and shows only that page; an index
    // outside the pages shows none.
    void OnClickTab(int index);

    int selectedIndex = 0;
    std::vector<ShopTab*> Tabs;
    std::vector<engine::GameObject*> Panels;

    void OnEnable() override;
};
