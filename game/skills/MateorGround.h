#pragma once
// A meteor point of the skill controller: whether ground lies under it, refreshed every physics step.

#include "engine/Component.h"

class MateorGround : public engine::Component {
public:
    bool isGround = false;

    void FixedUpdate() override;
};
