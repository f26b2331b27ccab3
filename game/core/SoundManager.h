#pragma once
// The music and every sound effect. One music source plays one track at a time; two pools of
// effect sources (battle and interface) are used in rotation, so bursts overlap without making
// sources while the game runs, and once a pool is busy its oldest sound is cut off. Monster
// hits and deaths are throttled. Volumes come from the preferences "bgm_vol" and "sound_vol",
// read at each use. Lives for the whole run.
//
// Sections: clips and state | music | effects | lifecycle

#include "core/Singleton.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class SoundManager : public Singleton<SoundManager> {
public:
    // ---- clips and state ------------------------------------------------------------------
    engine::AudioClipPtr IntroBGM;
    std::vector<engine::AudioClipPtr> BGM;          // by the callers' index (map kinds, boss phases)
    int bgmIndex = -1;                              // the BGM track last started; -1 none
    engine::AudioClipPtr MenuClip;
    std::vector<engine::AudioClipPtr> SkillClips;
    std::vector<engine::AudioClipPtr> HitClips;
    std::vector<engine::AudioClipPtr> clips;        // other battle sounds
    std::vector<engine::AudioClipPtr> UIClips;
    engine::AudioClipPtr BallShoot;
    engine::AudioClipPtr TranscendClip;
    engine::AudioClipPtr SummonUpClip;
    float count = 0;                                // monster-death sound wait, seconds left
    float hitCount = 0;                             // hit sound wait, seconds left
    engine::AudioSource* MainAudio = nullptr;       // the music source on this object
    int poolSize = 30;
    std::string audioSourcePrefab;                  // template of a battle source; empty: a plain one
    std::vector<engine::Ref<engine::AudioSource>> audioSources;     // in rotation order
    int ui_poolSize = 2;
    std::string ui_audioSourcePrefab;
    std::vector<engine::Ref<engine::AudioSource>> ui_audioSources;

    // Fills the clip lists from a manifest of resource paths (assets/audio/SoundManager.json).
    bool LoadClips(std::string_view manifest = "audio/SoundManager");

    // ---- music ----------------------------------------------------------------------------
    void StartIntroBGM();
    void ChangeBGM(int index);          // the running track is not restarted
    void SetVolume();                   // music volume := "bgm_vol"; hears ChangeSetting
    // Power saving: silent while set, whatever the volume preferences hold. Kept in memory only,
    // so the player's volumes stay in the preferences.
    void SetMuted(bool value);
    bool muted() const { return muted_; }

    // ---- effects --------------------------------------------------------------------------
    void PlaySound(const engine::AudioClipPtr& clip, float volume);
    void PlayUISound(const engine::AudioClipPtr& clip, float volume);
    void PlaySkillSound(int index, float vol);
    void PlayClip(int index, float vol);
    void PlayShootSound();
    void Teleport();
    void HitSound(int index);           // at most one per 0.05 s of game time
    void DieSound();                    // at most one per 0.1 s of game time
    void UISound(int index, float vol);
    void ClickSound();
    void SummonUpSound();
    void TranscendSound();

    engine::AudioSource* GetAvailableSource();
    engine::AudioSource* GetAvailableUISource();

    // ---- lifecycle ------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MakePools();
    void MakePool(int size, const std::string& prefab, const char* name,
                  std::vector<engine::Ref<engine::AudioSource>>& into);
    static engine::AudioSource* Rotate(std::vector<engine::Ref<engine::AudioSource>>& pool);
    void PlayOn(engine::AudioSource* source, const engine::AudioClipPtr& clip, float volume);
    engine::Routine ReleaseWhenDone(engine::Ref<engine::AudioSource> source);
    static const engine::AudioClipPtr* At(const std::vector<engine::AudioClipPtr>& list, int index, const char* what);

    bool poolsMade_ = false;
    bool muted_ = false;
    std::unordered_set<const engine::AudioSource*> releasing_;   // sources with a waiting routine
};
