#pragma once
// What makes the sound of a world's audio sources. Sources keep their own timing (a clip
// plays for its length on real time), so a device only starts and stops voices; the silent
// device, used headless and in tests, does nothing at all.

#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace engine {

using VoiceId = std::uint64_t;   // 0: no voice

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // volume 0..1; a clip without a file (or a device without room) gives no voice.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsSounding(VoiceId voice) const = 0;
    virtual bool silent() const = 0;
    // Frees the decoded sounds no voice plays now; the next play of one loads it again.
    virtual void ReleaseUnused() = 0;
};

class SilentAudioDevice final : public AudioDevice {
public:
    VoiceId Play(const AudioClip&, float, bool) override { return 0; }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    bool IsSounding(VoiceId) const override { return false; }
    bool silent() const override { return true; }
    void ReleaseUnused() override {}   // holds no sound
};

}  // namespace engine
