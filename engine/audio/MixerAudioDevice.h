#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, chunks cached per file. Create gives
// none when the system has no audio device, and the world stays silent.

#include "engine/audio/AudioDevice.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    static std::unique_ptr<MixerAudioDevice> Create(int channels = 48);
    ~MixerAudioDevice() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsSounding(VoiceId voice) const override;
    bool silent() const override { return false; }
    void ReleaseUnused() override;
    std::size_t cachedSounds() const { return chunks_.size(); }

private:
    explicit MixerAudioDevice(int channels);
    int ChannelOf(VoiceId voice) const;
    Mix_Chunk* Chunk(const std::filesystem::path& file);

    std::vector<VoiceId> channelVoice_;     // the voice each channel last started
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    VoiceId next_ = 1;
};

}  // namespace engine
