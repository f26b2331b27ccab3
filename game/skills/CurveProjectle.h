#pragma once
// One orb of the orb volley (pooled "SmallDarkBall"): flies its curve to the enemy and strikes
// that enemy alone on contact, a third as hard on a boss, then bursts ("DarkBallEffect").

#include "skills/ProjectileFlight.h"

class CurveProjectle : public ProjectileFlight {
public:
    static constexpr const char* kTemplate = "SmallDarkBall";
    static constexpr const char* kBurst = "DarkBallEffect";
    static constexpr int kSkill = 2;

    // Hits and seconds between their numbers by transcend level 0..3.
    static int HitCount(int t);
    static float DelayTextTime(int t);

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
