#include "equipment/GatchaManager.h"

#include "core/NotificationManager.h"
#include "equipment/EquipManager.h"
#include "startup/GatchaSubtab.h"
#include "startup/GatchaTab.h"
#include "startup/Tab.h"

void GatchaManager::OnClickTab(int index) {
    if (index < 0 || index > 7) return;
    if (auto refusal = EquipManager::CriLockMessage(index)) {
        if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(*refusal);
        return;
    }
    const int group = EquipManager::GroupOf(index);
    (group == 0 ? lastShowTabIndex1 : group == 1 ? lastShowTabIndex2 : lastShowTabIndex3) = index;
    typeIndex = index;
    for (GatchaSubtab* sub : GatchaSubtabs)
        if (sub) sub->OnClickTab(group);
    for (GatchaTab* tab : GatchaTabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t i = 0; i < TypePages.size(); ++i) Tab::Show(TypePages[i], static_cast<int>(i) == index);
}
