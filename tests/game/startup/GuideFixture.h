/*
 * Sets up the base that guide, router and notice tests share, in two stages. The constructor makes
 * the data and game services and copies the loaded sheets; a test may then edit the copy or the
 * player record. Build makes the lookup tables and the managers from that copy, fills the router's
 * slots and switches the router on last. The pointers to the guide, the router, the guild and the
 * tab managers are null until Build has run.
 */
#pragma once
// The guide missions and the router in a headless world: the shipped sheets (a copy a test may
// change before Build), the game state, the stat tables, toasts, and a router whose panels and
// tabs are plain objects, made in the order the battle scene makes them.
//
//   GuideFixture f;  ... f.sheets.tutorial = ...;  f.Build();  f.nav->OpenPanel("shop,14");

#include "support/TestWorld.h"

#include "community/GuildManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonMainTab.h"
#include "dungeons/DungeonRewardItem.h"
#include "equipment/EquipManager.h"
#include "equipment/GatchaManager.h"
#include "shop/ShopTabManager.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"
#include "startup/Tab.h"
#include "startup/TabManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GuideFixture : public ::testing::Test {
protected:
    GuideFixture() {
        // GameData goes in first because the next line copies the tables from it.
        w.Add<GameData>("GameData");
        sheets = GameData::tables();
        game = &w.Add<GameController>("GameController");
        dc = &w.Add<DataController>("DataController");
        toasts = &w.Add<NotificationManager>("NotificationManager");
        rewards = &w.Add<RewardManager>("RewardManager");
    }

    ~GuideFixture() override { DataController::test_version.clear(); }   // process-wide

    PlayerData& record() { return DataController::playerData(); }
    const std::string& toast() const { return toasts->noti_string; }
    // noti_string keeps its last text, so a test clears it to tell a new toast from an old one.
    void ClearToast() { toasts->noti_string.clear(); }

    // The guide missions first, then the router: its tab set-up reads their unlock lists.
    void Build() {
        // A true result means that the tables could not be built. ADD_FAILURE marks the test as
        // failed but lets Build go on, so later failures may only follow from this one.
        if (dc->BuildLookupTables(sheets)) ADD_FAILURE() << "lookup tables";
        // The manager gets the address of the fixture's copy, not of the shared tables, so a
        // test's sheet edits reach it.
        guide = &w.Add<TutorialManager>("TutorialManager", &sheets);
        guild = &w.Add<GuildManager>("GuildManager");
        equip = &w.Add<EquipManager>("EquipManager");
        gatcha = &w.Add<GatchaManager>("GatchaManager");

        // The router's object stays inactive while its slots are filled. It is activated on the
        // last line of Build, so set-up that runs on activation finds the panels and tabs in place
        // instead of null pointers and empty lists.
        auto& navObject = engine::GameObject::Create("NavManager", nullptr, false);
        nav = &navObject.AddComponent<NavManager>();
        auto panel = [](const std::string& name) { return &engine::GameObject::Create(name, nullptr, false); };
        // Each entry is the address of a router slot, so the body fills the slot itself and also
        // lists the panel for PanelStates. The name is made before the push, so the panels run
        // from Panel0 for AbilityPanel to Panel14 for StatPanel.
        for (auto* slot : {&nav->AbilityPanel, &nav->RelicPanel, &nav->EquipPanel, &nav->DungeonPanel, &nav->SkillPanel,
                           &nav->ShopPanel, &nav->EventShopPaenl, &nav->TimePackagePanel, &nav->OneTimePackagePanel,
                           &nav->RoulettePanel, &nav->CostumePanel, &nav->BattlePassPanel, &nav->MissionPanel,
                           &nav->GuildPanel, &nav->StatPanel})
            *slot = panel("Panel" + std::to_string(panels.size())), panels.push_back(*slot);
        // Each tab is pushed together with its page, so the same index picks both; the tab also
        // holds that number in its own index field.
        for (int i = 0; i < 6; ++i) nav->AbilityTabs.push_back(&MakeTab("AbilityTab", i)), nav->AbilityPanels.push_back(panel("AbilityPage"));
        for (int i = 0; i < 4; ++i) nav->RelicTabs.push_back(&MakeTab("RelicTab", i)), nav->RelicPanels.push_back(panel("RelicPage"));
        for (int i = 0; i < 4; ++i)
            nav->ChallengeTabs.push_back(&MakeTab("ChallengeTab", i)), nav->ChallengePanels.push_back(panel("ChallengePage"));
        auto& lobby = w.Add<DungeonMainTab>("DungeonMainTab");
        // The lobby takes a page, an image and a text for each tab instead of a Tab component, and
        // its three lists must stay equally long.
        for (int i = 0; i < 2; ++i) {
            lobby.Panels.push_back(panel("LobbyPage"));
            auto& image = engine::GameObject::Create("LobbyTab").AddComponent<engine::Image>();
            lobby.TabImages.push_back(&image);
            lobby.TabTexts.push_back(&engine::GameObject::Create("LobbyText").AddComponent<engine::Text>());
        }
        nav->dungeonMainTab = &lobby;
        skillTabs = &w.Add<TabManager>("SkillTabManager");
        for (int i = 0; i < 3; ++i) skillTabs->Tabs.push_back(&MakeTab("SkillTab", i)), skillTabs->Panels.push_back(panel("SkillPage"));
        nav->SkillTabManager = skillTabs;
        shopTabs = &w.Add<ShopTabManager>("ShopTabManager");
        // The shop gets pages only; no Tab objects are made for it here.
        for (int i = 0; i < 8; ++i) shopTabs->Panels.push_back(panel("ShopPage"));
        nav->shopTabManager = shopTabs;
        navObject.SetActive(true);
    }

    Tab& MakeTab(const std::string& name, int index) {
        auto& object = engine::GameObject::Create(name + std::to_string(index));
        auto& tab = object.AddComponent<Tab>();
        tab.index = index;
        // The three looks of a tab are children of its object, so hiding the tab hides them too.
        tab.Nomal = &engine::GameObject::Create("Nomal", &object);
        tab.Select = &engine::GameObject::Create("Select", &object);
        tab.Lock = &engine::GameObject::Create("Lock", &object);
        return tab;
    }

    // Which of the router's panels are shown.
    std::vector<bool> PanelStates() const {
        std::vector<bool> out;
        // The order is that of the slot list in Build, so index 0 is AbilityPanel and index 14 is
        // StatPanel. Before Build the result is empty.
        for (auto* p : panels) out.push_back(p->activeSelf());
        return out;
    }

    GameData::Tables sheets;   // before the world: the managers read it to the end
    TestWorld w;
    // These pointers only look at the objects, and the fixture deletes none of them.
    GameController* game = nullptr;
    DataController* dc = nullptr;
    NotificationManager* toasts = nullptr;
    RewardManager* rewards = nullptr;
    TutorialManager* guide = nullptr;
    NavManager* nav = nullptr;
    GuildManager* guild = nullptr;
    EquipManager* equip = nullptr;
    GatchaManager* gatcha = nullptr;
    TabManager* skillTabs = nullptr;
    ShopTabManager* shopTabs = nullptr;
    std::vector<engine::GameObject*> panels;
};
