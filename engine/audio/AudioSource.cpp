/*
 * Plays a main clip and any number of one-shots, timing them by real time and not by the device.
 * Start stamps a voice and asks the world's device to play it, and Sounding compares that stamp
 * with the clip's length. Finished voices are not removed at once, so queries test Sounding as
 * well as the stored state.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

double AudioSource::Now() { return Time::realtimeSinceStartup(); }

// A 0.5 second one-shot counts as over from about 0.4995 seconds. A looping clip of length 0 never
// counts as sounding.
bool AudioSource::Sounding(const Voice& v, double now) const {
    if (!v.clip) return false;
    // Half a millisecond of slack: summed frame times land a hair short of a clip's length.
    return v.loop ? v.clip->length() > 0 : now - v.start + 5e-4 < v.clip->length();
}

VoiceId AudioSource::Start(Voice& v) {
    v.start = Now();
    ++plays_;
    lastScale_ = v.scale;
    lastClip_ = v.clip;
    // The device may give 0 for no voice; the source's own timing goes on regardless.
    v.id = Audio::current().Play(*v.clip, std::clamp(volume_ * v.scale, 0.0f, 1.0f), v.loop);
    return v.id;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioDevice& d = Audio::current();
    if (mainPlaying_) d.SetVolume(main_.id, volume_ * main_.scale);
    for (auto& s : shots_) d.SetVolume(s.id, std::clamp(volume_ * s.scale, 0.0f, 1.0f));
}

void AudioSource::Play() {
    if (mainPlaying_) Audio::current().Stop(main_.id);
    mainPlaying_ = false;
    if (!clip) return;
    // The voice takes its own copy of `clip` and `loop`, so changing those fields later does not
    // alter what plays now.
    main_ = Voice{clip, 1, 0, loop, 0};
    mainPlaying_ = true;
    Start(main_);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    double now = Now();
    // Ended shots are dropped here, which keeps the list from growing with every play.
    std::erase_if(shots_, [&](const Voice& v) { return !Sounding(v, now); });
    shots_.push_back(Voice{std::move(oneShot), std::max(0.0f, volumeScale), 0, false, 0});
    // Started inside the list, so the voice id lands in the entry that Stop and SetVolume use.
    Start(shots_.back());
}

void AudioSource::Stop() {
    // With nothing to stop, this avoids Audio::current(), which could attach a silent device just
    // for this call.
    if (!mainPlaying_ && shots_.empty()) return;
    AudioDevice& d = Audio::current();
    if (mainPlaying_) d.Stop(main_.id);
    mainPlaying_ = false;
    for (auto& s : shots_) d.Stop(s.id);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    double now = Now();
    if (mainPlaying_ && Sounding(main_, now)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](const Voice& v) { return Sounding(v, now); });
}

float AudioSource::time() const {
    if (!mainPlaying_ || !main_.clip) return 0;
    double t = Now() - main_.start;
    double len = main_.clip->length();
    // A looping clip wraps: 2.5 seconds into a 1 second clip gives 0.5.
    if (main_.loop && len > 0) return static_cast<float>(std::fmod(t, len));
    return Sounding(main_, Now()) ? static_cast<float>(t) : 0.0f;
}

}  // namespace engine
