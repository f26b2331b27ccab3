#pragma once
// The cells of the costume lists: one costume of a sheet with its small character, level,
// lock and selection mark. The normal cell shows how the costume is earned; the epic, event and
// old cells show their price in rubies and buy it.

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

class CostumeCell : public engine::Component {
public:
    explicit CostumeCell(int sheetIndex) : sheet(sheetIndex) {}

    void SetCostumeInfo(const std::string& costumeName);
    void SetCostumeLevel();
    void CheckSelectedEquip();   // marked while the preview shows this costume
    void SelectButton();

    const int sheet;             // 0 normal, 1 epic, 2 event, 3 old
    std::string name;
    int row = -1;                // position in the sheet; -1 for a name it lacks
    bool isOwn = false;
    int price = 100000;          // rubies (epic, event and old cells)
    engine::Text* LevelText = nullptr;
    engine::Text* LockInfoText = nullptr;   // normal cells
    engine::Text* PriceText = nullptr;      // the others
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* SelectPanel = nullptr;
    engine::SkeletonAnimation* CharacterSkin = nullptr;
    engine::Image* Picture = nullptr;       // the costume's picture, where the cell draws it

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Buy();
};

class CostumeItem : public CostumeCell {
public:
    CostumeItem() : CostumeCell(0) {}
};

class EpicSkinItem : public CostumeCell {
public:
    EpicSkinItem() : CostumeCell(1) {}
    void GoToShop() { Buy(); }
};

class EventSkinItem : public CostumeCell {
public:
    EventSkinItem() : CostumeCell(2) {}
    void GoToShop() { Buy(); }
};

class OldCostumeItem : public CostumeCell {
public:
    OldCostumeItem() : CostumeCell(3) {}
    void BuyCostume() { Buy(); }
};
