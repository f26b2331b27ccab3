#pragma once
// The guild screen, as far as other screens read it: membership as of the last guild refresh,
// the applicants waiting, and its tabs.

#include "core/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Tab;

// Built so far: membership fields and the tab switch; the guild protocol and panels are not built.
class GuildManager : public Singleton<GuildManager> {
public:
    // Stores the tab, updates every tab button and shows only that page.
    void OnClickTab(int index);

    bool isGuildMember = false;     // applicants are not members
    std::string myGuildStatus;      // "M" master, "G" member, "A" applicant
    std::vector<std::string> WaitMemberList;
    int tabIndex = 0;

    std::vector<Tab*> TabButtons;
    std::vector<engine::GameObject*> Panels;
};
