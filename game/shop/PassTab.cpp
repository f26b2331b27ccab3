/*
 * Switches a page tab between its normal and selected looks and writes the same title to both,
 * skipping any part not set.
 */
#include "shop/PassTab.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void PassTab::SetTitle(const std::string& text) {
    if (TitleText) TitleText->SetText(text);
    if (TitleText2) TitleText2->SetText(text);
}

void PassTab::SetTabInfo(int selectIndex) {
    selectedIndex = selectIndex;
    const bool selected = selectIndex == index;
    if (Nomal) Nomal->SetActive(!selected);
    if (Select) Select->SetActive(selected);
}
