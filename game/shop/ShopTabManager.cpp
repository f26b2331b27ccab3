/*
 * Passes a pressed index on to the shop's tabs and pages, and rereads guild membership at each
 * enable.
 */
#include "shop/ShopTabManager.h"

#include "community/GuildManager.h"
#include "shop/ShopTab.h"

#include "engine/GameObject.h"

void ShopTabManager::OnClickTab(int index) {
    selectedIndex = index;
    for (ShopTab* tab : Tabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i]) Panels[i]->SetActive(static_cast<int>(i) == index);
}

void ShopTabManager::OnEnable() {
    const GuildManager* guild = GuildManager::Instance();
    const bool member = guild && guild->isGuildMember;
    if (kGuildShopTab < static_cast<int>(Tabs.size()) && Tabs[kGuildShopTab])
        Tabs[kGuildShopTab]->gameObject().SetActive(member);
    const bool guildPageShown = kGuildShopTab < static_cast<int>(Panels.size()) && Panels[kGuildShopTab] &&
                                Panels[kGuildShopTab]->activeSelf();
    // Hiding the tab does not close its page, so a player who is no longer a member is moved to
    // the first tab.
    if (!member && guildPageShown) OnClickTab(0);
}
