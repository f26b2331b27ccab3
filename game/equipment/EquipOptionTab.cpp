/*
 * Switches an option tab between its two looks; either may be absent.
 */
#include "equipment/EquipOptionTab.h"

#include "engine/GameObject.h"

void EquipOptionTab::OnClickTab(int selectIndex) {
    if (Nomal) Nomal->SetActive(selectIndex != index);
    if (Select) Select->SetActive(selectIndex == index);
}
