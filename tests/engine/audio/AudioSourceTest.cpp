/*
 * Follows sound from the bytes of a wave file to a playing source and the mixer behind it. The
 * clip tests build wave data in memory or load shipped files. The source tests run a simulated
 * world with no device attached, where playing is a matter of elapsed time. The device tests
 * attach an SDL mixer on the dummy driver, skip themselves if it cannot open, and attach the
 * silent device again before they end.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"

#include "engine/GameObject.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Builds a mono, 8-bit PCM file, where one sample is one byte, so the sample rate equals the byte
// rate and the length in seconds is dataBytes / byteRate.
std::string Wav(std::uint32_t byteRate, std::uint32_t dataBytes, bool pad = false) {
    // RIFF numbers are stored with the lowest byte first.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
    };
    // The explicit size 4 is needed because the literals contain zero bytes, and a plain
    // conversion would stop at the first one.
    std::string fmt = std::string("\x01\x00\x01\x00", 4) + u32(byteRate) + u32(byteRate) + std::string("\x01\x00\x08\x00", 4);
    // The optional chunk declares 3 bytes but takes up 4, since RIFF chunks are padded to an even
    // size. A reader that skips only 3 would miss the fmt chunk.
    std::string body = "WAVE" + std::string(pad ? "LIST" : "") + (pad ? u32(3) + "abc" + '\0' : "") + "fmt " + u32(16) +
                       fmt + "data" + u32(dataBytes) + std::string(dataBytes, '\x80');
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

}  // namespace

TEST(AudioClip, LengthComesFromTheWaveHeaderAndBadFilesAreRefused) {
    EXPECT_FLOAT_EQ(*AudioClip::WavLength(Wav(11025, 11025)), 1.0f);
    EXPECT_FLOAT_EQ(*AudioClip::WavLength(Wav(1000, 250, true)), 0.25f);   // an odd chunk before fmt
    EXPECT_FALSE(AudioClip::WavLength(""));
    EXPECT_FALSE(AudioClip::WavLength("RIFF\x10\0\0\0WAVEdata"));
    // A byte rate of zero would mean dividing by zero, so there is no length.
    EXPECT_FALSE(AudioClip::WavLength(Wav(0, 100)));
    // The headers take 44 bytes, so 16 bytes of data remain: 16 / 1000 = 0.016 s, although the
    // header still claims 500.
    std::string truncated = Wav(1000, 500).substr(0, 60);
    EXPECT_NEAR(*AudioClip::WavLength(truncated), 0.016f, 1e-6);            // counts what is there
}

TEST(AudioClip, ShippedClipsLoadAndMissingOnesPlaySilent) {
    TestWorld w;
    auto click = AudioClip::Load("audio/ui_click");
    ASSERT_TRUE(click->file());
    EXPECT_NEAR(click->length(), 0.08f, 0.01f);
    // A missing file still gives a clip object, with no file and a fixed length, so a source can
    // play it like any other.
    auto missing = AudioClip::Load("audio/none_such");
    EXPECT_FALSE(missing->file());
    EXPECT_FLOAT_EQ(missing->length(), AudioClip::kSilentLength);
    // A name that leads out of the asset folder gives a clip without a file.
    EXPECT_FALSE(AudioClip::Load("../etc/passwd")->file());
}

TEST(AudioSource, PlaysForTheClipsLengthInRealTimeAndStopsWhenDeactivated) {
    TestWorld w;
    auto& o = GameObject::Create("Source");
    auto& s = o.AddComponent<AudioSource>();
    s.PlayOneShot(AudioClip::Silent("a", 0.5f), 0.3f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.lastVolumeScale(), 0.3f);
    Time::SetTimeScale(0);                    // sound goes on while the game is paused
    w.Run(0.5);
    EXPECT_FALSE(s.isPlaying());

    s.clip = AudioClip::Silent("music", 2);
    s.loop = true;
    s.Play();
    // 2.5 s into a 2 s loop is 0.5 s into the second pass.
    w.Run(2.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
    s.Play();                                 // from the start again
    EXPECT_FLOAT_EQ(s.time(), 0);
    o.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioDevice, WorldsAreSilentUntilADeviceIsAttached) {
    TestWorld w;
    EXPECT_TRUE(Audio::Of(w.world()).silent());
}

TEST(AudioDevice, TheMixerPlaysAShippedClipOnTheDummyDriver) {
    TestWorld w;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable must be set before this call, because SDL reads it when it opens audio.
    AudioDevice& d = Audio::Attach(w.world(), Audio::Mode::Device);
    if (d.silent()) GTEST_SKIP() << "SDL could not open even its dummy audio driver";
    auto& s = GameObject::Create("Source").AddComponent<AudioSource>();
    s.clip = AudioClip::Load("audio/bgm_stage");
    s.loop = true;
    s.Play();
    // A clip with no file gets voice 0, which stands for no voice.
    VoiceId none = d.Play(*AudioClip::Silent("x", 1), 1, false);
    EXPECT_EQ(none, 0u);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    Audio::Attach(w.world(), Audio::Mode::Silent);   // closes the mixer
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, ReleasingUnusedSoundsKeepsThoseThatPlay) {
    TestWorld w;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Attach returns the base type; the cast gives null when the device is not the mixer, and the
    // test is then skipped.
    auto* mixer = dynamic_cast<MixerAudioDevice*>(&Audio::Attach(w.world(), Audio::Mode::Device));
    if (!mixer) GTEST_SKIP() << "SDL could not open even its dummy audio driver";
    auto& music = GameObject::Create("Music").AddComponent<AudioSource>();
    music.clip = AudioClip::Load("audio/bgm_stage");
    music.loop = true;
    music.Play();
    auto& effect = GameObject::Create("Effect").AddComponent<AudioSource>();
    effect.clip = AudioClip::Load("audio/bgm_intro");
    effect.Play();
    // Stopping leaves the sound in the cache, which is why two are still counted before the
    // release.
    effect.Stop();
    ASSERT_EQ(mixer->cachedSounds(), 2u);
    // Drops the stopped effect's sound but keeps the music, which a voice is still using.
    mixer->ReleaseUnused();
    EXPECT_EQ(mixer->cachedSounds(), 1u);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    mixer->ReleaseUnused();
    EXPECT_EQ(mixer->cachedSounds(), 0u);
    effect.Play();   // loaded again on demand
    EXPECT_EQ(mixer->cachedSounds(), 1u);
    effect.Stop();
    Audio::Attach(w.world(), Audio::Mode::Silent);
    ::unsetenv("SDL_AUDIODRIVER");
}
