#pragma once
// Gives a pooled object back after its lifetime (game time, so a paused game pauses it), and a
// skill effect at once when the skills are cancelled (PushSkillObject).

#include "engine/Component.h"

class ObjectPoolTimer : public engine::Component {
public:
    bool isSkill = false;        // a skill effect: returns on PushSkillObject
    float lifeTime = 1;          // seconds
    float _elapsedTime = 0;      // seconds since the object became active

    void SetTimer();             // restarts the lifetime
    float GetTimer();            // adds this frame's time; the new elapsed time
    void PushSkill();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool listening_ = false;
};
