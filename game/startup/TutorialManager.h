#pragma once
// The guide missions: one task at a time on a bar of the normal-stage screen, claimed for a
// reward, and the step reached unlocks menus, tabs and dungeons. Every feature reports what the
// player did through CheckCount; only a report of the current mission's type counts.
//
// The five unlock lists are filled when the manager is created, before the router sets up its
// tabs from them (the scene builder creates this manager first).
//
// Sections: unlock rules · reports and progress · claims · the bar

#include "core/GameData.h"
#include "core/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}
class DungeonRewardItem;

class TutorialManager : public Singleton<TutorialManager> {
public:
    // `sheets` null: the loaded sheets. Else they must outlive the manager.
    explicit TutorialManager(const GameData::Tables* sheets = nullptr) : sheets_(sheets) {}

    // ---- unlock rules
    std::vector<UnlockInfoObj> unlockDungeonInfos, unlockMenuInfos, unlockAbilityInfos, unlockRelicInfos,
        unlockDungeonChallengeInfos;
    // A rule of value v is met once guide mission number v is current or claimed.
    static bool IsUnlocked(const UnlockInfoObj& rule);
    // Row `index` of a list; null past its end.
    static const UnlockInfoObj* Rule(const std::vector<UnlockInfoObj>& list, int index);
    // True (after the toast) while menu rule `index` is locked; a position without a rule is open.
    bool CheckLockMenu(int index);

    // ---- reports and progress
    void CheckCount(const std::string& type, int count);
    int GetMissionCount() const;

    // ---- claims
    void MissionComplete();
    void OpenRewardPanel();

    // ---- the bar
    void GetTutorialData();
    void UpdateUI();

    int index = 0;                        // the table in use: 0 tutorial, 1 newTutorial
    int tutorialLength = 0;
    const TutorialObj* data = nullptr;     // current row of table 0
    const NewTutorialObj* data1 = nullptr; // current row of table 1
    bool isComplete = false;

    // Scene objects.
    engine::GameObject* TutorialPanel = nullptr;
    std::vector<engine::GameObject*> MenuLockIcons;   // by menu rule position
    engine::GameObject* CompletePanel = nullptr;
    engine::GameObject* CompleteEffect = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Slider* CountSlider = nullptr;
    engine::Text* SliderText = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text* CountText = nullptr;
    engine::GameObject* FingerObject = nullptr;
    engine::GameObject* QuickMoveTextObj = nullptr;
    engine::Text* QuickMoveText = nullptr;
    engine::GameObject* RewardType1 = nullptr;
    engine::GameObject* RewardType2 = nullptr;
    engine::Button* NavButton = nullptr;
    engine::GameObject* RewardPanel = nullptr;
    engine::Text* PanelTitleText = nullptr;
    engine::Text* PanelSubText = nullptr;
    std::vector<DungeonRewardItem*> Items;             // reward slots of the list panel
    engine::GameObject* FastStageFinger = nullptr;

    static std::string LockText(int value);   // "가이드 미션 v 이상 달성 시 잠금 해제"

    void Awake() override;
    void OnEnable() override;

private:
    const GameData::Tables& Sheets() const;
    bool HasMission() const;
    const std::string& CurrentType() const;
    void FillUnlockLists();
    void SetReward(const std::string& type, int count);
    void ClaimedNewLevel(int bossLevel);
    void SingleClaim(int bossLevel);
    void BatchClaim();

    const GameData::Tables* sheets_ = nullptr;
};
