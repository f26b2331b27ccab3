#pragma once
// The screen of one collection ladder of 32 entries (the auras, the pets): the list, the detail
// of the selected entry with the integrated level, reinforcement (one step, hold, reinforce-all),
// awakening, compose, compose-all, decompose and decompose-all. What differs between the ladders
// (record, sheets, currency, keys, texts, pictures, worn markers) is data in a LadderSpec; the
// aura and pet managers add wearing.
//
// Sections (CollectionLadder.cpp): rows and entries · selection and scrolling · detail ·
// integrated level · reinforcement · reinforce-all · awakening · compose · compose-all ·
// decompose · decompose-all · cells and tabs

#include "core/EnumManager.h"
#include "core/GameData.h"
#include "data/RecordTypes.h"

#include "engine/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
struct PlayerData;
struct GemData;
struct TimePackageInfo;
struct RewardItemData;
class CollectionItem;
class EquipOptionTab;

// One sheet row as the ladder reads it (the aura and pet sheets differ only in the stone field).
struct LadderRow {
    std::string equipGrade, equipName;
    std::string ownStat, ownStatInfo, ownStat2, ownStatInfo2;
    float ownAddValue = 0, ownAddValue2 = 0;
    std::string useStat, useStatInfo;
    float useValue = 0, useAddValue = 0;
    int limitLv = 0;
    int upgradeCost = 0;
    int materialCount = 4;
    double stoneCount = 0;        // stones per decomposed copy; 0 = not decomposable
    std::vector<int> advUpLevel;  // awakening gates
};

struct LadderSpec {
    // ---- record and sheets
    LadderEntry* (*entry)(PlayerData&, int index);   // none outside the list
    int PlayerData::*sumLevel;
    double GemData::*stones;
    TimePackageInfo PlayerData::*spentTrack;             // null: stones spent are counted nowhere
    EnumManager::Gems gem;
    const char* stoneCode;                               // the decompose reward's item code
    EnumManager::RewardItem rewardKind;                  // of composed entries
    std::vector<LadderRow> (*rows)(const GameData::Tables&);
    std::vector<std::pair<int, float>> (*tiers)(const GameData::Tables&);   // (sumLv, abilityValue)

    // ---- keys
    const char *lockReinforce, *lockCompose, *lockDecompose;
    const char *saveReinforce, *saveCompose, *saveComposeAll, *saveDecompose, *saveDecomposeAll;
    const char *guideReinforce, *guideWear;

    // ---- texts
    const char* stonesShort;          // too few stones
    const char* lastCompose;          // compose of the last entry
    const char* composeNone;          // compose counter 0
    const char* composeAllNone;
    const char* decomposeNone;        // decompose counter 0
    const char* decomposeAllNone;
    int decomposeLowBelow;            // below it the low-grade refusal, from it the soul one
    const char* decomposeLow;
    const char* decomposeSoul;
    const char* awakeningCopy;        // "현재 등급 오라 1개"
    const char* stoneName;            // in the reinforce-all text
    const char* noun;                 // "오라": the integrated-level labels
    const char* notOwned;

    // ---- pictures and markers
    std::string (*icon)(int index);
    bool stars;                                          // a row of index % 4 + 1 stars
    bool (*wornCell)(const PlayerData&, int index);
    bool (*wornDetail)(const PlayerData&, int index);
    int (*firstSelection)(const PlayerData&);            // when the screen becomes active
};

class CollectionLadder : public engine::Component {
public:
    static constexpr int kEntries = 32;
    static constexpr int kMaxReinforceSteps = 700;
    static constexpr int kAdvTab = 3;
    static constexpr int kSoulFrom = 28;                 // no gates, no awakening
    static constexpr int kComposeAllLastSource = 26;

    explicit CollectionLadder(const LadderSpec& ladder) : spec(ladder) {}

    // ---- selection, list and tabs
    void SelectItem(int index);                          // -1 selects 0
    void ScrollToItem(int index);
    void OnClickTab(int index);                          // option tab
    void SetAdvReinforceTab(int index);
    void SetListData();                                  // every cell
    void SetEquipInfo();
    void SetReinforceAbility();

    // ---- reinforcement and awakening
    void OnClickReinforceButton();
    // One step with every check, the lock included; false (after its toast, if any) when
    // refused. The reinforce button's hold repeats it.
    bool ReinforceStep();
    void OpenReinforceAllPanel();
    void MaxReinforce();
    void OnClickAdvReinforce();

    // ---- compose and decompose
    void OpenComposePanel();
    void SetComposeInfo();
    void OnClickComposeButton();
    void OnClickMinusComposeCountButton();
    void OnClickPlusComposeCountButton();
    void OnClickMinComposeButton();
    void OnClickMaxComposeButton();
    void ComposeAllButton();
    void ComposeAllButton2();
    void OpenDecomposePanel();
    void SetDecomposeInfo();
    void OnClickDecomposeButton();
    void OnClickMinusDecomposeCountButton();
    void OnClickPlusDecomposeCountButton();
    void OnClickMinDecomposeButton();
    void OnClickMaxDecomposeButton();
    void OpenDecomposeAllPanel();
    void DecomposeAllButton();

    // The entry and sheet row of an index; none outside the ladder.
    LadderEntry* Entry(int index) const;
    const LadderRow* Row(int index) const;
    // k <= 5 and the level at gate k (never for soul entries).
    bool AtGate(int index) const;

    const LadderSpec& spec;

    // ---- screen state (not saved)
    int selectIndex = 0;
    int composeItemCount = 0;
    int decomposeItemCount = 0;
    int tabIndex = 0;
    int itemsPerRow = 4;
    float itemHeight = 170;
    float itemSpacing = 10;
    float topPadding = 5;

    // ---- widgets (the screen builder sets them; any may be absent)
    std::vector<CollectionItem*> Items;
    engine::ScrollRect* ItemScroll = nullptr;
    std::vector<EquipOptionTab*> Tabs;
    std::vector<engine::GameObject*> Panels;

    engine::Image* ItemImage = nullptr;                  // the selected entry's picture
    std::vector<engine::GameObject*> Stars;
    std::vector<engine::GameObject*> PreviewObjects;     // one shown per effect band
    engine::GameObject* EffectTransform = nullptr;       // where "UpgradeEffect" appears
    engine::GameObject* UseMark = nullptr;
    engine::Text* AdvLevelText = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* UseStatText = nullptr;
    engine::Text* UseValueText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Text* OwnStatText = nullptr;
    engine::Text* OwnValueText = nullptr;
    engine::GameObject* OwnPanel2 = nullptr;
    engine::Text* OwnStatText2 = nullptr;
    engine::Text* OwnValueText2 = nullptr;
    engine::Text* ReinforceAbilityText = nullptr;
    engine::Text* ReinforceLevelText = nullptr;
    engine::Image* WearButtonImage = nullptr;
    engine::Image* ComposeButtonImage = nullptr;
    engine::Image* ReinforceButtonImage = nullptr;
    engine::Image* DecomposeButtonImage = nullptr;

    // awakening panel (option tab 3)
    engine::GameObject* AdvEnablePanel = nullptr;
    engine::GameObject* AdvDisablePanel = nullptr;
    engine::Text* AdvGradeText = nullptr;
    engine::Image* AdvGradeImage = nullptr;
    engine::Image* AdvGradeFrame = nullptr;
    engine::Image* AdvIcon = nullptr;
    std::vector<engine::GameObject*> AdvStars;
    engine::Image* AdvCountBar = nullptr;
    engine::Text* AdvCountText = nullptr;
    engine::Text* AdvConditionText = nullptr;
    engine::Text* AdvNextLimitText = nullptr;
    engine::Image* AdvButtonImage = nullptr;

    // confirmation windows
    engine::GameObject* ReinforceAllPanel = nullptr;
    engine::Text* ReinforceAllText = nullptr;
    engine::GameObject* ComposePanel = nullptr;
    engine::GameObject* ComposeEnablePanel = nullptr;
    engine::GameObject* ComposeDisablePanel = nullptr;
    engine::Image* ComposeCurrentIcon = nullptr;
    engine::Image* ComposeNextIcon = nullptr;
    std::vector<engine::GameObject*> CurrentEquipStars, NextEquipStars;
    engine::Text* ComposeCurrentCountText = nullptr;
    engine::Text* ComposeNextCountText = nullptr;
    engine::Text* ComposeCountText = nullptr;
    engine::Image* ComposeConfirmImage = nullptr;
    engine::GameObject* ComposeAllPanel = nullptr;
    engine::GameObject* DecomposePanel = nullptr;
    engine::GameObject* DecomposeEnablePanel = nullptr;
    engine::GameObject* DecomposeDisablePanel = nullptr;
    engine::Image* DecomposeIcon = nullptr;
    std::vector<engine::GameObject*> CurrentEquipStars2;
    engine::Text* DecomposeCurrentCountText = nullptr;
    engine::Text* DecomposeStoneText = nullptr;
    engine::Text* DecomposeCountText = nullptr;
    engine::Text* DecomposeInfoText = nullptr;
    engine::Image* DecomposeConfirmImage = nullptr;
    engine::GameObject* DecomposeAllPanel = nullptr;

protected:
    void Start() override;
    void OnEnable() override;

    // Whether the selected entry is owned; says so when not.
    bool SelectedOwned() const;
    // The use flag on entry `index` only.
    void MarkUse(int index);
    // Wearing's common tail: cells, reselection, sound, the character's look, the stats, the
    // guide counter and the toast.
    void AfterWear();
    LadderEntry* Selected() const { return Entry(selectIndex); }
    // Lights index % 4 + 1 of `stars` (all hidden for a ladder without stars or index < 0).
    void LightStars(const std::vector<engine::GameObject*>& stars, int index) const;

private:
    const std::vector<LadderRow>& Rows() const;
    void Reward(std::vector<RewardItemData> entries, const char* tag) const;
    void AfterReinforce();

    mutable std::vector<LadderRow> rows_;
    mutable const GameData::Tables* rowsFrom_ = nullptr;
};
