#include "equipment/EquipManager.h"

#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"

int EquipManager::GroupOf(int type) { return type <= 1 ? 0 : type <= 4 ? 1 : 2; }

std::optional<std::string> EquipManager::CriLockMessage(int type) {
    static const std::array<std::pair<const char*, const char*>, 3> kGates{{
        {"criRate_1", "치명타 확률 Lv."}, {"criRate_2", "결정타 확률 Lv."}, {"criRate_3", "초월타 확률 Lv."}}};
    if (type < 5 || type > 7) return std::nullopt;
    const auto& [key, label] = kGates[static_cast<std::size_t>(type - 5)];
    std::optional<int> max = Tab::GoldStatMax(key);
    if (!max) return std::nullopt;
    const PlayerData& pd = DataController::playerData();
    const int level = type == 5 ? pd.goldCriPerLv_1 : type == 6 ? pd.goldCriPerLv_2 : pd.goldCriPerLv_3;
    if (level >= *max) return std::nullopt;
    return std::string(label) + std::to_string(*max) + "달성 시 잠금해제";
}

void EquipManager::NavMenuOpen(int index) {
    if (index < 0 || index > 7) return;
    if (auto refusal = CriLockMessage(index)) {
        if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(*refusal);
        return;
    }
    const int group = GroupOf(index);
    lastTypeIndexes[static_cast<std::size_t>(group)] = index;
    for (std::size_t i = 0; i < GroupPages.size(); ++i) Tab::Show(GroupPages[i], static_cast<int>(i) == group);
    typeIndex = index;
    for (Tab* tab : TypeTabs)
        if (tab) tab->SetTabInfo(index);
}
