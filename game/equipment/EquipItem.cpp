/*
 * Paints one grid cell from its ladder index and passes a click on it to the EquipManager.
 */
#include "equipment/EquipItem.h"

#include "equipment/EquipBand.h"
#include "equipment/EquipManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void EquipItem::SetItemInfo(const std::string& itemType, const std::string& grade, int itemIndex) {
    equipType = itemType;
    equipGrade = grade;
    index = itemIndex;
    if (GradeImage) GradeImage->SetSprite("UI/Equip/GradePanel/" + grade);
    if (GradeFrame) GradeFrame->SetSprite("UI/Equip/GradePanel/" + grade + "_frame");
    LightStars(Stars, itemIndex);
    if (IconImage) IconImage->SetSprite(EquipBand::IconPath(itemType, itemIndex));
    if (GradeText) GradeText->SetText(grade);
}

void EquipItem::OnClickItem() {
    EquipManager* screen = EquipManager::Instance();
    if (!screen) return;
    // The selection moves first, as SetEquipListData places the select mark by comparing each cell
    // with selectEquipIndex.
    screen->SelectItem(equipType, index);
    screen->SetEquipListData();
}

void EquipItem::LightStars(const std::vector<engine::GameObject*>& stars, int itemIndex) {
    const int lit = EquipBand::Stars(itemIndex);
    // Index 6 gives 3, so slots 0 to 2 light and the rest go dark; null slots are skipped.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < lit);
}
