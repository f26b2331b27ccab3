/*
 * Drives the battle scene from shared game state: the saved stage indexes, the kill count and the
 * boss flag. Start leads through StartGame to SetMap, which either places the character in a
 * dungeon or hands over to SetStageInfo for the normal stage. There kills arrive as events and
 * redraw the counter until the boss can be called, and a tick event runs the fight's clock.
 * Flight, death and the next stage all return to SetStageInfo through a named delayed call, so
 * pending calls are cancelled before a new one is queued.
 */
#include "battle/MapController.h"

#include "battle/CameraManager.h"
#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "battle/FollowCamera.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/MySceneManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "skills/SkillController.h"
#include "startup/StoryManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <string>

using MapKind = EnumManager::Maps;

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The maximum goes in first, so the value is set against the new range and not the previous one.
void SetSlider(engine::Slider* slider, float max, float value) {
    if (!slider) return;
    slider->SetMaxValue(max);
    slider->SetValue(value);
}

bool Contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

engine::Transform* CharacterTransform() {
    CharacterControllData* c = CharacterControllData::Instance();
    return c ? c->CharacterTransform : nullptr;
}

void StopMotion() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->StopMotion();
}

void ChangeBGM(int track) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeBGM(track);
}

void FollowTarget(engine::Transform* target) {
    if (CameraManager* camera = CameraManager::Instance()) camera->SetCameraTarget(target);
}

void SetCameraBounds(engine::PolygonCollider2D* bounds) {
    CameraManager* camera = CameraManager::Instance();
    if (camera && camera->VirtualCamera) camera->VirtualCamera->BoundingShape = bounds;
}

void DespawnAll(bool pushUI) {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DespawnAll(pushUI);
}

// The character braced for a boss: stopped, at full hit points and untouchable until it lands.
void BraceForBoss() {
    StopMotion();
    if (CharacterHp* hp = CharacterHp::Instance()) {
        hp->ResetHp();
        hp->invincibility = true;
    }
}

// What differs between map kinds besides the scene arrays mapRoots, Maps and startPositions, which
// use the same index. dungeonPath is copied to the game state, music is the track, and camera
// picks the transform to follow.
struct MapRow {
    const char* dungeonPath;
    int music;
    enum class Camera { Character, WorldBoss, RealWorldBoss, Promotion } camera;
};

// Map kinds 1..12 (the normal stage is set up by SetStageInfo).
constexpr MapRow kRows[13] = {
    {"", 0, MapRow::Camera::Character},
    {"dungeon,0", 5, MapRow::Camera::Character},
    {"dungeon,0", 3, MapRow::Camera::Character},
    {"dungeon,0", 6, MapRow::Camera::WorldBoss},
    {"ability,2", 7, MapRow::Camera::Promotion},
    {"dungeon,0", 4, MapRow::Camera::Character},
    {"dungeon,1", 0, MapRow::Camera::Character},
    {"dungeon,2", 6, MapRow::Camera::RealWorldBoss},
    {"", 8, MapRow::Camera::Character},
    {"dungeon,0", 4, MapRow::Camera::Character},
    {"dungeon,0", 5, MapRow::Camera::Character},
    {"dungeon,3", 9, MapRow::Camera::Character},
    {"dungeon,0", 9, MapRow::Camera::Character},
};

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------------

void MapController::Start() { StartGame(); }

// BossTime takes one tick per TimeEvent, so the fight lasts 30 s only while that event comes every
// 0.1 s.
void MapController::OnEnable() {
    EventManager::MonsterDieEvent.Add(this, &MapController::SetMonsterCount);
    EventManager::TimeEvent.Add(this, &MapController::BossTime);
}

void MapController::OnDisable() {
    EventManager::MonsterDieEvent.Remove(this, &MapController::SetMonsterCount);
    EventManager::TimeEvent.Remove(this, &MapController::BossTime);
}

// ---- map switch -------------------------------------------------------------------------------

void MapController::StartGame() {
    // A false isFirstStart is what opens the story, so it must be true by the second call or the
    // story would open again.
    if (!DataController::playerData().isFirstStart) {
        if (StoryManager* story = StoryManager::Instance()) story->SetStoryPanel();   // it calls StartGame again when it ends
        return;
    }
    if (GameController* game = GameController::Instance()) SetMap(game->nowMap);
}

void MapController::SetMap(MapKind mapEnum) {
    GameController* game = GameController::Instance();
    if (!game) {
        engine::Debug::LogError("SetMap: no game state");
        return;
    }
    if (TimeManager* clock = TimeManager::Instance()) clock->cleanTime = 0;
    engine::Time::SetTimeScale(1);
    Show(TowerTipPanel, false);
    StopMotion();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->ResetCharacterState();

    const int kind = static_cast<int>(mapEnum);
    // An out-of-range kind leaves nowMap and the map roots as they were, although the clock, time
    // scale and motion have been reset by then.
    if (kind < 0 || kind >= 13) return;
    const MapRow& row = kRows[kind];
    game->dungeonPath = row.dungeonPath;
    game->nowMap = mapEnum;
    // The normal stage's track depends on its region, so SetStageInfo chooses it.
    if (mapEnum != MapKind::NomalStage) ChangeBGM(row.music);
    Show(mapRoots[static_cast<std::size_t>(kind)], true);
    if (mapEnum == MapKind::NomalStage) {
        SetStageInfo();
        return;
    }
    if (mapEnum == MapKind::InfinityTower) Show(TowerTipPanel, true);
    switch (row.camera) {
        case MapRow::Camera::Character: FollowTarget(CharacterTransform()); break;
        case MapRow::Camera::WorldBoss: FollowTarget(WorldBossTransform); break;
        case MapRow::Camera::RealWorldBoss: FollowTarget(RealWorldBossTransform); break;
        case MapRow::Camera::Promotion: FollowTarget(PromotionMapTransform); break;
    }
    SetCameraBounds(Maps[static_cast<std::size_t>(kind)]);
    if (engine::Transform* c = CharacterTransform()) c->SetPosition(startPositions[static_cast<std::size_t>(kind)]);
}

// StartGame passes nowMap to SetMap, so the wanted kind is stored before the scene change is
// requested. A stage set-up still waiting is dropped first, so it cannot run for the map being
// left.
void MapController::MoveScene(MapKind mapEnum) {
    CancelInvoke("SetStageInfo");
    if (GameController* game = GameController::Instance()) game->nowMap = mapEnum;
    if (MySceneManager* scenes = MySceneManager::Instance()) scenes->ChangeScene(1);
}

// The character is braced before the event goes out, so its handlers find it stopped and
// invincible.
void MapController::InitDungeonBoss() {
    BraceForBoss();
    if (BossEffectAni) BossEffectAni->Play("New Animation");
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(3, 1);
    ChangeBGM(7);
    EventManager::Instance().InitDungeonBossMonster();
}

void MapController::InitBossAni() {
    if (BossEffectAni) BossEffectAni->Play("New Animation");
}

// ---- stage labels -----------------------------------------------------------------------------

std::string MapController::GetStageInfo(int stageIndex) {
    // Index 234 gives world 234 / 100 + 1 = 3 and stage 34 + 1 = 35, so the label is mapNames[2]
    // followed by "3 - 35". A negative index counts as 0.
    stageIndex = std::max(stageIndex, 0);
    return GetStageTitle(stageIndex) + " " + std::to_string(stageIndex / 100 + 1) + " - " +
           std::to_string(stageIndex % 100 + 1);
}

std::string MapController::GetStageTitle(int stageIndex) {
    stageIndex = std::max(stageIndex, 0);
    // The five names repeat while the world number goes on: index 500 has the first name again but
    // is labelled "6 - 1".
    return mapNames[static_cast<std::size_t>((stageIndex / 100) % 5)];
}

std::string MapController::GetStageLevelInfo(int stageIndex) {
    stageIndex = std::max(stageIndex, 0);
    return std::to_string(stageIndex / 100 + 1) + " - " + std::to_string(stageIndex % 100 + 1);
}

// ---- stage loop -------------------------------------------------------------------------------

int MapController::StageOffset() const { return isStage10 ? 9 : isStage100 ? 99 : 0; }
// One more than StageOffset: from index 40 with x10 on, the boss is that of index 49 and a clear
// leads to 50. If both flags were set, x10 would win in both methods.
int MapController::ClearCount() const { return isStage10 ? 10 : isStage100 ? 100 : 1; }

// Rebuilds the normal stage from nomalStageIndex: state and old summons first, then labels, map,
// music and camera, and the monsters half a second later.
void MapController::SetStageInfo() {
    GameController* game = GameController::Instance();
    if (!game) return;
    PlayerData& pd = DataController::playerData();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->ResetCharacterState();
    // The flag and the count are cleared before SetMonsterCount reads them at the end; a leftover
    // flag would show the flight button on a fresh stage.
    game->isBossMonsterSpawn = false;
    game->stageDieMonsterCount = 0;
    EventManager::Instance().DespawnSummon();
    EventManager::Instance().ChangeAutoBoss();
    UIManager* ui = UIManager::Instance();
    if (ui) ui->SetMainUI(0);
    // Ten stages share a kind and the thirty kinds repeat after 300 stages: index 234 gives 23 + 1
    // = 24, index 300 gives 1 again.
    monsterIndex = (std::max(pd.nomalStageIndex, 0) / 10) % 30 + 1;

    if (Contains(game->menuLock, "fast_stage")) {
        ShowSwitches(false, false);
    } else if (pd.maxStageIndex >= 50) {
        // The switches appear only on the highest stage reached, x10 from index 50 and x100 from
        // index 500, and not at all while "fast_stage" is in menuLock.
        const bool frontier = pd.nomalStageIndex == pd.maxStageIndex;
        ShowSwitches(frontier, pd.maxStageIndex >= 500 && frontier);
    } else {
        ShowSwitches(false, false);
    }

    if (ui) {
        ui->SetSkillAlert();
        ui->SetStatAlert();
    }
    SetStageBar();
    FollowTarget(CharacterTransform());
    SetText(StageText, GetStageInfo(pd.nomalStageIndex));
    // The same formula as in GetStageTitle, so that map, track and name agree. The regions 0 to 4
    // double as track numbers.
    const int region = (std::max(pd.nomalStageIndex, 0) / 100) % 5;
    EventManager::Instance().ReplaceMap(region);
    ChangeBGM(region);
    if (CameraManager* camera = CameraManager::Instance()) camera->SettingScreenSize();
    SetCameraBounds(Maps[0]);
    if (CharacterControllData* c = CharacterControllData::Instance()) {
        if (c->CharacterTransform) c->CharacterTransform->SetPosition({0, 0, 0});
        c->SetSkin();
    }
    // The name lets CancelInvoke drop the spawn if the stage is left within the half second, as
    // RunBoss, PrevStageWithDie and DelaySetStage do.
    Invoke("SetMonsterAndReTarget", 0.5f, [this] { SetMonsterAndReTarget(); });
    SetMonsterCount();
}

void MapController::SetMonsterAndReTarget() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->ReTarget();
    if (SkillController* skills = SkillController::Instance()) skills->DelaySkillActivate();
    EventManager::Instance().SetMonster();
    EventManager::Instance().SpawnSummon();
}

// Redraws the counter and the boss button from the current state; it reads the kill count but does
// not raise it. It tells apart three cases: gathering kills on the highest stage, a boss fight
// there, and replaying a lower stage.
void MapController::SetMonsterCount() {
    GameController* game = GameController::Instance();
    // The handler stays subscribed on other map kinds too, so their kills are turned away here.
    if (!game || game->nowMap != MapKind::NomalStage) return;
    const PlayerData& pd = DataController::playerData();
    const int n = DataController::GetStageClearCount(pd.nomalStageIndex);
    const int k = game->stageDieMonsterCount;
    auto shine = [this](bool on) {
        if (!BossButtonShiny) return;
        if (on)
            BossButtonShiny->Play("Shine");
        else
            BossButtonShiny->Rebind();
    };
    auto sprite = [this](const char* name) {
        if (BossButtonImage) BossButtonImage->SetSprite(name);
    };

    if (pd.nomalStageIndex == pd.maxStageIndex && !game->isBossMonsterSpawn) {
        Show(MonsterIcon, true);
        Show(NextIcon, false);
        if (k < n) {
            sprite("UI/NomalFrame");
            SetText(MonsterCountText, std::to_string(k) + " / " + std::to_string(n));
            SetSlider(MonsterCountSlider, static_cast<float>(n), static_cast<float>(k));
            shine(false);
            Show(BossFingerObject, false);
        } else {
            sprite("UI/BossFrame");
            SetText(MonsterCountText, "BOSS");
            SetSlider(MonsterCountSlider, static_cast<float>(n), static_cast<float>(k));
            shine(true);
            // With auto-boss on, the kill that fills the quota calls the boss at once. Otherwise
            // the button waits for a press, and the finger hint shows only while the highest stage
            // is still 0.
            if (pd.isAutoBoss)
                StageBossButton();
            else
                Show(BossFingerObject, pd.maxStageIndex == 0);
        }
    } else if (pd.nomalStageIndex == pd.maxStageIndex) {
        // The slider is left alone here because it shows the boss's hit points during the fight.
        Show(MonsterIcon, false);
        Show(NextIcon, false);
        sprite("UI/BossFrame");
        SetText(MonsterCountText, "도망가기");
        shine(true);
    } else {
        Show(MonsterIcon, false);
        Show(NextIcon, true);
        sprite("UI/BossFrame");
        SetText(MonsterCountText, "최대 스테이지");
        SetSlider(MonsterCountSlider, 1, 1);
        shine(true);
    }
}

// One button with three meanings, tested in this order: go to the highest stage, flee from a
// running boss fight, or call the boss once enough kills are in.
void MapController::StageBossButton() {
    GameController* game = GameController::Instance();
    if (!game) return;
    PlayerData& pd = DataController::playerData();
    if (pd.nomalStageIndex != pd.maxStageIndex) {
        if (CharacterControllData* c = CharacterControllData::Instance(); c && c->isDie) return;
        pd.nomalStageIndex = pd.maxStageIndex;
        MoveScene(MapKind::NomalStage);
        return;
    }
    if (game->isBossMonsterSpawn) {
        // Cleared before RunBoss raises PushBossMonster, so its handlers no longer see a boss up.
        game->isBossMonsterSpawn = false;
        game->stageDieMonsterCount = 0;
        RunBoss();
        return;
    }
    if (game->stageDieMonsterCount < DataController::GetStageClearCount(pd.nomalStageIndex)) return;

    // Raised before InitBossMonster, because FieldBoss and BossTime both take this flag as the
    // sign that a fight is on.
    game->isBossMonsterSpawn = true;
    ShowSwitches(false, false);
    game->stageDieMonsterCount = 0;
    Show(MonsterIcon, false);
    SetText(MonsterCountText, "도망가기");
    if (BossEffectAni) BossEffectAni->Play("New Animation");
    BraceForBoss();
    EventManager::Instance().InitBossMonster();
    Show(BossFingerObject, false);
    SetBossBar();
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(3, 1);
    ChangeBGM(7);
    // Calling a boss once switches auto-boss on, so later stages call theirs unasked until a
    // flight or a death switches it off.
    pd.isAutoBoss = true;
    EventManager::Instance().ChangeAutoBoss();
}

void MapController::SetBossBar() {
    const PlayerData& pd = DataController::playerData();
    Show(TimeIcon, true);
    bossTicks_ = 300;
    bossTime = 30;
    SetSlider(BossTimeSlider, 30, 30);
    // The kill slider becomes the hit-point bar, with a range of 0 to 1 that matches the ratio
    // GetDamaged writes.
    SetSlider(MonsterCountSlider, 1, 1);
    // The same stage and offset as in FieldBoss::SetMonster, so both displays start from equal hit
    // points.
    hp = DataController::GetMonsterHp(pd.nomalStageIndex + StageOffset(), true);
    curHp = hp;
    SetBossHpText();
}

// Borrows the stage label for the fight; SetStageInfo writes the stage name back.
void MapController::SetBossHpText() {
    SetText(StageText,
            DataController::FormatNumberTwo(curHp, true) + " / " + DataController::FormatNumberTwo(hp, true));
}

void MapController::SetStageBar() {
    Show(TimeIcon, false);
    SetText(TimeText, "");
    if (BossTimeSlider) BossTimeSlider->SetValue(0);
}

void MapController::BossTime() {
    GameController* game = GameController::Instance();
    // The boss flag is not cleared when time runs out, so the tick test keeps a later event from
    // ending the fight twice.
    if (!game || !game->isBossMonsterSpawn || bossTicks_ <= 0) return;
    // Counted in whole ticks: 300 ticks of 0.1 s end the fight, whatever float sums would say.
    --bossTicks_;
    bossTime = static_cast<float>(bossTicks_) / 10.0f;
    if (BossTimeSlider) BossTimeSlider->SetValue(bossTime);
    // Whole seconds drop the decimal: 295 ticks read "29.5s", 290 read "29s".
    std::string text = std::to_string(bossTicks_ / 10);
    if (bossTicks_ % 10 != 0) {
        text += '.';
        text += std::to_string(bossTicks_ % 10);
    }
    SetText(TimeText, text + "s");
    if (bossTicks_ <= 0) {
        bossTime = 0;
        Show(TimeIcon, false);
        // Running out of time counts as a death, and PushBossMonster then makes FieldBoss hide its
        // panel.
        if (CharacterHp* character = CharacterHp::Instance()) character->Die();
        EventManager::Instance().PushBossMonster();
    }
}

// Changes only the display and does not end the fight. Hit points stop at zero so that the text
// never shows a negative number; 100 left of 400 sets the bar to 0.25.
void MapController::GetDamaged(BigValue damage) {
    curHp -= damage;
    const BigValue zero(0);
    if (curHp <= zero) {
        curHp = zero;
        if (MonsterCountSlider) MonsterCountSlider->SetValue(0);
    } else if (MonsterCountSlider) {
        MonsterCountSlider->SetValue(hp > zero ? (curHp / hp).ToFloat() : 0.0f);
    }
    SetBossHpText();
}

// Leaves the fight and sets the same stage up again. Auto-boss must go off, or the next full kill
// count would bring the boss straight back. StageBossButton has already cleared the boss flag and
// the count.
void MapController::RunBoss() {
    DataController::playerData().isAutoBoss = false;
    isStage10 = isStage100 = false;
    // Set without notifying, so the click handlers stay out of it; that is why the two flags are
    // cleared by hand.
    SetToggle(isStage10Toggle, false);
    SetToggle(isStage100Toggle, false);
    EventManager::Instance().ChangeAutoBoss();
    // Must come before the Invoke below, which it would otherwise cancel as well.
    CancelInvoke();
    EventManager::Instance().PushBossMonster();
    StopMotion();
    if (MoveAnimator) MoveAnimator->Play("MoveMap");
    Invoke("SetStageInfo", 0.5f, [this] { SetStageInfo(); });
}

void MapController::PrevStageWithDie() {
    CancelInvoke();
    if (MoveAnimator) MoveAnimator->Play("MoveMap");
    DespawnAll(false);
    PlayerData& pd = DataController::playerData();
    // maxStageIndex stays, so after the step down the button offers the way back to the highest
    // stage. At index 0 there is nothing lower and the stage is repeated.
    if (pd.nomalStageIndex > 0) pd.nomalStageIndex -= 1;
    pd.isAutoBoss = false;
    isStage10 = isStage100 = false;
    SetToggle(isStage10Toggle, false);
    SetToggle(isStage100Toggle, false);
    Invoke("SetStageInfo", 1.0f, [this] { SetStageInfo(); });
}

// Unlike RunBoss, this keeps auto-boss and the fast switches, so a run of stages goes on by
// itself.
void MapController::DelaySetStage() {
    CancelInvoke();
    StopMotion();
    DespawnAll(false);
    if (MoveAnimator) MoveAnimator->Play("MoveMap");
    Invoke("SetStageInfo", 0.5f, [this] { SetStageInfo(); });
}

// ---- fast switches ----------------------------------------------------------------------------

void MapController::ShowSwitches(bool x10, bool x100) {
    // Hiding a switch leaves its flag alone: a boss called with x10 on still counts nine stages
    // ahead after StageBossButton has hidden both.
    if (isStage10Toggle) isStage10Toggle->gameObject().SetActive(x10);
    if (isStage100Toggle) isStage100Toggle->gameObject().SetActive(x100);
}

void MapController::SetToggle(engine::Toggle* toggle, bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
}

// Keeps the two switches exclusive. If x100 is on and x10 is turned on, isStage10 becomes true and
// x100 is set to false.
void MapController::OnClickStage10Toggle() {
    if (switching_) return;
    isStage10 = isStage10Toggle && isStage10Toggle->isOn();
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("fast_stage", 1);
    if (isStage100Toggle && isStage100Toggle->isOn()) {
        isStage100 = !isStage10;
        // SetIsOn may call the other handler, and this flag makes it return at once instead of
        // answering back.
        switching_ = true;
        isStage100Toggle->SetIsOn(isStage100);
        switching_ = false;
    }
}

// The mirror of the x10 handler, without the tutorial count.
void MapController::OnClickStage100Toggle() {
    if (switching_) return;
    isStage100 = isStage100Toggle && isStage100Toggle->isOn();
    if (isStage10Toggle && isStage10Toggle->isOn()) {
        isStage10 = !isStage100;
        switching_ = true;
        isStage10Toggle->SetIsOn(isStage10);
        switching_ = false;
    }
}
