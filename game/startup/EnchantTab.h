#pragma once
// A tab of the enchant screens; tabs 1 and 2 open with the third and fourth dungeon challenge.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class EnchantTab : public engine::Component {
public:
    void CheckLock();
    void SetTabInfo(int selectIndex);

    int selectedIndex = 0;
    int index = 0;
    bool isLock = false;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
    engine::GameObject* Lock = nullptr;

    void OnEnable() override;
};
