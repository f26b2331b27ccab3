#pragma once
// The option tabs of the equipment screen (reinforce, compose, decompose, awakening at tab 3):
// one panel shown per tab. The awakening tab hides for the staff and book items that have no
// awakening.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}
class EquipOptionTab;

class EquipOptionTabManager : public engine::Component {
public:
    void OnClickTab(int index);
    void SetAdvTab(int index);     // the selected item index
    static constexpr int kAdvTab = 3;
    int noAwakeningFrom = 40;      // staff and book items from here on have no awakening

    int tabIndex = 0;
    std::vector<EquipOptionTab*> Tabs;
    std::vector<engine::GameObject*> Panels;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
