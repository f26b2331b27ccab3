#pragma once
// SEAM. The stage battle's calls into the services around it: the object pools, sound, the scene
// change, the interface root, the follow camera, damage numbers, shake, guide missions, the clock
// (save, server time, the 0.1 s tick), the opening story, the clear panel, drop pickups, soul orbs
// and the player character. Every call the battle makes to one of them goes through one static
// function here, which forwards to the real class when it is in the world (ObjectPoolManager,
// SoundManager, MySceneManager, UIManager, ShakeTool, TimeManager, ...). Where a service is not
// built yet or not in a bare test world, a few stand-ins keep the stage running headless (the
// clock's tick, a character that can die and fall back, the clear's stage advance); every link
// also notes what it was asked, which tests read through record().
//
// Sections: pools · sound and scene · interface · camera · feedback · guide and clock · story and
// clear · pickups · character · record

#include "core/DateTime.h"
#include "core/Singleton.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class BigValue;

namespace engine {
class GameObject;
class Transform;
class PolygonCollider2D;
}  // namespace engine

class StageLinks : public Singleton<StageLinks> {
public:
    // ---- pools (ObjectPoolManager, ObjectPoolTimer) ----
    // Takes an object of template `key` from its pool (made on first use), placed under `parent`
    // at its origin, active.
    static engine::GameObject* Spawn(const std::string& key, engine::GameObject* parent = nullptr);
    static bool Despawn(engine::GameObject* object);       // false for none or an object no pool owns
    static void DespawnAll(bool pushUI);
    // Objects of `key` go back by themselves after `seconds` of game time (their ObjectPoolTimer);
    // 0: only when told.
    static void SetPoolLifetime(const std::string& key, float seconds);
    static int ActiveCount(const std::string& key);

    // ---- sound and scene (SoundManager, MySceneManager) ----
    static void ChangeBGM(int track);
    static void PlayUISound(int index, float volume);
    static void DieSound();
    static void ChangeScene(int index);

    // ---- interface root (UIManager) ----
    static void SetMainUI(int index);
    static void SetSkillAlert();
    static void SetStatAlert();
    static void SetPenetAlert(bool visible);
    static engine::GameObject* MonsterHpCanvas();

    // ---- camera (CameraManager) ----
    static void FollowTarget(engine::Transform* target);
    static void SetCameraBounds(engine::PolygonCollider2D* bounds);
    static void SetCameraTarget(engine::Transform* target);
    static void DelayResetCameraToCharacter(float seconds);
    static void InitBossCameraShake(float seconds);
    static void SettingScreenSize();
    // Canvas position of a world point on the monster hit-point canvas.
    static engine::Vector2 WorldToHpCanvas(engine::Vector3 world);

    // ---- feedback (CombatTextManager, ShakeTool) ----
    static void DamageText(engine::Vector3 position, engine::Vector3 hitPosition, const std::vector<BigValue>& damages,
                           float time, const std::vector<int>& tiers, int soundNum, int skillIndex, float spread,
                           bool isNomalSkill);
    static void Shake(engine::Transform& target, float amount, float duration, engine::Vector2 origin);

    // ---- guide missions and the clock (TutorialManager, TimeManager) ----
    static void CheckCount(const std::string& type, int count);
    static void Save(const std::string& type, bool forceSave);
    static void ResetCleanTime();      // the clock's asset-clean counter back to 0
    static std::optional<DateTime> ServerTime();

    // ---- opening story and the clear panel (StoryManager, StageClearPanel) ----
    static void SetStoryPanel();

    // ---- pickups (DropItem, MonsterSoul) ----
    static void SetDropItem(engine::GameObject& drop, const std::string& itemName, int slot);
    static void SetMonsterSoul(engine::GameObject& orb, engine::Transform* master, engine::Transform* enemy);

    // ---- the player character (CharacterControllData, CharacterHp) ----
    static engine::Transform* Character();
    static float CharacterX();
    static void PlaceCharacter(engine::Vector3 position);
    static void StopMotion();
    static void ReTarget();
    static void SetSkin();
    static void ResetCharacterState();
    static void ResetHp();
    static void SetInvincibility(bool value);
    static bool invincibility();
    static bool isDie();
    static void Die();                 // the boss timer ran out

    // ---- what the stand-ins were asked ----
    struct Record {
        std::vector<std::string> saves;          // save tags, in order
        std::vector<int> music;                  // music tracks started
        std::vector<int> uiSounds;
        int dieSounds = 0;
        std::vector<int> scenes;                 // scene changes asked for
        std::vector<int> mainUI;
        bool penetAlert = false;
        int storyPanels = 0;
        int diePanels = 0;
        std::map<std::string, int> guide;        // guide-mission counts by type
        std::vector<std::pair<std::string, int>> drops;   // item code and spread slot
        std::vector<std::vector<int>> damageTiers;         // one list per damage call
        std::vector<std::vector<BigValue>> damages;
        engine::Transform* cameraTarget = nullptr;
        engine::PolygonCollider2D* cameraBounds = nullptr;
        int shakes = 0;
    };
    static Record& record();

    // The stand-in clock tick raises the 0.1 s Time event; switch it off once the real clock runs.
    void SetClockTick(bool on);
    bool tickClock() const { return tickClock_; }
    // The server time the stand-in clock reports; none until set.
    std::optional<DateTime> serverTime;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::GameObject> monsterHpCanvas;
    // The stage's clear and defeat panels when the interface root is not there to open them.
    engine::Ref<engine::GameObject> clearPanel;
    engine::Ref<engine::GameObject> diePanel;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBossMonsterDie();
    engine::Routine ClearFlow();

    Record record_;
    bool tickClock_ = true;
    bool characterDie_ = false;
    bool invincible_ = false;
    std::unordered_map<std::string, float> lifetimes_;   // seconds out of the pool, by key
};
