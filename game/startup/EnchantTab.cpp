/*
 * Shows one of three looks, locked, selected or normal, and works it out again whenever the tab is
 * enabled or the bar reports a new selection.
 */
#include "startup/EnchantTab.h"

#include "startup/Tab.h"
#include "startup/TutorialManager.h"

void EnchantTab::OnEnable() { CheckLock(); }

void EnchantTab::SetTabInfo(int selectIndex) {
    selectedIndex = selectIndex;
    CheckLock();
}

void EnchantTab::CheckLock() {
    // Other indexes leave the objects as they are.
    if (index < 0 || index > 2) return;
    if (index > 0) {
        // Tab 1 opens with challenge rule 2, tab 2 with rule 3; no rule, no lock.
        const TutorialManager* guide = TutorialManager::Instance();
        const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockDungeonChallengeInfos, index + 1) : nullptr;
        isLock = rule && !TutorialManager::IsUnlocked(*rule);
        if (isLock) {
            Tab::Show(Nomal, false);
            Tab::Show(Select, false);
            Tab::Show(Lock, true);
            return;
        }
    }
    // Tab 0 comes straight here, as it has no rule.
    Tab::Show(Lock, false);
    Tab::Show(Select, selectedIndex == index);
    Tab::Show(Nomal, selectedIndex != index);
}
