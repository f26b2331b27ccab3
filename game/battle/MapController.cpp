#include "battle/MapController.h"

#include "battle/StageLinks.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "skills/SkillController.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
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

void SetSlider(engine::Slider* slider, float max, float value) {
    if (!slider) return;
    slider->SetMaxValue(max);
    slider->SetValue(value);
}

bool Contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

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
    if (!DataController::playerData().isFirstStart) {
        StageLinks::SetStoryPanel();   // the story calls StartGame again when it ends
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
    StageLinks::ResetCleanTime();
    engine::Time::SetTimeScale(1);
    Show(TowerTipPanel, false);
    StageLinks::StopMotion();
    StageLinks::ResetCharacterState();

    const int kind = static_cast<int>(mapEnum);
    if (kind < 0 || kind >= 13) return;
    const MapRow& row = kRows[kind];
    game->dungeonPath = row.dungeonPath;
    game->nowMap = mapEnum;
    if (mapEnum != MapKind::NomalStage) StageLinks::ChangeBGM(row.music);
    Show(mapRoots[static_cast<std::size_t>(kind)], true);
    if (mapEnum == MapKind::NomalStage) {
        SetStageInfo();
        return;
    }
    if (mapEnum == MapKind::InfinityTower) Show(TowerTipPanel, true);
    switch (row.camera) {
        case MapRow::Camera::Character: StageLinks::FollowTarget(StageLinks::Character()); break;
        case MapRow::Camera::WorldBoss: StageLinks::FollowTarget(WorldBossTransform); break;
        case MapRow::Camera::RealWorldBoss: StageLinks::FollowTarget(RealWorldBossTransform); break;
        case MapRow::Camera::Promotion: StageLinks::FollowTarget(PromotionMapTransform); break;
    }
    StageLinks::SetCameraBounds(Maps[static_cast<std::size_t>(kind)]);
    StageLinks::PlaceCharacter(startPositions[static_cast<std::size_t>(kind)]);
}

void MapController::MoveScene(MapKind mapEnum) {
    CancelInvoke("SetStageInfo");
    if (GameController* game = GameController::Instance()) game->nowMap = mapEnum;
    StageLinks::ChangeScene(1);
}

void MapController::InitDungeonBoss() {
    StageLinks::StopMotion();
    StageLinks::ResetHp();
    StageLinks::SetInvincibility(true);
    if (BossEffectAni) BossEffectAni->Play("New Animation");
    StageLinks::PlayUISound(3, 1);
    StageLinks::ChangeBGM(7);
    EventManager::Instance().InitDungeonBossMonster();
}

void MapController::InitBossAni() {
    if (BossEffectAni) BossEffectAni->Play("New Animation");
}

// ---- stage labels -----------------------------------------------------------------------------

std::string MapController::GetStageInfo(int stageIndex) {
    stageIndex = std::max(stageIndex, 0);
    return GetStageTitle(stageIndex) + " " + std::to_string(stageIndex / 100 + 1) + " - " +
           std::to_string(stageIndex % 100 + 1);
}

std::string MapController::GetStageTitle(int stageIndex) {
    stageIndex = std::max(stageIndex, 0);
    return mapNames[static_cast<std::size_t>((stageIndex / 100) % 5)];
}

std::string MapController::GetStageLevelInfo(int stageIndex) {
    stageIndex = std::max(stageIndex, 0);
    return std::to_string(stageIndex / 100 + 1) + " - " + std::to_string(stageIndex % 100 + 1);
}

// ---- stage loop -------------------------------------------------------------------------------

int MapController::StageOffset() const { return isStage10 ? 9 : isStage100 ? 99 : 0; }
int MapController::ClearCount() const { return isStage10 ? 10 : isStage100 ? 100 : 1; }

void MapController::SetStageInfo() {
    GameController* game = GameController::Instance();
    if (!game) return;
    PlayerData& pd = DataController::playerData();
    StageLinks::ResetCharacterState();
    game->isBossMonsterSpawn = false;
    game->stageDieMonsterCount = 0;
    EventManager::Instance().DespawnSummon();
    EventManager::Instance().ChangeAutoBoss();
    StageLinks::SetMainUI(0);
    monsterIndex = (std::max(pd.nomalStageIndex, 0) / 10) % 30 + 1;

    if (Contains(game->menuLock, "fast_stage")) {
        ShowSwitches(false, false);
    } else if (pd.maxStageIndex >= 50) {
        const bool frontier = pd.nomalStageIndex == pd.maxStageIndex;
        ShowSwitches(frontier, pd.maxStageIndex >= 500 && frontier);
    } else {
        ShowSwitches(false, false);
    }

    StageLinks::SetSkillAlert();
    StageLinks::SetStatAlert();
    SetStageBar();
    StageLinks::FollowTarget(StageLinks::Character());
    SetText(StageText, GetStageInfo(pd.nomalStageIndex));
    const int region = (std::max(pd.nomalStageIndex, 0) / 100) % 5;
    EventManager::Instance().ReplaceMap(region);
    StageLinks::ChangeBGM(region);
    StageLinks::SettingScreenSize();
    StageLinks::SetCameraBounds(Maps[0]);
    StageLinks::PlaceCharacter({0, 0, 0});
    StageLinks::SetSkin();
    Invoke("SetMonsterAndReTarget", 0.5f, [this] { SetMonsterAndReTarget(); });
    SetMonsterCount();
}

void MapController::SetMonsterAndReTarget() {
    StageLinks::ReTarget();
    if (SkillController* skills = SkillController::Instance()) skills->DelaySkillActivate();
    EventManager::Instance().SetMonster();
    EventManager::Instance().SpawnSummon();
}

void MapController::SetMonsterCount() {
    GameController* game = GameController::Instance();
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
            if (pd.isAutoBoss)
                StageBossButton();
            else
                Show(BossFingerObject, pd.maxStageIndex == 0);
        }
    } else if (pd.nomalStageIndex == pd.maxStageIndex) {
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

void MapController::StageBossButton() {
    GameController* game = GameController::Instance();
    if (!game) return;
    PlayerData& pd = DataController::playerData();
    if (pd.nomalStageIndex != pd.maxStageIndex) {
        if (StageLinks::isDie()) return;
        pd.nomalStageIndex = pd.maxStageIndex;
        MoveScene(MapKind::NomalStage);
        return;
    }
    if (game->isBossMonsterSpawn) {
        game->isBossMonsterSpawn = false;
        game->stageDieMonsterCount = 0;
        RunBoss();
        return;
    }
    if (game->stageDieMonsterCount < DataController::GetStageClearCount(pd.nomalStageIndex)) return;

    game->isBossMonsterSpawn = true;
    ShowSwitches(false, false);
    game->stageDieMonsterCount = 0;
    Show(MonsterIcon, false);
    SetText(MonsterCountText, "도망가기");
    if (BossEffectAni) BossEffectAni->Play("New Animation");
    StageLinks::StopMotion();
    StageLinks::ResetHp();
    StageLinks::SetInvincibility(true);
    EventManager::Instance().InitBossMonster();
    Show(BossFingerObject, false);
    SetBossBar();
    StageLinks::PlayUISound(3, 1);
    StageLinks::ChangeBGM(7);
    pd.isAutoBoss = true;
    EventManager::Instance().ChangeAutoBoss();
}

void MapController::SetBossBar() {
    const PlayerData& pd = DataController::playerData();
    Show(TimeIcon, true);
    bossTicks_ = 300;
    bossTime = 30;
    SetSlider(BossTimeSlider, 30, 30);
    SetSlider(MonsterCountSlider, 1, 1);
    hp = DataController::GetMonsterHp(pd.nomalStageIndex + StageOffset(), true);
    curHp = hp;
    SetBossHpText();
}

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
    if (!game || !game->isBossMonsterSpawn || bossTicks_ <= 0) return;
    // Counted in whole ticks: 300 ticks of 0.1 s end the fight, whatever float sums would say.
    --bossTicks_;
    bossTime = static_cast<float>(bossTicks_) / 10.0f;
    if (BossTimeSlider) BossTimeSlider->SetValue(bossTime);
    std::string text = std::to_string(bossTicks_ / 10);
    if (bossTicks_ % 10 != 0) {
        text += '.';
        text += std::to_string(bossTicks_ % 10);
    }
    SetText(TimeText, text + "s");
    if (bossTicks_ <= 0) {
        bossTime = 0;
        Show(TimeIcon, false);
        StageLinks::Die();
        EventManager::Instance().PushBossMonster();
    }
}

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

void MapController::RunBoss() {
    DataController::playerData().isAutoBoss = false;
    isStage10 = isStage100 = false;
    SetToggle(isStage10Toggle, false);
    SetToggle(isStage100Toggle, false);
    EventManager::Instance().ChangeAutoBoss();
    CancelInvoke();
    EventManager::Instance().PushBossMonster();
    StageLinks::StopMotion();
    if (MoveAnimator) MoveAnimator->Play("MoveMap");
    Invoke("SetStageInfo", 0.5f, [this] { SetStageInfo(); });
}

void MapController::PrevStageWithDie() {
    CancelInvoke();
    if (MoveAnimator) MoveAnimator->Play("MoveMap");
    StageLinks::DespawnAll(false);
    PlayerData& pd = DataController::playerData();
    if (pd.nomalStageIndex > 0) pd.nomalStageIndex -= 1;
    pd.isAutoBoss = false;
    isStage10 = isStage100 = false;
    SetToggle(isStage10Toggle, false);
    SetToggle(isStage100Toggle, false);
    Invoke("SetStageInfo", 1.0f, [this] { SetStageInfo(); });
}

void MapController::DelaySetStage() {
    CancelInvoke();
    StageLinks::StopMotion();
    StageLinks::DespawnAll(false);
    if (MoveAnimator) MoveAnimator->Play("MoveMap");
    Invoke("SetStageInfo", 0.5f, [this] { SetStageInfo(); });
}

// ---- fast switches ----------------------------------------------------------------------------

void MapController::ShowSwitches(bool x10, bool x100) {
    if (isStage10Toggle) isStage10Toggle->gameObject().SetActive(x10);
    if (isStage100Toggle) isStage100Toggle->gameObject().SetActive(x100);
}

void MapController::SetToggle(engine::Toggle* toggle, bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
}

void MapController::OnClickStage10Toggle() {
    if (switching_) return;
    isStage10 = isStage10Toggle && isStage10Toggle->isOn();
    StageLinks::CheckCount("fast_stage", 1);
    if (isStage100Toggle && isStage100Toggle->isOn()) {
        isStage100 = !isStage10;
        switching_ = true;
        isStage100Toggle->SetIsOn(isStage100);
        switching_ = false;
    }
}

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
