#pragma once
// An interface item from a pool (a list row, a reward cell) that goes back when the menus close
// (CloseUI: the back key, a panel closing).

#include "engine/Component.h"

class UI_PoolItem : public engine::Component {
public:
    void PushItem();

    void OnEnable() override;
    void OnDisable() override;
};
