#pragma once
// The mission panel: daily, weekly and repeat tabs, their rows, the claim-all of each tab and the
// daily and weekly total rewards (free or bought). Counting happens in EventManager whether or not
// the panel is open; the panel only shows, pays and refreshes.

#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class MissionManager;
class Tab;

// The fields every mission sheet shares.
struct MissionSheetRow {
    int index = 0;
    std::string title, subTitle;
    int goal = 0;
    std::string goodsType;
    int goodsCount = 0;
    std::string path;
};

// One mission row. The kinds differ in their sheet, counter, claimed state, lock and tags.
class MissionRow : public engine::Component {
public:
    enum class Kind { Daily, Weekly, Repeat, Gatcha };
    explicit MissionRow(Kind k) : kind(k) {}

    void UpdateUI();
    void UpdateMissionInfo();
    void GetRewawrd();      // single claim with its own popup
    bool GetRewardAll();    // one member of a claim-all: adds to the shared list, no popup; true when claimed
    bool Claimable() const; // complete and (daily, weekly) not claimed yet
    void Start() override { UpdateUI(); }

    // The sheet row of a kind's mission, none when the sheet has no such row.
    static bool SheetRow(Kind kind, int index, MissionSheetRow& out);
    static int SheetSize(Kind kind);

    Kind kind;
    int index = 0;
    MissionSheetRow data;
    MissionManager* manager = nullptr;   // the panel whose header a claim refreshes; none on the summon screen
    engine::Text *TitleText = nullptr, *InfoText = nullptr, *CountText = nullptr, *RewardCountText = nullptr;
    engine::Slider* ProgressBar = nullptr;
    engine::Image* RewardImage = nullptr;
    engine::GameObject *NavButtonObject = nullptr, *GetButtonObject = nullptr, *CompleteButtonObject = nullptr;
    engine::Button* NavButton = nullptr;

    static inline int claims = 0;   // rows claimed this run (single or in a claim-all), for the status line

private:
    bool Claim(bool alone);
    int* Counter() const;
    bool Claimed() const;
};

class DailyMission : public MissionRow {
public:
    DailyMission() : MissionRow(Kind::Daily) {}
};
class WeeklyMission : public MissionRow {
public:
    WeeklyMission() : MissionRow(Kind::Weekly) {}
};
class RepeatMission : public MissionRow {
public:
    RepeatMission() : MissionRow(Kind::Repeat) {}
};
// A repeat mission shown again on the equipment summon screen, which stays open while summons
// count: the row follows its counter while it is shown.
class GatchaMission : public MissionRow {
public:
    GatchaMission() : MissionRow(Kind::Gatcha) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void Counted(int missionIndex);
    bool listening_ = false;
};

class MissionManager : public engine::Component {
public:
    MissionManager();

    void OnClickTab(int index);
    void UpdateDailyUI();
    void UpdateWeeklyUI();
    void UpdateRepeatUI();
    void GetTotalDailyReward();
    void BuyTotalDailyReward();
    void GetTotalWeeklyReward();
    void BuyTotalWeeklyReward();
    void GetDailyRewardAll();
    void GetWeeklyRewardAll();
    void GetRepeatRewardAll();
    void SendLog(int itemIndex, const std::string& goods_count);
    void CountingDailyMission(int index);
    void CountingWeeklyMission(int index);
    void CountingRepeatMission(int index);

    void OnEnable() override;
    void OnDisable() override;

    // Every mission of the tab claimed and its total not taken yet.
    static bool DailyTotalReady();
    static bool WeeklyTotalReady();

    std::array<std::string, 2> dailyRewardGemsType, weeklyRewardGemsType;
    std::array<int, 2> dailyRewardGemsCount{}, weeklyRewardGemsCount{};

    std::vector<Tab*> Tabs;
    std::vector<engine::GameObject*> Panels;
    std::vector<MissionRow*> DailyMissions, WeeklyMissions, RepeatMissions;
    std::array<engine::Image*, 2> DailyMissionRewardImages{}, WeeklyMissionRewardImages{};
    std::array<engine::Text*, 2> DailyMissionRewardCountTexts{}, WeeklyMissionRewardCountTexts{};
    engine::Text *DailyCountText = nullptr, *WeeklyCountText = nullptr;
    engine::Slider *DailyProgressBar = nullptr, *WeeklyProgressBar = nullptr;
    engine::GameObject *DailyDisable = nullptr, *DailyGetReward = nullptr, *DailyComplete = nullptr;
    engine::GameObject *WeeklyDisable = nullptr, *WeeklyGetReward = nullptr, *WeeklyComplete = nullptr;
    engine::GameObject *DailyGetRewardAll = nullptr, *DailyNotRewardAll = nullptr;
    engine::GameObject *WeeklyGetRewardAll = nullptr, *WeeklyNotRewardAll = nullptr;
    engine::GameObject *RepeatGetRewardAll = nullptr, *RepeatNotRewardAll = nullptr;
    int index = 0;

private:
    struct Total;
    void TakeTotal(const Total& total);
    void UpdateTabHeader(bool weekly);
    void RewardAll(std::vector<MissionRow*>& rows, const char* tag);
    void Listen(bool on);
    bool listening_ = false;
};
