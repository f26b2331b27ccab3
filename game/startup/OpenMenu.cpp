/*
 * Toggles the panel from isOpened, which flips even without a panel.
 */
#include "startup/OpenMenu.h"

#include "engine/GameObject.h"

void OpenMenu::MenuButton() {
    if (MenuPanel) MenuPanel->SetActive(!isOpened);
    isOpened = !isOpened;
}
