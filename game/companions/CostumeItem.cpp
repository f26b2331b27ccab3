/*
 * Shows one costume in a list cell and passes its clicks to CostumeManager. SetCostumeInfo binds
 * the cell to a name, looks up its row in the cell's sheet and draws the look; SetCostumeLevel
 * then refreshes the level and lock alone. While enabled, the cell listens for the preview
 * changing and moves its selection mark.
 */
#include "companions/CostumeItem.h"

#include "battle/CharacterControllData.h"
#include "companions/CostumeManager.h"
#include "core/EventManager.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void CostumeCell::SetCostumeInfo(const std::string& costumeName) {
    name = costumeName;
    const std::optional<CostumeRow> found = CostumeManager::FindRow(sheet, name);
    row = found ? found->index : -1;
    if (CharacterSkin) {
        // Event costumes bring their own staff and book.
        if (name.find("event") != std::string::npos)
            CharacterControllData::Dress(*CharacterSkin, CharacterControllData::SkinParts(name, -1, -1, -1, -1));
        else
            CharacterControllData::Dress(*CharacterSkin, {"costume/" + CharacterControllData::LookName(name)});
    }
    if (Picture) Picture->SetSprite("CharacterImage/" + CharacterControllData::LookName(name));
    if (sheet == 0) {
        if (LockInfoText && found)
            LockInfoText->text = "[ 승급 : " + std::to_string(found->getLevel + 1) + "서클 로바너\n달성 시 획득";
    } else if (PriceText) {
        PriceText->text = GemsViewer::FormatN0(price);
    }
    // Marks the costume in the player's record; CheckSelectedEquip later compares with the
    // previewed one instead.
    Show(SelectPanel, DataController::playerData().equipCostumeName == name);
    SetCostumeLevel();
}

void CostumeCell::SetCostumeLevel() {
    isOwn = row >= 0 && CostumeManager::IsOwn(sheet, row);
    const std::optional<CostumeRow> found = row >= 0 ? CostumeManager::FindRow(sheet, name) : std::nullopt;
    const int level = row >= 0 ? CostumeManager::Level(sheet, row) : 0;
    // Without a row the level is 0 and the text "Lv.0", never "MAX".
    if (LevelText) LevelText->text = found && level >= found->max_level ? "MAX" : "Lv." + std::to_string(level);
    Show(LockPanel, !isOwn);
}

void CostumeCell::CheckSelectedEquip() {
    const CostumeManager* m = CostumeManager::Instance();
    Show(SelectPanel, m && !name.empty() && m->costumeName == name);
}

void CostumeCell::SelectButton() {
    if (row < 0) return;   // a name the sheet lacks has nothing to show
    if (CostumeManager* m = CostumeManager::Instance()) m->SelectCostume(sheet, name);
}

void CostumeCell::Buy() {
    if (row < 0) return;
    if (CostumeManager* m = CostumeManager::Instance()) m->BuyCostume(sheet, name, price);
}

void CostumeCell::OnEnable() {
    EventManager::SelectCostumeSkinEvent.Add(this, &CostumeCell::CheckSelectedEquip);
    // Binds the cell again to pick up changes made while it was hidden; an empty name means it was
    // never bound.
    if (sheet != 0 && !name.empty()) SetCostumeInfo(name);
}

// Pairs with the Add in OnEnable, so a hidden cell gets no calls.
void CostumeCell::OnDisable() { EventManager::SelectCostumeSkinEvent.Remove(this, &CostumeCell::CheckSelectedEquip); }
