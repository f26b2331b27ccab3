#pragma once
// The equipment screen, as far as other screens open it: on a chosen type, with the ring,
// necklace and earring refused until the critical-rate stat that opens each is maxed.

#include "core/Singleton.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Tab;

// Built so far: opening on a type and the critical-rate gates; the equipment screen is not built.
class EquipManager : public Singleton<EquipManager> {
public:
    // index 0 to 7: staff, book, hat, glove, robe, ring, necklace, earring. Other values do nothing.
    void NavMenuOpen(int index);

    // The refusal toast for types 5 to 7 while "criRate_1" to "criRate_3" is below its maximum;
    // none when the type is open.
    static std::optional<std::string> CriLockMessage(int type);
    // 0 for staff and book, 1 for hat to robe, 2 for ring to earring.
    static int GroupOf(int type);

    int typeIndex = 0;
    std::array<int, 3> lastTypeIndexes{0, 2, 5};   // last type shown in each group
    std::vector<engine::GameObject*> GroupPages;   // one tab page per group
    std::vector<Tab*> TypeTabs;                    // one tab per type
};
