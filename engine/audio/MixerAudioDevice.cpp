/*
 * Plays clips through SDL_mixer. Each sound file is decoded once into a cache, and a table holds
 * the voice id last given to each mixer channel. Voice ids, not channel numbers, go to callers, so
 * an old id no longer matches once its channel has been taken by a new voice.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Create(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("no audio device: ") + Mix_GetError());
        // Undoes the SDL_InitSubSystem above, since no device will exist whose destructor could do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The table is sized by the count the mixer really allocated, which may be less than was asked
    // for.
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(Mix_AllocateChannels(channels)));
}

MixerAudioDevice::MixerAudioDevice(int channels) : channelVoice_(static_cast<std::size_t>(std::max(channels, 0)), 0) {}

MixerAudioDevice::~MixerAudioDevice() {
    // Channels are halted before their chunks are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load stays in the cache as null, so the file is neither tried nor warned about again
// until ReleaseUnused drops the entry.
Mix_Chunk* MixerAudioDevice::Chunk(const std::filesystem::path& file) {
    auto [it, made] = chunks_.try_emplace(file.string(), nullptr);
    if (made) {
        it->second = Mix_LoadWAV(file.c_str());
        if (!it->second) Debug::LogWarning("sound file " + file.string() + " cannot be played: " + Mix_GetError());
    }
    return it->second;
}

void MixerAudioDevice::ReleaseUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool playing = false;
        for (int channel = 0; channel < static_cast<int>(channelVoice_.size()) && !playing; ++channel)
            playing = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
        if (playing) {
            ++it;
            continue;
        }
        if (it->second) Mix_FreeChunk(it->second);
        it = chunks_.erase(it);
    }
}

// Maps 0..1 onto the mixer's scale, where the maximum is 128: 0.5 becomes 64, and values outside
// the range are clamped.
static int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip.file()) return 0;
    Mix_Chunk* chunk = Chunk(*clip.file());
    if (!chunk) return 0;
    // Channel -1 picks the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || static_cast<std::size_t>(ch) >= channelVoice_.size()) return 0;   // every channel busy
    // A channel keeps its volume from one sound to the next, so it is set for every play.
    Mix_Volume(ch, MixVolume(volume));
    VoiceId id = next_++;
    channelVoice_[static_cast<std::size_t>(ch)] = id;
    return id;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
    // 0 also marks unused table entries; without this check, voice 0 would match one of those
    // channels.
    if (voice == 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioDevice::Stop(VoiceId voice) {
    // A channel since taken by another voice is left alone.
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<std::size_t>(ch)] = 0;
    }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudioDevice::IsSounding(VoiceId voice) const {
    int ch = ChannelOf(voice);
    // The id stays in the table after a sound ends by itself, so the mixer is asked too.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine
