/*
 * A click on an open tab passes the selection to every tab and shows the panel at the same
 * position; a click on a locked one only explains the unlock condition.
 */
#include "startup/EnchantTabManager.h"

#include "companions/AuraManager.h"
#include "core/NotificationManager.h"
#include "startup/EnchantTab.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"

void EnchantTabManager::OnClickTab(int index) {
    if (index < 0 || index >= static_cast<int>(Tabs.size()) || !Tabs[static_cast<std::size_t>(index)]) return;
    if (Tabs[static_cast<std::size_t>(index)]->isLock) {
        const TutorialManager* guide = TutorialManager::Instance();
        // The same index + 1 as in EnchantTab::CheckLock; the two must agree, or the message names
        // the wrong mission.
        const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockDungeonChallengeInfos, index + 1) : nullptr;
        if (rule)
            if (auto* toasts = NotificationManager::Instance())
                toasts->SetNoti("가이드 미션 " + std::to_string(rule->_value) + "이상 달성 시 잠금 해제");
        return;
    }
    const AuraManager* aura = AuraManager::Instance();
    // Without an aura manager the first inner tab is assumed.
    Tab::Show(AuraImage, index == 0 && (!aura || aura->upTabIndex == 0));
    for (EnchantTab* tab : Tabs)
        if (tab) tab->SetTabInfo(index);
    for (std::size_t i = 0; i < Panels.size(); ++i) Tab::Show(Panels[i], static_cast<int>(i) == index);
}
