#pragma once
// A button that moves the battle to another map kind.

#include "core/EnumManager.h"

#include "engine/Component.h"

class MoveMap : public engine::Component {
public:
    MoveMap() = default;
    explicit MoveMap(EnumManager::Maps map) : MapInfo(map) {}

    void Move();

    EnumManager::Maps MapInfo = EnumManager::Maps::NomalStage;
};
