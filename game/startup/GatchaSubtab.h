#pragma once
// A summon group tab (staff and book, hat to robe, ring to earring); the third opens with the
// first critical-rate stat maxed.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class GatchaSubtab : public engine::Component {
public:
    void OnClickTab(int selectIndex);
    bool Locked() const;

    int index = 0;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
    engine::GameObject* Lock = nullptr;

    void Start() override;
};
