/*
 * Forwards the battle's requests to singletons that are looked up afresh on each call, and passes
 * over those that are absent. Many functions first note the request in a Record. The fallback
 * state, such as pool lifetimes, the death and invincibility flags and the delayed calls, lives in
 * the StageLinks instance. For the character, the real classes answer first and the local flags
 * only in their absence. OnEnable subscribes to the boss's death, which leads to ClearFlow when
 * there is no interface root, and starts the substitute tick when there is no real clock.
 */
#include "battle/StageLinks.h"

#include "battle/CameraManager.h"
#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "battle/CombatTextManager.h"
#include "battle/DropItem.h"
#include "battle/FollowCamera.h"
#include "battle/MapController.h"
#include "battle/MonsterSoulObj.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/MySceneManager.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "core/ShakeTool.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/BigValue.h"
#include "data/DataController.h"
#include "startup/StoryManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

// ---- pools ------------------------------------------------------------------------------------

engine::GameObject* StageLinks::Spawn(const std::string& key, engine::GameObject* parent) {
    // Callers must check for null: it comes back when there are no pools, when no pool can be made
    // for the key, or when the pool hands out nothing.
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools || !pools->pool()) {
        engine::Debug::LogWarning("no object pools for " + key);
        return nullptr;
    }
    // A template the battle registered gets its pool on first use.
    if (!pools->pool()->HasPool(key) && !pools->AddPool({.name = key})) return nullptr;
    engine::GameObject* object = pools->Spawn(key, parent);
    if (!object) return nullptr;
    // A reused object may still hold the offset of its last use, so it is put back on its parent's
    // origin.
    object->transform().localPosition = {};
    if (StageLinks* s = Instance()) {
        // The lifetime is written at each spawn, so a value changed through SetPoolLifetime
        // reaches an object the next time it leaves the pool. The timer component stays on the
        // object and is added only once.
        auto life = s->lifetimes_.find(key);
        if (life != s->lifetimes_.end()) {
            auto* timer = object->GetComponent<ObjectPoolTimer>();
            if (!timer) timer = &object->AddComponent<ObjectPoolTimer>();
            timer->lifeTime = life->second;
        }
    }
    return object;
}

bool StageLinks::Despawn(engine::GameObject* object) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    return pools && pools->Despawn(object);
}

void StageLinks::DespawnAll(bool pushUI) {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DespawnAll(pushUI);
}

void StageLinks::SetPoolLifetime(const std::string& key, float seconds) {
    StageLinks* s = Instance();
    if (!s) return;
    // Zero or a negative value removes the entry, so Spawn no longer finds a lifetime to apply for
    // this key.
    if (seconds > 0)
        s->lifetimes_[key] = seconds;
    else
        s->lifetimes_.erase(key);
}

int StageLinks::ActiveCount(const std::string& key) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    return pools ? pools->GetActiveCount(key) : 0;
}

// ---- sound and scene --------------------------------------------------------------------------

void StageLinks::ChangeBGM(int track) {
    // Noted before the service is looked up, so the request shows in the record even when no
    // SoundManager is there to play it.
    record().music.push_back(track);
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeBGM(track);
}

void StageLinks::PlayUISound(int index, float volume) {
    record().uiSounds.push_back(index);
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(index, volume);
}

void StageLinks::DieSound() {
    ++record().dieSounds;
    if (SoundManager* sound = SoundManager::Instance()) sound->DieSound();
}

void StageLinks::ChangeScene(int index) {
    record().scenes.push_back(index);
    MySceneManager* scenes = MySceneManager::Instance();
    // A scene manager without its fade image counts as absent, and the plain load below is used
    // instead.
    if (scenes && scenes->Fade_img) {
        scenes->ChangeScene(index);
        return;
    }
    // Without the fading changer (a bare test world) the change is the same, only uncovered.
    DespawnAll(true);
    // Raised before the load, while listeners still exist to react: MonsterSpawn, for one, cancels
    // its queued spawn on this event.
    EventManager::Instance().StartSceneLoad();
    engine::SceneLoader::LoadScene(index);
}

// ---- interface --------------------------------------------------------------------------------

void StageLinks::SetMainUI(int index) {
    record().mainUI.push_back(index);
    if (UIManager* ui = UIManager::Instance()) ui->SetMainUI(index);
}

void StageLinks::SetSkillAlert() {
    if (UIManager* ui = UIManager::Instance()) ui->SetSkillAlert();
}

void StageLinks::SetStatAlert() {
    if (UIManager* ui = UIManager::Instance()) ui->SetStatAlert();
}

void StageLinks::SetPenetAlert(bool visible) {
    record().penetAlert = visible;
    UIManager* ui = UIManager::Instance();
    // The object is switched only when its state differs from the wanted one, so repeated calls
    // with the same value do nothing to it.
    if (ui && ui->PenetAlert && ui->PenetAlert->activeSelf() != visible) ui->PenetAlert->SetActive(visible);
}

engine::GameObject* StageLinks::MonsterHpCanvas() {
    // The interface root's canvas wins over the one set on this object. With neither, the result
    // is null and the caller has to cope.
    UIManager* ui = UIManager::Instance();
    if (ui && ui->MonsterHpCanvas) return ui->MonsterHpCanvas;
    StageLinks* s = Instance();
    return s ? s->monsterHpCanvas.get() : nullptr;
}

// ---- camera -----------------------------------------------------------------------------------

void StageLinks::FollowTarget(engine::Transform* target) {
    // The note is a bare pointer that keeps nothing alive, so compare it rather than follow it
    // once the target may be gone.
    record().cameraTarget = target;
    if (CameraManager* camera = CameraManager::Instance()) camera->SetCameraTarget(target);
}

void StageLinks::SetCameraBounds(engine::PolygonCollider2D* bounds) {
    record().cameraBounds = bounds;
    CameraManager* camera = CameraManager::Instance();
    if (camera && camera->VirtualCamera) camera->VirtualCamera->BoundingShape = bounds;
}

void StageLinks::SetCameraTarget(engine::Transform* target) { FollowTarget(target); }

void StageLinks::DelayResetCameraToCharacter(float seconds) {
    if (CameraManager* camera = CameraManager::Instance()) {
        camera->DelayResetCameraToCharacter(seconds);
        return;
    }
    StageLinks* s = Instance();
    if (!s) return;
    // The character is looked up when the delay ends, not when it starts, so one replaced or
    // removed in the meantime is handled correctly.
    s->Invoke("ResetCamera", seconds, [] { FollowTarget(Character()); });
}

void StageLinks::InitBossCameraShake(float seconds) {
    ++record().shakes;
    if (CameraManager* camera = CameraManager::Instance()) camera->InitBossCameraShake(seconds);
}

void StageLinks::SettingScreenSize() {
    if (CameraManager* camera = CameraManager::Instance()) camera->SettingScreenSize();
}

engine::Vector2 StageLinks::WorldToHpCanvas(engine::Vector3 world) {
    // 100 canvas units per world unit around the view's centre (the character without a camera).
    engine::Vector2 centre;
    CameraManager* camera = CameraManager::Instance();
    if (camera && camera->VirtualCamera) {
        centre = camera->VirtualCamera->viewCenter();
    } else if (engine::Transform* c = Character()) {
        centre = c->position().xy();
    }
    // With the centre at (2, 1), the world point (3.5, 0) lands at (150, -100) on the canvas.
    return {(world.x - centre.x) * 100.0f, (world.y - centre.y) * 100.0f};
}

// ---- feedback ---------------------------------------------------------------------------------

void StageLinks::DamageText(engine::Vector3 position, engine::Vector3 hitPosition, const std::vector<BigValue>& damages,
                            float time, const std::vector<int>& tiers, int soundNum, int skillIndex, float spread,
                            bool isNomalSkill) {
    if (CombatTextManager* text = CombatTextManager::Instance())
        text->DamageText(position, hitPosition, damages, time, tiers, soundNum, skillIndex, spread, isNomalSkill);
    Record& r = record();
    // Both lists grow and shrink together, so one index describes the same call in each. The 65th
    // call drops the oldest entry from both and leaves 64.
    r.damageTiers.push_back(tiers);
    r.damages.push_back(damages);
    // Keep the notes of a long run small.
    if (r.damages.size() > 64) {
        r.damages.erase(r.damages.begin());
        r.damageTiers.erase(r.damageTiers.begin());
    }
}

void StageLinks::Shake(engine::Transform& target, float amount, float duration, engine::Vector2 origin) {
    // InitBossCameraShake counts in the same field, so `shakes` is the total of both kinds.
    ++record().shakes;
    if (ShakeTool* shake = ShakeTool::Instance()) shake->Shake(&target, amount, duration, origin);
}

// ---- guide missions and clock -----------------------------------------------------------------

void StageLinks::CheckCount(const std::string& type, int count) {
    // A type seen for the first time starts from 0, and later calls add up: two calls with "stage"
    // and 1 leave 2.
    record().guide[type] += count;
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount(type, count);
}
void StageLinks::Save(const std::string& type, bool forceSave) {
    record().saves.push_back(type);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save(type, forceSave);
}

void StageLinks::ResetCleanTime() {
    if (TimeManager* clock = TimeManager::Instance()) clock->cleanTime = 0;
}

std::optional<DateTime> StageLinks::ServerTime() {
    // A running TimeManager takes precedence even when `serverTime` has been set here. Without one
    // the result may be empty, so callers must test it before use.
    if (TimeManager* clock = TimeManager::Instance()) return clock->currentTime;
    StageLinks* s = Instance();
    return s ? s->serverTime : std::nullopt;
}

// ---- story and clear --------------------------------------------------------------------------

void StageLinks::SetStoryPanel() {
    ++record().storyPanels;
    if (StoryManager* story = StoryManager::Instance()) story->SetStoryPanel();
}

void StageLinks::OnBossMonsterDie() {
    // The interface root fades and opens the clear panel itself.
    if (UIManager::Instance()) return;
    StartCoroutine(ClearFlow());
}

// Mirrors the order of the real clear panel for a world without the interface root: wait, advance,
// wait, next stage. Unlike that panel, it credits no gold, ruby or dice on its own path.
engine::Routine StageLinks::ClearFlow() {
    co_await engine::Seconds(2.5f);    // the black fade, then the clear panel
    // The panel does its own advance and countdown once enabled, so the flow ends here; going on
    // would advance the stage a second time.
    if (clearPanel) {
        clearPanel->SetActive(true);
        co_return;
    }
    MapController* map = MapController::Instance();
    if (!map) co_return;
    PlayerData& pd = DataController::playerData();
    // Only a clear on the frontier moves the indices. At stage 30 with a maximum of 30 and a clear
    // count of 10 both become 40; at stage 20 both stay as they are.
    if (pd.nomalStageIndex == pd.maxStageIndex) {
        pd.nomalStageIndex += map->ClearCount();
        pd.maxStageIndex = pd.nomalStageIndex;
        CheckCount("stage", 1);
        Save("stage_clear", true);
    }
    co_await engine::Seconds(2.0f);    // the panel's countdown
    // Looked up again because the map may have gone during the two seconds of waiting, which would
    // leave the earlier pointer dangling.
    if (MapController* m = MapController::Instance()) m->DelaySetStage();
}

// ---- pickups ----------------------------------------------------------------------------------

void StageLinks::SetDropItem(engine::GameObject& drop, const std::string& itemName, int slot) {
    if (auto* item = drop.GetComponent<DropItem>()) {
        // The name has to be in place before SetItemData, which is handed nothing but the slot.
        item->itemName = itemName;
        item->SetItemData(slot);
    }
    Record& r = record();
    r.drops.emplace_back(itemName, slot);
    if (r.drops.size() > 256) r.drops.erase(r.drops.begin());
}

void StageLinks::SetMonsterSoul(engine::GameObject& orb, engine::Transform* master, engine::Transform* enemy) {
    if (auto* soul = orb.GetComponent<MonsterSoulObj>()) {
        soul->master = master;
        soul->enemy = enemy;
        // Comes last because Setting reads both transforms to lay out the flight path; with the
        // old values the orb would follow its previous flight's ends.
        soul->Setting();
    }
}

// ---- character --------------------------------------------------------------------------------

engine::Transform* StageLinks::Character() {
    // Null without an instance or a character; the functions below that use it check for this.
    StageLinks* s = Instance();
    return s && s->character ? &s->character->transform() : nullptr;
}

float StageLinks::CharacterX() {
    engine::Transform* c = Character();
    // Without a character this gives 0, which a caller cannot tell from a character standing at x
    // = 0.
    return c ? c->position().x : 0.0f;
}

void StageLinks::PlaceCharacter(engine::Vector3 position) {
    if (engine::Transform* c = Character()) c->SetPosition(position);
}

void StageLinks::StopMotion() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->StopMotion();
}

void StageLinks::ReTarget() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->ReTarget();
}

void StageLinks::SetSkin() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->SetSkin();
}

void StageLinks::ResetCharacterState() {
    if (CharacterHp* hp = CharacterHp::Instance()) hp->ResetCharacterState();
    if (StageLinks* s = Instance()) {
        // Undoes what the fallback in Die set up. Its two delayed steps must be cancelled as well,
        // or a character revived within 1.5 s would still be sent back a stage.
        s->characterDie_ = false;
        s->CancelInvoke("DelayResetMap");
        s->CancelInvoke("DelayPanel");
    }
}

void StageLinks::ResetHp() {
    if (CharacterHp* hp = CharacterHp::Instance()) hp->ResetHp();
}

void StageLinks::SetInvincibility(bool value) {
    // Both copies are written, so the getter, which asks CharacterHp first, gives the same answer
    // if that component later goes away.
    if (CharacterHp* hp = CharacterHp::Instance()) hp->invincibility = value;
    if (StageLinks* s = Instance()) s->invincible_ = value;
}

bool StageLinks::invincibility() {
    if (CharacterHp* hp = CharacterHp::Instance()) return hp->invincibility;
    StageLinks* s = Instance();
    return s && s->invincible_;
}

bool StageLinks::isDie() {
    // `characterDie_` matters only without the real controller; the fallback in Die sets it and
    // ResetCharacterState clears it.
    if (CharacterControllData* c = CharacterControllData::Instance()) return c->isDie;
    StageLinks* s = Instance();
    return s && s->characterDie_;
}

void StageLinks::Die() {
    // With CharacterHp present it handles the whole death and nothing below runs, so neither the
    // local flag nor the delayed calls are touched.
    if (CharacterHp* hp = CharacterHp::Instance()) {
        hp->Die();
        return;
    }
    StageLinks* s = Instance();
    if (!s) return;
    StopMotion();
    s->characterDie_ = true;
    GameController* game = GameController::Instance();
    // Outside the normal stage a death is only announced through the event, with no fall back and
    // no panel. A missing GameController is treated as the normal stage.
    if (game && game->nowMap != EnumManager::Maps::NomalStage) {
        EventManager::Instance().CharacterDie();
        return;
    }
    // Queued first but fires second: the panel step below comes at 0.5 s, the fall back to the
    // previous stage at 1.5 s.
    s->Invoke("DelayResetMap", 1.5f, [] {
        if (MapController* map = MapController::Instance()) map->PrevStageWithDie();
    });
    s->Invoke("DelayPanel", 0.5f, [] {
        GameController* g = GameController::Instance();
        // `dieTime` acts as a latch: while it is not 0, another death counts no further panel.
        if (g && g->dieTime == 0) {
            g->dieTime = 1;
            ++record().diePanels;
        }
    });
}

// ---- record and lifecycle ---------------------------------------------------------------------

StageLinks::Record& StageLinks::record() {
    // Gives callers something to write to when no instance exists. It is wiped on each such call,
    // so notes made without an instance are lost and never pile up.
    static Record none;
    StageLinks* s = Instance();
    if (!s) {
        none = Record{};
        return none;
    }
    return s->record_;
}

void StageLinks::OnEnable() {
    EventManager::BossMonsterDieEvent.Add(this, &StageLinks::OnBossMonsterDie);
    // The real clock raises the tick itself.
    if (tickClock_ && !TimeManager::Instance()) InvokeRepeating("Time", 0.1f, 0.1f, [] { EventManager::Instance().Time(); });
}

void StageLinks::SetClockTick(bool on) {
    tickClock_ = on;
    // Stopping first keeps a second switch-on from running two ticks at once. The test for
    // TimeManager is made only when the tick starts, so a clock that arrives later does not end
    // it; call this with false then. On a disabled object only the wish is stored, and OnEnable
    // acts on it.
    CancelInvoke("Time");
    if (on && isActiveAndEnabled() && !TimeManager::Instance()) InvokeRepeating("Time", 0.1f, 0.1f, [] { EventManager::Instance().Time(); });
}

void StageLinks::OnDisable() {
    // The event is a static that outlives this object, so the handler must be taken off before the
    // object goes away.
    EventManager::BossMonsterDieEvent.Remove(this, &StageLinks::OnBossMonsterDie);
    CancelInvoke("Time");
}
