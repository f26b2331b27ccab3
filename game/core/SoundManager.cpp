/*
 * Plays music through MainAudio and effects through two rotating pools. An indexed effect goes
 * through At, which checks the index, to PlaySound or PlayUISound, which take the next source, and
 * then to PlayOn, which starts the clip and leaves a routine to deactivate the source once it
 * falls silent. The pools are made by Start or by the first effect, whichever comes first.
 * ChangeSettingEvent adjusts the music only; an effect takes its volume when it starts.
 */
#include "core/SoundManager.h"

#include "core/EventManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

namespace {

float SoundVolume() { return engine::PlayerPrefs::GetFloat("sound_vol", 1); }

}  // namespace

// ---- clips and state ----------------------------------------------------------------------

bool SoundManager::LoadClips(std::string_view manifest) {
    auto text = engine::World::Current().Assets().LoadText(manifest);
    if (!text) {
        engine::Debug::LogWarning("sound manifest \"" + std::string(manifest) + "\" not found");
        return false;
    }
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // then fails the object test below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Debug::LogWarning("sound manifest \"" + std::string(manifest) + "\" is not a JSON object");
        return false;
    }
    // A key that is missing or not a string leaves the clip as it was, so a manifest may set only
    // some of them.
    auto one = [&](const char* key, engine::AudioClipPtr& into) {
        if (auto it = json.find(key); it != json.end() && it->is_string())
            into = engine::AudioClip::Load(it->get<std::string>());
    };
    // An array replaces the whole list. An entry that is not a string becomes a null clip instead
    // of being skipped, so later indexes do not shift: in ["a", 5, "c"], "c" stays at index 2.
    auto list = [&](const char* key, std::vector<engine::AudioClipPtr>& into) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_array()) return;
        into.clear();
        for (const auto& path : *it)
            into.push_back(path.is_string() ? engine::AudioClip::Load(path.get<std::string>()) : nullptr);
    };
    one("IntroBGM", IntroBGM);
    list("BGM", BGM);
    one("MenuClip", MenuClip);
    list("SkillClips", SkillClips);
    list("HitClips", HitClips);
    list("clips", clips);
    list("UIClips", UIClips);
    one("BallShoot", BallShoot);
    one("TranscendClip", TranscendClip);
    one("SummonUpClip", SummonUpClip);
    return true;
}

// Returns the address of the slot, so null means the index was out of range, while a slot that
// holds a null clip is still returned and simply makes no sound as an effect. The pointer goes
// into the list itself and must not be kept across a change to that list.
const engine::AudioClipPtr* SoundManager::At(const std::vector<engine::AudioClipPtr>& list, int index,
                                             const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Debug::LogWarning(std::string("no sound ") + what + "[" + std::to_string(index) + "]");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

// ---- music --------------------------------------------------------------------------------

void SoundManager::StartIntroBGM() {
    if (!MainAudio) return;
    MainAudio->clip = IntroBGM;
    MainAudio->Play();
}

void SoundManager::ChangeBGM(int index) {
    if (index == bgmIndex || !MainAudio) return;
    const engine::AudioClipPtr* track = At(BGM, index, "BGM");
    if (!track) return;
    // Recorded only once the index has proved valid, so a bad index leaves the current track
    // playing and bgmIndex still naming it.
    bgmIndex = index;
    MainAudio->clip = *track;
    MainAudio->Play();
}

void SoundManager::SetVolume() {
    if (MainAudio) MainAudio->SetVolume(muted_ ? 0.0f : engine::PlayerPrefs::GetFloat("bgm_vol", 1));
}

void SoundManager::SetMuted(bool value) {
    // Must be set before SetVolume, which reads it to choose between 0 and the preference.
    muted_ = value;
    SetVolume();
    if (!value) return;
    // Effects already sounding are cut off and do not resume after unmuting. The music is only
    // turned down to 0, not stopped, so clearing the mute just restores its volume.
    for (auto* pool : {&audioSources, &ui_audioSources})
        for (auto& source : *pool)
            if (source) source->Stop();
}

// ---- effects ------------------------------------------------------------------------------

engine::AudioSource* SoundManager::Rotate(std::vector<engine::Ref<engine::AudioSource>>& pool) {
    // Destroyed sources are dropped first, so the pool can shrink, and null comes back only when
    // none is left. From [A, B, C] this returns A and leaves [B, C, A], which keeps the source
    // handed out longest ago at the front.
    std::erase_if(pool, [](const auto& r) { return !r; });
    if (pool.empty()) return nullptr;
    engine::Ref<engine::AudioSource> first = pool.front();
    pool.erase(pool.begin());
    pool.push_back(first);
    return first.get();
}

engine::AudioSource* SoundManager::GetAvailableSource() {
    // Covers an effect asked for before Start has run.
    MakePools();
    return Rotate(audioSources);
}

engine::AudioSource* SoundManager::GetAvailableUISource() {
    MakePools();
    return Rotate(ui_audioSources);
}

engine::Routine SoundManager::ReleaseWhenDone(engine::Ref<engine::AudioSource> source) {
    while (source && source->isPlaying()) co_await engine::NextFrame();
    // Taken out of the set before the object is switched off, so the next PlayOn for this source
    // starts a new wait.
    releasing_.erase(source.get());
    if (source) source->gameObject().SetActive(false);
}

void SoundManager::PlayOn(engine::AudioSource* source, const engine::AudioClipPtr& clip, float volume) {
    if (!source || !clip) return;
    // The rotation may hand out a source that is still sounding; its old sound ends here. The
    // object must then be active before it plays, since idle sources rest deactivated.
    source->Stop();
    source->gameObject().SetActive(true);
    // The caller's volume is scaled by the preference: 0.5 with "sound_vol" at 0.4 plays at 0.2.
    // While muted the clip still starts, at volume 0, and the source takes its turn as usual.
    source->PlayOneShot(clip, muted_ ? 0.0f : volume * SoundVolume());
    // One waiting routine per source: a source reused while it plays keeps the one it has, so a
    // long burst does not pile routines up.
    if (releasing_.insert(source).second) StartCoroutine(ReleaseWhenDone(source));
}

void SoundManager::PlaySound(const engine::AudioClipPtr& clip, float volume) {
    // Checked before a source is taken, so a missing clip neither advances the rotation nor cuts
    // off another sound.
    if (!clip) return;
    PlayOn(GetAvailableSource(), clip, volume);
}

void SoundManager::PlayUISound(const engine::AudioClipPtr& clip, float volume) {
    if (!clip) return;
    PlayOn(GetAvailableUISource(), clip, volume);
}

void SoundManager::PlaySkillSound(int index, float vol) {
    if (auto* c = At(SkillClips, index, "SkillClips")) PlaySound(*c, vol);
}

void SoundManager::PlayClip(int index, float vol) {
    if (auto* c = At(clips, index, "clips")) PlaySound(*c, vol);
}

void SoundManager::PlayShootSound() { PlaySound(BallShoot, 0.5f); }

void SoundManager::Teleport() { PlayClip(1, 0.5f); }

void SoundManager::HitSound(int index) {
    if (hitCount > 0) return;
    const engine::AudioClipPtr* c = At(HitClips, index, "HitClips");
    if (!c) return;
    PlaySound(*c, 0.5f);
    // The wait starts only after a valid index, so a bad one does not hold back the next hit.
    // Update counts it down: with frames of 0.02 s it goes 0.05, 0.03, 0.01, -0.01, and a new hit
    // can sound after the third.
    hitCount = 0.05f;
}

void SoundManager::DieSound() {
    // Uses its own counter, separate from hitCount, so a death is heard even right after a hit.
    if (count > 0) return;
    const engine::AudioClipPtr* c = At(clips, 2, "clips");
    if (!c) return;
    PlaySound(*c, 0.5f);
    count = 0.1f;
}

void SoundManager::UISound(int index, float vol) {
    if (auto* c = At(UIClips, index, "UIClips")) PlayUISound(*c, vol);
}

void SoundManager::ClickSound() { PlayUISound(MenuClip, 1); }

void SoundManager::SummonUpSound() { PlayUISound(SummonUpClip, 1); }

void SoundManager::TranscendSound() { PlayUISound(TranscendClip, 1); }

// ---- lifecycle ----------------------------------------------------------------------------

void SoundManager::Awake() {
    MainAudio = gameObject().GetComponent<engine::AudioSource>();
    // A source already on the object keeps its own loop setting; only one added here is made to
    // loop.
    if (!MainAudio) {
        MainAudio = &gameObject().AddComponent<engine::AudioSource>();
        MainAudio->loop = true;
    }
    SetVolume();
    gameObject().DontDestroyOnLoad();
    // The scene set-up may give its own clips; without them the shipped placeholders play.
    if (!IntroBGM && BGM.empty() && UIClips.empty() && clips.empty()) LoadClips();
}

void SoundManager::Start() { MakePools(); }

void SoundManager::MakePool(int size, const std::string& prefab, const char* name,
                            std::vector<engine::Ref<engine::AudioSource>>& into) {
    engine::World& world = gameObject().world();
    for (int i = 0; i < size; ++i) {
        // An empty template name, or an Instantiate that returns null, falls back to a plain
        // object, and a source is added where the object has none. The pool therefore gets its
        // full size either way.
        engine::GameObject* o = prefab.empty() ? nullptr : world.Instantiate(prefab, &gameObject());
        if (!o) o = &engine::GameObject::Create(name, &gameObject());
        auto* source = o->GetComponent<engine::AudioSource>();
        if (!source) source = &o->AddComponent<engine::AudioSource>();
        o->SetActive(false);
        into.push_back(source);
    }
}

void SoundManager::MakePools() {
    if (poolsMade_) return;
    // Nothing clears this flag, so the pools are built once per manager. Sizes and template names
    // must be set before the first effect or Start, and sources destroyed later are not replaced.
    poolsMade_ = true;
    MakePool(poolSize, audioSourcePrefab, "AudioSource", audioSources);
    MakePool(ui_poolSize, ui_audioSourcePrefab, "UIAudioSource", ui_audioSources);
}

void SoundManager::OnEnable() { EventManager::ChangeSettingEvent.Add(this, &SoundManager::SetVolume); }

void SoundManager::OnDisable() {
    EventManager::ChangeSettingEvent.Remove(this, &SoundManager::SetVolume);
    releasing_.clear();   // the routines stop with the manager
}

void SoundManager::Update() {
    float dt = engine::Time::deltaTime();
    // Either counter may end a little below zero, which is harmless because the sound methods only
    // test for a value above 0.
    if (count > 0) count -= dt;
    if (hitCount > 0) hitCount -= dt;
}
