#pragma once
// The equipment summon screen, as far as other screens use it: its type tabs and the summon
// type remembered in each group.

#include "core/Singleton.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class GatchaTab;
class GatchaSubtab;

// Built so far: the type tabs and remembered groups; the summon draws are not built.
class GatchaManager : public Singleton<GatchaManager> {
public:
    // Selects summon type 0 to 7; ring, necklace and earring refused as on the equipment
    // screen. Other values do nothing.
    void OnClickTab(int index);

    int lastShowTabIndex1 = 0;   // staff, book
    int lastShowTabIndex2 = 2;   // hat, glove, robe
    int lastShowTabIndex3 = 5;   // ring, necklace, earring
    int typeIndex = 0;
    const std::array<std::string, 8> equipTypeStrings{"staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"};

    std::vector<GatchaSubtab*> GatchaSubtabs;
    std::vector<GatchaTab*> GatchaTabs;
    std::vector<engine::GameObject*> TypePages;   // one page per type
};
