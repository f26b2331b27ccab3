#pragma once
// The costume screen: four lists of costumes (normal, epic, event, old) with their detail panel,
// upgrade with hold-to-repeat, reset for rubies with a coin refund, purchase for rubies, wearing
// and the summary of what the owned costumes give; and the character's look on it: a preview
// dressed from a scratch copy of the record's four appearance fields, the staff, book and aura
// skin pickers, applying the preview to the record and the battle character, and dropping it.
//
// Sections: screen · lists and detail · upgrade and reset · purchase and wear · summary ·
// look (preview, pickers, apply, revert) · scene fields

#include "core/HoldToRepeat.h"
#include "core/Singleton.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;
}  // namespace engine
class CostumeCell;
class SkinItem;
class Tab;
struct PlayerData;

// One row of any of the four costume sheets (`getLevel` is 0 outside the normal sheet).
struct CostumeRow {
    int index = 0;
    int getLevel = 0;
    std::string name, name_kr, stat_type;
    float ownGoldValue = 0, ownAtkValue = 0, addValue = 1;
    int upgradeCost = 0, max_level = 0;
};

class CostumeManager : public Singleton<CostumeManager> {
public:
    static constexpr int kSheets = 4;          // 0 normal, 1 epic, 2 event, 3 old
    static constexpr int ResetCost = 100000;   // rubies

    // The rows of a sheet as loaded (empty for a missing sheet or another number).
    static std::vector<CostumeRow> Rows(int sheet);
    static std::optional<CostumeRow> FindRow(int sheet, const std::string& name);
    // The record's ownership and level of a row; false / 0 out of range.
    static bool IsOwn(int sheet, int index);
    static int Level(int sheet, int index);
    static int* LevelOf(PlayerData& record, int sheet, int index);
    // (m - 1) x 100 to 3 decimals, halves to even.
    static std::string RateText(double m);

    // ---- screen
    void OpenPanel();
    void ClosePanel();
    void OnClickTab(int index);

    // ---- lists and detail
    void SetSkinInfo();
    void SetSkinLevelInfo();
    void SelectCostume(int sheetIndex, const std::string& costumeName);
    void SetCostumeInfo();
    void CloseAbilityPanel();

    // ---- upgrade and reset
    // One step; Go while a hold may go on, End when this step ends it (a refusal of any kind).
    HoldToRepeat::Result CostumeUpgrade();
    void OpenResetCostumePanel();
    void ResetcostumeAbility();
    void CloseResetPanel();

    // ---- purchase and wear
    // The purchase of an epic, event or old cell's costume for `price` rubies.
    void BuyCostume(int sheet, const std::string& name, int price);
    void WearCostume();

    // ---- summary
    void SetCostumeAbility();

    // ---- look
    void SetSkin();
    void Apply();
    void BackSkin();
    void OnClickTab2(int index);
    // The preview's parts as last assembled ("costume/0", "weapon/3", "book/-1").
    const std::vector<std::string>& previewParts() const { return previewParts_; }
    // The preview's aura effect object for an aura skin (1..32); -1 for none.
    static int AuraSkinObject(int auraSkinIndex);

    // The preview state, a scratch copy of the record's appearance fields.
    std::string costumeName = "0";
    int staffSkinIndex = -1;
    int bookSkinIndex = -1;
    int auraSkinIndex = 0;

    int sheetIndex = 0;
    std::string selectCostumeName;
    std::optional<CostumeRow> nomalCostumeData, epicCostumeData, eventCostumeData, oldCostumeData;

    // ---- scene fields (any may be absent)
    engine::GameObject* CostumePanel = nullptr;
    std::vector<Tab*> CostumeTabs;
    std::vector<engine::GameObject*> CostumePanels;
    // The cells of the four lists, by sheet.
    std::array<std::vector<CostumeCell*>, kSheets> Cells;
    engine::GameObject* SelectCostumePanel = nullptr;
    engine::Image* CharacterImage = nullptr;
    engine::Text *CostumeNameText = nullptr, *MaxLevelText = nullptr, *OwnAbilityNameText1 = nullptr,
                 *OwnAbilityNameText2 = nullptr, *UniqueAbilityNameText = nullptr, *CurrentUniqueAbility = nullptr,
                 *NextUniqueAbility = nullptr, *PriceText = nullptr;
    engine::GameObject* NextImageObject = nullptr;
    engine::Image *ReinforceButtonImage = nullptr, *ResetButtonImage = nullptr;
    engine::GameObject* ResetCostumePanel = nullptr;
    engine::Text* OwnAbilityInfoText = nullptr;
    engine::GameObject* UpgradeEffectTransform = nullptr;
    // The preview character, its part pictures and its 20 aura effect objects.
    engine::SkeletonAnimation* CharacterSkin = nullptr;
    std::array<engine::Image*, 3> PreviewParts{};
    std::vector<engine::GameObject*> AuraObjects;
    std::vector<Tab*> WeaponTabs;
    std::vector<engine::GameObject*> WeaponPanels;
    std::vector<SkinItem*> SkinItems;

    void Awake() override;
    void OnEnable() override;

private:
    std::optional<CostumeRow>& Selected(int sheet);
    std::optional<CostumeRow> SelectedRow();
    void AfterLevelChange();
    void LoadPreview();   // the preview state from the record
    std::vector<std::string> previewParts_;
    bool shown_ = false;
};
