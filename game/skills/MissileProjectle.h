#pragma once
// One missile of the missile volley (pooled "DimensionMissile"): flies its curve to the enemy and,
// touching it, bursts into an explosion ("MissileExplosion") that strikes everything around.
// The missile itself deals nothing.

#include "skills/ProjectileFlight.h"

class MissileProjectle : public ProjectileFlight {
public:
    static constexpr const char* kTemplate = "DimensionMissile";
    static constexpr const char* kBurst = "MissileExplosion";

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
