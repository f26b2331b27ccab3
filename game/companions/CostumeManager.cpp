#include "companions/CostumeManager.h"

#include "battle/CharacterControllData.h"
#include "core/EventManager.h"
#include "data/DataController.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Skin.h"

#include <memory>

void CostumeManager::BackSkin() {
    const PlayerData& record = DataController::playerData();
    nowCostumeName = record.equipCostumeName;
    nowStaffSkinIndex = record.staffSkinIndex;
    nowBookSkinIndex = record.bookSkinIndex;
    nowAuraSkinIndex = record.auraSkinIndex;
    auto& bus = EventManager::Instance();
    bus.SelectCostumeSkin();
    bus.SelectStaffSkin();
    bus.SelectBookSkin();
    bus.SelectAuraSkin();
}

void CostumeManager::SetSkin() {
    const PlayerData& record = DataController::playerData();
    // A name that could reach outside the skin folders previews the default costume.
    std::string costume = nowCostumeName;
    if (costume.empty() || costume.find('/') != std::string::npos || costume.find('\\') != std::string::npos ||
        costume.find("..") != std::string::npos)
        costume = "0";
    if (costume.find("event") != std::string::npos)
        previewParts_ = {costume + "/costume", costume + "/staff", costume + "/book"};
    else
        previewParts_ = {"costume/" + costume,
                         "weapon/" + CharacterControllData::PartNumber(nowStaffSkinIndex, record.equipStaffIndex),
                         "book/" + CharacterControllData::PartNumber(nowBookSkinIndex, record.equipBookIndex)};
    if (!CharacterAnimation) return;
    auto combined = std::make_shared<engine::Skin>("costume-preview");
    if (const engine::SkeletonData* data = CharacterAnimation->skeletonData())
        for (const std::string& part : previewParts_) combined->AddSkin(*data, part);
    CharacterAnimation->skeleton().SetSkin(combined);
    CharacterAnimation->skeleton().SetSlotsToSetupPose();
}
