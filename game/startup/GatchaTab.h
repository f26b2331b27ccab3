#pragma once
// A summon type tab; ring, necklace and earring stay locked until the critical-rate stat that
// opens each is maxed.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class GatchaTab : public engine::Component {
public:
    void CheckLock();
    void OnClickTab(int selectIndex);   // the selected or normal look, then CheckLock

    int index = 0;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
    engine::GameObject* Lock = nullptr;
};
