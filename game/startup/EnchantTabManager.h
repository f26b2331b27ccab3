#pragma once
// The enchant screens' tab bar; the aura preview shows only on the aura page's first tab.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}
class EnchantTab;

class EnchantTabManager : public engine::Component {
public:
    void OnClickTab(int index);   // an index outside the bar does nothing

    std::vector<EnchantTab*> Tabs;
    std::vector<engine::GameObject*> Panels;
    engine::GameObject* AuraImage = nullptr;
};
