#include "companions/CostumeManager.h"

#include "core/EventManager.h"
#include "data/DataController.h"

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
