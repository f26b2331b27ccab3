#pragma once
// For a sound source that lives elsewhere in a scene (a looping effect): it takes the effect
// volume, its own factor times "sound_vol", every time it becomes active.

#include "engine/Component.h"
#include "engine/audio/AudioSource.h"

class SoundControll : public engine::Component {
public:
    float volum = 1;                            // this source's own factor
    engine::AudioSource* source = nullptr;

    void Awake() override;
    void OnEnable() override;
};
