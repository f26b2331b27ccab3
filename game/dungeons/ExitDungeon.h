#pragma once
// The exit button of the dungeon and tower maps: back to the normal stage once, without a result
// and without spending a key.

#include "engine/Component.h"

class ExitDungeon : public engine::Component {
public:
    void Exit();

    bool enableMove = false;      // set when the button starts; a press clears it

    void Start() override { enableMove = true; }
};
