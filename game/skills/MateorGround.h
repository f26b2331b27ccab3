#pragma once
// A meteor point of the skill controller: whether ground lies under it as of the last physics
// step. The ground test runs every physics step while a meteor can fall (the meteor skill on a
// button or waiting in the cast queue, or a meteor routine reading the point lately); otherwise
// the step only notes where the point stood and the test runs there when it is read.

#include "engine/Component.h"
#include "engine/Math.h"

class MateorGround : public engine::Component {
public:
    bool IsGround();

    void FixedUpdate() override;

private:
    bool Test(engine::Vector2 at) const;

    bool isGround_ = false;
    bool stale_ = false;             // isGround_ is not yet tested at placedAt_
    engine::Vector2 placedAt_;
    int stepsSinceRead_ = 0;
};
