#pragma once
// A row of the guild missions tab and a row of the guild siege's score list. A mission's progress
// and claim live in the player record; its claim is reported to the guild server first and paid
// only on the server's "SUCCESS".

#include "core/sheets/MissionSheets.h"

#include "engine/Component.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class GuildMission : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI();
    void UpdateMissionInfo();
    void GetRewawrd();
    void GetRewardCallback(const std::string& reply);
    // Claimable: not claimed today and the progress reached the goal.
    bool Claimable() const;
    // The row's share of a claim the server accepted: its reward entry, claimed, buttons.
    void GetRewardAll();
    // "ruby" rewards grow with the guild level; any other item stays as the sheet says.
    int RewardMultiplier() const;

    int index = 0;
    GuildMissionObj data;
    int rewardCount = 1;
    engine::Text *TitleText = nullptr, *InfoText = nullptr, *CountText = nullptr, *RewardCountText = nullptr;
    engine::Image* RewardImage = nullptr;
    engine::Slider* ProgressBar = nullptr;
    engine::Button* NavButton = nullptr;
    engine::GameObject *NavButtonObject = nullptr, *GetButtonObject = nullptr, *CompleteButtonObject = nullptr;

private:
    void Navigate();
};

class GuildScoreItem : public engine::Component {
public:
    void SetScoreInfo(const std::string& name, const std::string& total, const std::string& score);
    void PushItem();
    // A server score text in the two-unit form; a text that is no number is shown as it came.
    static std::string FormatScore(const std::string& digits);

    engine::Text *NameText = nullptr, *ScoreText = nullptr;
};
