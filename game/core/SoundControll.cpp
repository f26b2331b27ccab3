/*
 * Finds the source on its own object and sets its volume at each activation; a preference changed
 * in between is picked up at the next one.
 */
#include "core/SoundControll.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"

void SoundControll::Awake() { source = gameObject().GetComponent<engine::AudioSource>(); }

void SoundControll::OnEnable() {
    if (source) source->SetVolume(volum * engine::PlayerPrefs::GetFloat("sound_vol", 1));
}
