#pragma once
// The clear panel, opened after the stage boss dies: grants the clear reward on the frontier,
// advances the stage by 1, 10 or 100, saves, and moves on by itself after 2 seconds.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class DungeonRewardItem;

class StageClearPanel : public engine::Component {
public:
    void NextStage() { time = 0; }   // skip: the countdown ends at its next step
    // The clear's gold for `count` stages from `stage`: 10 x the drop gold of each x 1000 x 0.5.
    static double ClearGold(int stage, int count);

    engine::Text* TitleText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* PanelTimeText = nullptr;
    engine::Animator* Ani = nullptr;
    float time = 0;
    std::vector<DungeonRewardItem*> RewardItems;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool counting_ = false;   // the countdown runs; closing the panel then counts as the skip
    engine::Routine RewardPanelTime();
    void Close();
};
