#pragma once
// One option tab: a normal and a selected look. Screens with a row of option tabs share it.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class EquipOptionTab : public engine::Component {
public:
    void OnClickTab(int selectIndex);   // the selected look exactly when selectIndex is this tab's

    int index = 0;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
};
