#pragma once
// The equipment screen: eight ladders of items in three groups, the item grid, the detail of
// the selected item, wearing, reinforcement with its hold-to-repeat and reinforce-all,
// awakening, compose and decompose. It acts on the shown kind and the selected item; every
// change goes to the player record, then the stat model recomputes.
//
// Sections (EquipManager.cpp): showing · kinds and tabs · grid and selection · detail texts ·
// wearing.  (EquipReinforce.cpp): one step · hold · reinforce-all · awakening.
// (EquipCompose.cpp): compose · compose-all · decompose · decompose-all.

#include "core/Singleton.h"
#include "core/sheets/CollectibleSheets.h"
#include "data/RecordTypes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class EquipItem;

// Built so far: opening on a type and the critical-rate gates; the equipment screen is not built.
class EquipManager : public Singleton<EquipManager> {
public:
    // ---- showing, kinds and tabs
    void OnClickLeftTab(int index);   // group 0 to 2; others only remembered
    void NavMenuOpen(int index);      // kind 0 to 7, refused with a toast while locked
    void SelectMenu(int index);
    void CheckLockTab();

    // The refusal toast for kinds 5 to 7 while "criRate_1" to "criRate_3" is below its maximum;
    // none when the kind is open.
    static std::optional<std::string> CriLockMessage(int type);
    // 0 for staff and book, 1 for hat to robe, 2 for ring to earring.
    static int GroupOf(int type);
    // Whether the gold stat ("criRate_1" .. "criRate_4") is at its maximum level.
    static bool CriAtMax(int tier);

    // ---- grid and selection
    void SetEquipList();
    void SetEquipListData();
    void SelectItem(const std::string& equipType, int index);
    void ScrollToItem(int index);

    // ---- detail texts
    void SetEquipInfo();
    void SetReinforceAbility();
    void SetAdvInfo();                // the awakening panel

    // ---- wearing
    void OnClickWearButton();
    void OnClickAutoWear();

    // ---- reinforcement and awakening
    void OnClickReinforceButton();
    // One step with every check; false (after its toast, if any) when refused. The reinforce
    // button's hold-to-repeat takes it on the press and then every 0.05 s until a refusal.
    bool ReinforceStep();
    void OpenReinforceAllPanel();
    void MaxReinforce();
    void OnClickAdvUp();
    static constexpr int kMaxReinforceSteps = 700;

    // ---- compose and decompose
    void OpenComposePanel();
    void OpenDecomposePanel();
    void SetComposeInfo();
    void SetDecomposeInfo();
    void OnClickMinusComposeCountButton();
    void OnClickPlusComposeCountButton();
    void OnClickMinComposeButton();
    void OnClickMaxComposeButton();
    void OnClickMinusDecomposeCountButton();
    void OnClickPlusDecomposeCountButton();
    void OnClickMinDecomposeButton();
    void OnClickMaxDecomposeButton();
    void OnClickComposeButton();
    void OnClickDecomposeButton();
    void ComposeAllButton();
    void ComposeAllButton2();
    void DecomposeAllButton();

    // The owned entries and sheet rows of a kind (empty for others).
    static std::vector<EquipData>* DatasOf(int type);
    // The records of a type word ("staff" .. "earring"); none for any other word.
    static std::vector<EquipData>* DatasOf(std::string_view type);
    static const std::vector<EquipInfoObj>* InfosOf(int type);
    static int* WornIndexOf(int type);

    // ---- screen state (not saved)
    int selectEquipType = 0;
    int selectEquipIndex = 0;
    std::vector<EquipInfoObj> selectedEquipInfos;
    int composeItemCount = 0;
    int decomposeItemCount = 0;
    int lastLeftTabIndex = 0;
    int lastShowTabIndex1 = 0;
    int lastShowTabIndex2 = 2;
    int lastShowTabIndex3 = 5;
    const std::array<std::string, 8> equipTypeStrings{"staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"};
    int itemsPerRow = 4;
    float itemHeight = 170;
    float itemSpacing = 10;
    float topPadding = 5;

    // ---- widgets (the screen builder sets them; any may be absent)
    std::vector<engine::GameObject*> GroupPanels;                   // 3
    std::array<engine::GameObject*, 3> LeftTabNomal{}, LeftTabSelect{};
    engine::GameObject* LeftTabLock = nullptr;                      // group 2's lock mark
    std::array<engine::GameObject*, 8> TypeTabNomal{}, TypeTabSelect{};
    engine::GameObject* NecklaceLock = nullptr;
    engine::GameObject* EarringLock = nullptr;
    std::vector<EquipItem*> EquipItems;                             // 44 cells
    engine::ScrollRect* ItemScroll = nullptr;

    engine::Image* EquipImage = nullptr;                            // the big icon
    std::vector<engine::GameObject*> Stars;                         // 4
    engine::GameObject* UseMark = nullptr;
    engine::Text* AdvLevelText = nullptr;
    engine::Text* EquipNameText = nullptr;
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
    engine::GameObject* EffectParent = nullptr;                     // where "UpgradeEffect" appears

    engine::GameObject* ReinforceAllPanel = nullptr;
    engine::Text* ReinforceAllText = nullptr;

    // awakening panel (option tab 3)
    std::vector<engine::Text*> AdvStepTexts, AdvStepEffectTexts;    // 6 rows
    engine::Image* AdvGradeImage = nullptr;
    engine::Image* AdvGradeFrame = nullptr;
    engine::Image* AdvIcon = nullptr;
    std::vector<engine::GameObject*> AdvStars;
    engine::Image* AdvCountBar = nullptr;
    engine::Text* AdvCountText = nullptr;
    engine::GameObject* AdvMaxPanel = nullptr;                      // the completed look
    engine::Text* AdvMaxText = nullptr;
    engine::Text* AdvConditionText = nullptr;
    engine::Text* AdvEffectText = nullptr;
    engine::Text* AdvNextLimitText = nullptr;
    engine::Image* AdvButtonImage = nullptr;

    // compose and decompose panels
    engine::GameObject* ComposePanel = nullptr;
    engine::GameObject* ComposeEnablePanel = nullptr;
    engine::GameObject* ComposeDisablePanel = nullptr;
    engine::Image* ComposeCurrentIcon = nullptr;
    engine::Image* ComposeNextIcon = nullptr;
    std::vector<engine::GameObject*> ComposeCurrentStars, ComposeNextStars;
    engine::Text* ComposeCurrentCountText = nullptr;
    engine::Text* ComposeNextCountText = nullptr;
    engine::Text* ComposeCountText = nullptr;
    engine::Image* ComposeConfirmImage = nullptr;
    engine::GameObject* ComposeAllPanel = nullptr;
    engine::GameObject* DecomposePanel = nullptr;
    engine::GameObject* DecomposeEnablePanel = nullptr;
    engine::GameObject* DecomposeDisablePanel = nullptr;
    engine::Image* DecomposeIcon = nullptr;
    std::vector<engine::GameObject*> DecomposeStars;
    engine::Text* DecomposeCurrentCountText = nullptr;
    engine::Text* DecomposeStoneText = nullptr;
    engine::Text* DecomposeCountText = nullptr;
    engine::Text* DecomposeInfoText = nullptr;
    engine::Image* DecomposeConfirmImage = nullptr;
    engine::GameObject* DecomposeAllPanel = nullptr;

    void OnEnable() override;

private:
    // The selected item's row and entry; none when the sheet or the record lacks them.
    const EquipInfoObj* SelectedInfo() const;
    EquipData* SelectedData() const;
    std::vector<EquipData>* SelectedDatas() const { return DatasOf(selectEquipType); }
    bool IsStaffOrBook() const { return selectEquipType <= 1; }

    // Reinforcement: the price of the step from `level`, and whether `level` waits on an awakening.
    static int ReinforcePrice(const EquipInfoObj& info, int index, int level);
    static bool IsGated(const EquipInfoObj& info, const EquipData& data, int index, int level);
    void AfterReinforce();

    void Wear(int index);
    void AfterWear();
};
