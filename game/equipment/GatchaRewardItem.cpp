/*
 * Derives the whole look of an item reward from two numbers: the kind gives the icon folder, and
 * the item index gives the icon number, the stars and the grade word that names both grade
 * sprites.
 */
#include "equipment/GatchaRewardItem.h"

#include "equipment/EquipBand.h"
#include "equipment/EquipItem.h"
#include "equipment/EquipWidgets.h"
#include "equipment/GatchaFlow.h"

using namespace EquipWidgets;

void GatchaRewardItem::SetItemInfo(int typeIndex, int equipIndex, bool isLock) {
    GatchaFlow::ShowLock(LockPanel, RedDot, Finger, isLock);
    typeString = EquipBand::TypeWord(typeIndex);
    equipGrade = EquipBand::Grade(equipIndex);
    SetText(GradeText, equipGrade);
    SetSprite(GradeImage, "UI/Equip/GradePanel/" + equipGrade);
    SetSprite(GradeFrame, "UI/Equip/GradePanel/" + equipGrade + "_frame");
    SetSprite(IconImage, "UI/SmallEquip/" + typeString + "/" + std::to_string(EquipBand::Icon(equipIndex)));
    EquipItem::LightStars(Stars, equipIndex);
}
