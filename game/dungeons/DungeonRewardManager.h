#pragma once
// The result panel every key-dungeon, tower and promotion-trial run and every world-boss fight
// ends on: it shows the outcome, credits the rewards through its cells, advances the progress
// and the entry row, spends the key, reports missions and the guide, saves, and after a
// 3-second countdown starts the next run of the same map or returns to the normal stage.
// One result per scene: a second one is logged and ignored.
//
// Sections: results · clear steps · countdown · buttons

#include "core/Singleton.h"
#include "data/BigValue.h"

#include "engine/Routine.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
class DungeonRewardItem;

class DungeonRewardManager : public Singleton<DungeonRewardManager> {
public:
    // ---- results
    void SetDungeonResult(bool isClear);     // the map kind is GameController::nowMap
    void SetWorldBossResult(BigValue score);
    // The world-boss tier of a score: the number of worldBossInfo rows whose boss hit points x 3
    // lie below it, minus one (-1: none).
    static int WorldBossTier(const BigValue& score);

    // ---- buttons
    void NextButton();
    void ExitButton();
    void OnClickCheckBox();
    void UpdateUI();

    engine::GameObject* ResultPanel = nullptr;
    engine::Text* ResultInfoText = nullptr;
    engine::Animator* ResultAni = nullptr;
    engine::Text* TimeCountText = nullptr;
    std::vector<DungeonRewardItem*> DungeonRewardItems;
    engine::GameObject* NextButtonObj = nullptr;
    engine::Text* NextButtonText = nullptr;
    engine::GameObject* ToggleObject = nullptr;
    engine::Image* CheckBox = nullptr;
    // Key icons beside the next button, by key-dungeon slot.
    std::vector<engine::GameObject*> KeyIcons;

    int keyCount = 0;                 // > 0: the countdown moves on to the next run
    // Over the whole run of the game, for the status line: results shown, and of them clears.
    static inline int results = 0, clears = 0;
    bool duaringMoveScene = false;    // a map switch has begun; next and exit do nothing

private:
    bool Begin();                     // false (logged) when this scene already showed a result
    void ShowCell(std::size_t i, const std::string& type, double count);
    void ShowNext(bool visible);
    void KeyDungeonClear();
    void TowerClear(bool research);
    void PromotionClear();
    void StartCountdown();
    engine::Routine RewardPanelTime();

    bool resultShown_ = false;
    engine::RoutineId countdown_ = 0;
};
