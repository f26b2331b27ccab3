/*
 * Checks music, pooled effect sounds, interface sounds and volume handling of SoundManager, and
 * the volume that SoundControll gives to a looping source. Most tests go through Fixture, which
 * builds a world, adds silent clips to the lists and advances one frame; the test of the shipped
 * clips and that of SoundControll build their own world. Results are read from the audio sources
 * themselves: how often they started, their last clip, volume scale and play position. Volumes
 * come from the "sound_vol" and "bgm_vol" preferences, and the tests differ in when a change to
 * these takes effect.
 */
#include "core/EventManager.h"
#include "core/SoundControll.h"
#include "core/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

using engine::AudioClip;
using engine::AudioSource;

namespace {

// A world with a SoundManager whose lists are long enough for the indexes 0 to 7 used below. The
// world is declared first because the initialiser of `sound` adds the component to it.
struct Fixture {
    TestWorld w;
    SoundManager& sound = w.Add<SoundManager>("SoundManager");

    Fixture() {
        for (int i = 0; i < 8; ++i) {
            sound.BGM.push_back(AudioClip::Silent("bgm" + std::to_string(i), 30));
            sound.UIClips.push_back(AudioClip::Silent("ui" + std::to_string(i), 1));
            sound.clips.push_back(AudioClip::Silent("clip" + std::to_string(i), 1));
            sound.HitClips.push_back(AudioClip::Silent("hit" + std::to_string(i), 0.2f));
        }
        w.Step();
    }
    // Sums the starts over a whole pool, so a test can count plays without knowing which source
    // was picked.
    static std::uint64_t Plays(const std::vector<engine::Ref<AudioSource>>& pool) {
        std::uint64_t n = 0;
        for (auto& s : pool) n += s->playsStarted();
        return n;
    }
};

}  // namespace

TEST(SoundManager, ChangeBGMDoesNotRestartTheRunningTrack) {
    Fixture f;
    AudioSource& music = *f.sound.MainAudio;
    f.sound.ChangeBGM(3);
    f.w.Run(1);
    f.sound.ChangeBGM(3);
    EXPECT_EQ(music.playsStarted(), 1u);
    EXPECT_NEAR(music.time(), 1, 1e-3);
    f.sound.ChangeBGM(7);
    f.sound.ChangeBGM(3);
    // Tracks 3, 7 and 3 again make three starts; the repeated request for 3 while it was running
    // adds none.
    EXPECT_EQ(music.playsStarted(), 3u);
    // Returning to track 3 begins it anew instead of resuming at the second it had reached.
    EXPECT_FLOAT_EQ(music.time(), 0);
    EXPECT_EQ(music.clip, f.sound.BGM[3]);

    f.sound.StartIntroBGM();                 // leaves bgmIndex alone, so 3 stays the last one started
    // The request is taken as a repeat of 3 and ignored although the intro is what is playing.
    // Only a different index gets the music away from the intro.
    f.sound.ChangeBGM(3);
    EXPECT_EQ(music.clip, f.sound.IntroBGM);
    f.sound.ChangeBGM(0);
    EXPECT_EQ(music.clip, f.sound.BGM[0]);
    f.sound.ChangeBGM(99);                   // no such track: nothing changes
    EXPECT_EQ(f.sound.bgmIndex, 0);
}

TEST(SoundManager, HitAndDeathSoundsAreThrottledAndDroppedCallsAreNotQueued) {
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> call;
        float gap;                            // seconds between the first call and the one that plays again
    };
    const Case cases[] = {
        {"HitSound", [](SoundManager& s) { s.HitSound(0); }, 0.05f},
        {"DieSound", [](SoundManager& s) { s.DieSound(); }, 0.1f},
    };
    for (const auto& c : cases) {
        // A new fixture for each case starts both the throttle and the play count from nothing.
        Fixture f;
        c.call(f.sound);
        double t = 0;
        // Calls again every 0.02 s while still at least 5 ms short of the gap. For a gap of 0.05
        // that is at 0.02 and 0.04, for 0.1 at 0.02, 0.04, 0.06 and 0.08; all of these must be
        // dropped.
        while (t + 0.02 < c.gap - 0.005) {
            f.w.world().Frame(0.02);
            t += 0.02;
            c.call(f.sound);
        }
        EXPECT_EQ(Fixture::Plays(f.sound.audioSources), 1u) << c.name;
        // Covers the rest of the gap in one frame: 0.06 - 0.04 = 0.02 s for HitSound and 0.11 -
        // 0.08 = 0.03 s for DieSound.
        f.w.world().Frame(c.gap + 0.01 - t);      // 0.01 s past the wait
        EXPECT_EQ(Fixture::Plays(f.sound.audioSources), 1u) << c.name;   // nothing was queued
        c.call(f.sound);
        EXPECT_EQ(Fixture::Plays(f.sound.audioSources), 2u) << c.name;
    }
}

TEST(SoundManager, AThirdInterfaceSoundCutsTheOldestOfTwo) {
    Fixture f;
    ASSERT_EQ(f.sound.ui_audioSources.size(), 2u);
    AudioSource* first = f.sound.ui_audioSources[0].get();
    AudioSource* second = f.sound.ui_audioSources[1].get();
    f.sound.UISound(0, 1);
    // A frame between the sounds gives them different start times, so there is a clear oldest one.
    f.w.Step();
    f.sound.UISound(1, 1);
    f.w.Step();
    f.sound.UISound(2, 0.8f);
    EXPECT_EQ(first->lastClip(), f.sound.UIClips[2].get());
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(second->lastClip(), f.sound.UIClips[1].get());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FLOAT_EQ(first->lastVolumeScale(), 0.8f);
}

TEST(SoundManager, SourcesSwitchOffWhenTheirSoundEndsAndNoneAreMadeLater) {
    Fixture f;
    auto children = f.sound.transform().childCount();
    EXPECT_EQ(children, 32);
    // A hundred plays within one frame exceed the pool many times over, so an unchanged child
    // count proves that sources are reused.
    for (int i = 0; i < 100; ++i) f.sound.PlayClip(i % 8, 0.5f);
    EXPECT_EQ(f.sound.transform().childCount(), children);
    AudioSource* any = f.sound.audioSources.back().get();
    EXPECT_TRUE(any->gameObject().activeSelf());
    f.w.Run(1.1);
    for (auto& s : f.sound.audioSources) EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST(SoundManager, EffectVolumeIsReadAtEachPlayAndMusicVolumeOnlyOnChangeSetting) {
    Fixture f;
    engine::PlayerPrefs::SetFloat("sound_vol", 0);
    engine::PlayerPrefs::SetFloat("bgm_vol", 0.3f);
    f.sound.PlayClip(0, 0.5f);
    f.sound.UISound(4, 0.8f);
    EXPECT_FLOAT_EQ(f.sound.audioSources.back()->lastVolumeScale(), 0);
    EXPECT_FLOAT_EQ(f.sound.ui_audioSources.back()->lastVolumeScale(), 0);
    // The new music preference of 0.3 has no effect yet; only the ChangeSetting event makes the
    // manager read it.
    EXPECT_FLOAT_EQ(f.sound.MainAudio->volume(), 1);
    EventManager::Instance().ChangeSetting();
    EXPECT_FLOAT_EQ(f.sound.MainAudio->volume(), 0.3f);

    engine::PlayerPrefs::SetFloat("sound_vol", 0.5f);
    f.sound.PlayClip(7, 1);
    // The scale is the caller's volume times the preference, here 1 * 0.5.
    EXPECT_FLOAT_EQ(f.sound.audioSources.back()->lastVolumeScale(), 0.5f);
}

TEST(SoundManager, ShippedClipsFillEveryListTheGameIndexes) {
    // Uses a plain world, since the silent clips that Fixture appends would hide a list that ships
    // too short.
    TestWorld w;
    auto& sound = w.Add<SoundManager>("SoundManager");
    ASSERT_TRUE(sound.IntroBGM && sound.MenuClip && sound.BallShoot && sound.TranscendClip && sound.SummonUpClip);
    EXPECT_GE(sound.UIClips.size(), 8u);
    EXPECT_GE(sound.clips.size(), 8u);
    EXPECT_GE(sound.SkillClips.size(), 23u);
    EXPECT_GE(sound.BGM.size(), 8u);
    EXPECT_FALSE(sound.HitClips.empty());
    for (const auto& c : sound.UIClips) EXPECT_TRUE(c && c->file()) << (c ? c->name() : "null");
}

TEST(SoundControll, SetsItsSourceToItsFactorTimesTheEffectVolumeOnEachActivation) {
    TestWorld w;
    engine::PlayerPrefs::SetFloat("sound_vol", 0.5f);
    // Created inactive so that the factor is set before the first activation, which is when the
    // volume is computed.
    auto& o = engine::GameObject::Create("Loop", nullptr, false);
    auto& source = o.AddComponent<AudioSource>();
    auto& control = o.AddComponent<SoundControll>();
    control.volum = 0.6f;
    o.SetActive(true);
    // Factor 0.6 times effect volume 0.5. The later change to 1 shows only after the object has
    // been switched off and on again.
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    engine::PlayerPrefs::SetFloat("sound_vol", 1);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_FLOAT_EQ(source.volume(), 0.6f);
}
