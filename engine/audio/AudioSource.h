#pragma once
// A component that plays clips: its own clip (Play, looping when `loop` is set), and one-shots
// layered over it at a per-play volume scale. Timing is the source's own, on real time: a
// clip plays for its length whether or not a device makes it heard, so headless runs and tests
// see the same isPlaying. Deactivating or destroying the source stops it.

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);            // 0..1; applies to what plays now as well

    void Play();                        // `clip` from its start; restarts it when playing
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    void Stop();                        // the clip and every one-shot
    bool isPlaying() const;
    float time() const;                 // seconds into `clip`, 0 when it does not play

    // What the source last started, for the mixer's tests and diagnostics.
    std::uint64_t playsStarted() const { return plays_; }
    float lastVolumeScale() const { return lastScale_; }
    const AudioClip* lastClip() const { return lastClip_.get(); }

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct Voice {
        AudioClipPtr clip;
        float scale = 1;
        double start = 0;               // real time
        bool loop = false;
        VoiceId id = 0;
    };
    static double Now();
    bool Sounding(const Voice& v, double now) const;
    VoiceId Start(Voice& v);

    float volume_ = 1;
    bool mainPlaying_ = false;
    Voice main_;
    mutable std::vector<Voice> shots_;
    std::uint64_t plays_ = 0;
    float lastScale_ = 0;
    AudioClipPtr lastClip_;
};

}  // namespace engine
