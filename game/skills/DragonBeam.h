#pragma once
// One point of the dragon roar where a ground beam ("LaserBeam") rises when there is ground.

#include "engine/Component.h"

class DragonBeam : public engine::Component {
public:
    void GroundCheck();
};
