#pragma once
// A plain map button: the normal stage at once; the mine, the soul forest, the sanctuary and the
// summon dungeon while their key is held; any other map kind does nothing.

#include "core/EnumManager.h"

#include "engine/Component.h"

class DungeonButton : public engine::Component {
public:
    DungeonButton() = default;
    explicit DungeonButton(EnumManager::Maps map) : MapEnum(map) {}

    void EnterDungeon();

    EnumManager::Maps MapEnum = EnumManager::Maps::NomalStage;
};
