#pragma once
// The battle scene's conductor: enters a map kind (the normal stage or a dungeon root), builds the
// stage labels, and runs the normal-stage loop: set-up, the kill counter and its button, the boss
// call, the 30 s boss timer and bar, the flight, the fall-back after a death and the two
// fast-stage switches.
//
// Sections: map switch · stage labels · stage loop · fast switches · scene fields

#include "core/EnumManager.h"
#include "core/Singleton.h"
#include "data/BigValue.h"

#include "engine/Math.h"

#include <array>
#include <string>

namespace engine {
class Animator;
class GameObject;
class Image;
class PolygonCollider2D;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class MapController : public Singleton<MapController> {
public:
    // ---- map switch ----
    void StartGame();
    void SetMap(EnumManager::Maps mapEnum);
    void MoveScene(EnumManager::Maps mapEnum);
    void InitDungeonBoss();
    void InitBossAni();

    // ---- stage labels (stage indexes are 0-based) ----
    static std::string GetStageInfo(int stageIndex);        // "무너진 신전 1 - 1"
    static std::string GetStageTitle(int stageIndex);       // "무너진 신전"
    static std::string GetStageLevelInfo(int stageIndex);   // "1 - 1"

    // ---- stage loop ----
    void SetStageInfo();
    void SetMonsterCount();
    void StageBossButton();
    void RunBoss();
    void SetBossBar();
    void SetStageBar();
    void BossTime();
    void GetDamaged(BigValue damage);
    void PrevStageWithDie();
    void DelaySetStage();
    void SetMonsterAndReTarget();

    // ---- fast switches ----
    void OnClickStage10Toggle();
    void OnClickStage100Toggle();
    // 9 with x10 on, 99 with x100 on, else 0: the boss stage's distance from the stage played.
    int StageOffset() const;
    // 10, 100 or 1: how far a clear advances.
    int ClearCount() const;

    // ---- scene fields ----
    std::array<engine::GameObject*, 13> mapRoots{};         // by map kind: StageMap ... hextechDungeonMap
    std::array<engine::PolygonCollider2D*, 13> Maps{};      // camera bounds by map kind
    std::array<engine::Vector3, 13> startPositions{};      // the character's start by map kind
    engine::Transform* WorldBossTransform = nullptr;
    engine::Transform* RealWorldBossTransform = nullptr;
    engine::Transform* PromotionMapTransform = nullptr;
    engine::GameObject* TowerTipPanel = nullptr;
    engine::Animator* BossEffectAni = nullptr;
    engine::Animator* MoveAnimator = nullptr;
    static inline const std::array<std::string, 5> mapNames{"무너진 신전", "어두운 협곡", "심연의 동굴", "혼돈의 숲", "황폐한 사막"};

    int monsterIndex = 1;                                   // 1..30, the stage's monster kind
    engine::Toggle* isStage10Toggle = nullptr;
    engine::Toggle* isStage100Toggle = nullptr;
    bool isStage10 = false, isStage100 = false;

    engine::Text* MonsterCountText = nullptr;
    engine::Slider* MonsterCountSlider = nullptr;
    engine::GameObject* MonsterIcon = nullptr;
    engine::GameObject* NextIcon = nullptr;
    engine::Image* BossButtonImage = nullptr;
    engine::Animator* BossButtonShiny = nullptr;
    engine::GameObject* BossFingerObject = nullptr;
    engine::Text* StageText = nullptr;
    engine::GameObject* TimeIcon = nullptr;
    engine::Slider* BossTimeSlider = nullptr;
    engine::Text* TimeText = nullptr;
    float bossTime = 0;                                     // seconds left in the boss fight
    BigValue hp, curHp;                                     // the boss as its bar shows it

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSwitches(bool x10, bool x100);
    void SetToggle(engine::Toggle* toggle, bool isOn);
    void SetBossHpText();

    int bossTicks_ = 0;       // 0.1 s ticks left, so 300 ticks end the fight exactly
    bool switching_ = false;  // a switch is being set by the other's handler
};
