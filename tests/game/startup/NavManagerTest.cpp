/*
 * Sends the router paths of the form "kind,index" and checks which panels, tabs and lock toasts
 * follow. Build creates the router and its screens, so anything read during set-up, such as the
 * rule set or the lobby to return to, is written before it. Guide progress may change afterwards
 * and is then seen by later OpenPanel calls. Refused paths are checked by comparing panel states
 * before and after, as a refusal must leave the screen as it was.
 */
#include "GuideFixture.h"

#include "core/EventManager.h"
#include "startup/UIManager.h"

class NavManagerTest : public GuideFixture {};

TEST_F(NavManagerTest, UnlockListsAreReadyWhenTheRouterSetsUpItsTabs) {
    {
        Build();
        const std::string suffix;
        EXPECT_EQ(nav->AbilityTabs[1]->key, "ability" + suffix);
        EXPECT_EQ(nav->AbilityTabs[1]->lockType, "tutorial");
        EXPECT_EQ(nav->AbilityTabs[1]->unlockIndex, 16);
        // The number in the message is the tab's unlockIndex. Tabs with other kinds of lock, such
        // as the last ability tab, carry a text of their own.
        EXPECT_EQ(nav->AbilityTabs[1]->message, "가이드 미션 16 이상 달성 시 잠금 해제");
        EXPECT_EQ(nav->AbilityTabs[4]->message, "[일반 능력치] 최대 강화 시 잠금 해제");
        EXPECT_EQ(nav->RelicTabs[0]->message, "");
        EXPECT_EQ(nav->RelicTabs[1]->message, "가이드 미션 22 이상 달성 시 잠금 해제");
        EXPECT_EQ(nav->RelicTabs[2]->message, "고급 유물 각성 5레벨 이상 달성 시 잠금 해제");
        EXPECT_EQ(nav->ChallengeTabs[0]->key, "dungeon_challenge" + suffix);
        EXPECT_EQ(nav->ChallengeTabs[0]->message, "가이드 미션 26 이상 달성 시 잠금 해제");
        EXPECT_EQ(guide->unlockMenuInfos.size(), 14u);
    }
}

TEST_F(NavManagerTest, NewAccountsFollowTheSecondRuleSet) {
    // Set before Build because the tabs take their keys during set-up. With this value the keys
    // end in 1.
    record().tutorialIndex = 1;
    Build();
    EXPECT_EQ(nav->AbilityTabs[0]->key, "ability1");
    EXPECT_EQ(nav->RelicTabs[1]->key, "relic1");
    EXPECT_EQ(nav->ChallengeTabs[3]->key, "dungeon_challenge1");
    EXPECT_EQ(guide->unlockDungeonInfos.size(), 6u);
}

TEST_F(NavManagerTest, EquipMinusOneOpensTheScreenOnItsCurrentType) {
    Build();
    equip->selectEquipType = 3;
    // For equipment, -1 keeps the type already selected, here 3. It is no general wildcard:
    // "ability,-1" opens nothing, as BadPathsOpenNothing checks.
    nav->OpenPanel("equip,-1");
    EXPECT_TRUE(nav->EquipPanel->activeSelf());
    EXPECT_EQ(equip->selectEquipType, 3);
    nav->OpenPanel("equip,1");
    EXPECT_EQ(equip->selectEquipType, 1);
    EXPECT_EQ(toast(), "");
}

TEST_F(NavManagerTest, GuildWithAnEmptyIndexKeepsTheGuildTab) {
    Build();
    guild->tabIndex = 1;
    // An index left empty after the comma keeps the current guild tab, whereas an unreadable one
    // such as "guild,x" is refused.
    nav->OpenPanel("guild,");
    EXPECT_TRUE(nav->GuildPanel->activeSelf());
    EXPECT_EQ(guild->tabIndex, 1);
    nav->OpenPanel("guild,2");
    EXPECT_EQ(guild->tabIndex, 2);
}

TEST_F(NavManagerTest, GuildShopOutsideAGuildOnlyToasts) {
    Build();
    // Opened by hand so that both outcomes can be seen: the refused path must leave these two
    // open, and the accepted one must close them.
    nav->EquipPanel->SetActive(true);
    nav->MissionPanel->SetActive(true);
    const auto before = PanelStates();
    nav->OpenPanel("shop,14");
    EXPECT_EQ(toast(), "길드 가입 후 이용 가능합니다.");
    EXPECT_EQ(PanelStates(), before);

    guild->isGuildMember = true;
    ClearToast();
    nav->OpenPanel("shop,14");
    EXPECT_EQ(toast(), "");
    EXPECT_TRUE(nav->ShopPanel->activeSelf());
    EXPECT_FALSE(nav->EquipPanel->activeSelf());
    EXPECT_FALSE(nav->MissionPanel->activeSelf());
    EXPECT_EQ(shopTabs->selectedIndex, 7);
}

TEST_F(NavManagerTest, ShopIndexesPickTheShopTabOrTheSummonType) {
    Build();
    // From the indexes checked, 9 leads to shop tab 2 and 14 to tab 7, the index less 7. Index 3
    // goes to the first tab and is passed on as the summon type.
    nav->OpenPanel("shop, 9");   // blanks around the index are allowed
    EXPECT_EQ(shopTabs->selectedIndex, 2);
    nav->OpenPanel("shop,3");
    EXPECT_EQ(shopTabs->selectedIndex, 0);
    EXPECT_EQ(gatcha->typeIndex, 3);
    // The earring stays refused by the summon screen until "criRate_3" is maxed.
    nav->OpenPanel("shop,7");
    // The refusal affects the summon type, which stays at 3 from the call before. The shop panel
    // itself still opens.
    EXPECT_EQ(gatcha->typeIndex, 3);
    EXPECT_EQ(toast(), "초월타 확률 Lv.2000달성 시 잠금해제");
    EXPECT_TRUE(nav->ShopPanel->activeSelf());
}

TEST_F(NavManagerTest, AdvancedRelicTabWaitsForAwakeningFiveWhateverTheGuide) {
    Build();
    // Far beyond the guide missions that the locks ask for, so the awakening level is what
    // decides. Level 4 is refused and 5 is enough.
    record().tutorialLevel = 1000;
    record().advRelicLevel = 4;
    nav->OpenPanel("relic,2");
    EXPECT_EQ(toast(), "고급 유물 각성 5레벨 이상 달성 시 잠금 해제");
    EXPECT_FALSE(nav->RelicPanel->activeSelf());
    record().advRelicLevel = 5;
    nav->OpenPanel("relic,2");
    EXPECT_TRUE(nav->RelicPanel->activeSelf());
    EXPECT_TRUE(nav->RelicPanels[2]->activeSelf());
    EXPECT_FALSE(nav->RelicPanels[0]->activeSelf());
}

TEST_F(NavManagerTest, NoneNeverToastsALockAndListedKindsDo) {
    Build();
    // Two kinds are listed with one message. "shop" stands second, where there is no message of
    // its own, and still shows the one there is.
    game->menuLock = {"none", "shop"};
    game->lockMessages = {"점검 중입니다."};
    nav->OpenPanel("none");
    EXPECT_EQ(toast(), "");
    nav->OpenPanel("shop");   // locked before the missing index is noticed
    EXPECT_EQ(toast(), "점검 중입니다.");
    EXPECT_FALSE(nav->ShopPanel->activeSelf());
}

TEST_F(NavManagerTest, BadPathsOpenNothing) {
    Build();
    // Rules out a guide lock as the reason why nothing opens.
    record().tutorialLevel = 1000;
    // With the list this short, a challenge index has to be checked against its actual size before
    // use.
    nav->ChallengeTabs.resize(2);
    // Taken once, before the loop, so a panel opened by one path would fail the check right there.
    const auto before = PanelStates();
    for (const char* path : {"ability,99", "ability,-1", "equip,abc", "equip,8", "shop", "shop,15", "relic,9",
                             "dungeon,9", "dungeon,-2", "skill,5", "guild,x", "", ",", "unknown,1", "ability,1x"}) {
        nav->OpenPanel(path);
        EXPECT_EQ(PanelStates(), before) << path;
    }
}

TEST_F(NavManagerTest, LockedAbilityTabToastsUntilTheGuideReachesIt) {
    Build();
    nav->OpenPanel("ability,1");
    EXPECT_EQ(toast(), "가이드 미션 16 이상 달성 시 잠금 해제");
    EXPECT_FALSE(nav->AbilityPanel->activeSelf());
    EXPECT_TRUE(nav->AbilityTabs[1]->Lock->activeSelf());
    // Level 15 already satisfies the rule for mission 16. The lock state is then recomputed by
    // CheckAbilityLock before the path is tried again.
    record().tutorialLevel = 15;
    nav->CheckAbilityLock();
    nav->OpenPanel("ability,1");
    EXPECT_TRUE(nav->AbilityPanel->activeSelf());
    EXPECT_TRUE(nav->AbilityPanels[1]->activeSelf());
    EXPECT_TRUE(nav->AbilityTabs[1]->Select->activeSelf());
    EXPECT_TRUE(nav->AbilityTabs[0]->Nomal->activeSelf());
}

TEST_F(NavManagerTest, AdvancedAbilityTabUnlocksWhenTheLastGoldStatIsMaxed) {
    Build();
    Tab& tab = *nav->AbilityTabs[4];
    ASSERT_EQ(tab.lockType, "adv_ability");
    EXPECT_TRUE(tab.isLock);
    PlayerData& pd = record();
    // Each entry holds a pointer to a level field of PlayerData, so this writes the maximum into
    // the record itself. One stat is then lowered by one to test the last step before the unlock.
    for (const auto& stat : Tab::GoldStats()) pd.*stat.level = *Tab::GoldStatMax(stat.key);
    pd.goldCriDmgLv_4 -= 1;
    // Nothing here calls the lock check directly; the tab reacts to the gold refresh event.
    // Changing the record alone is not enough, so the event is raised after each change.
    EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
    EXPECT_TRUE(tab.isLock);
    pd.goldCriDmgLv_4 += 1;
    EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
    EXPECT_FALSE(tab.isLock);
}

TEST_F(NavManagerTest, LockedChallengeToastsAndHidesTheBusyOverlay) {
    Build();
    auto& ui = w.Add<UIManager>("UIManager");
    auto& loading = engine::GameObject::Create("LoadingPanel");
    // UIManager finds its panels by enum position, so the overlay has to sit in exactly this slot
    // for the router to hide it.
    ui.Panels[static_cast<std::size_t>(EnumManager::UI_Panels::LoadingPanel)] = &loading;
    record().tutorialLevel = 40;   // challenges 1 and 2 open, 3 (rule 50) not yet
    nav->OpenPanel("dungeon,3");
    EXPECT_EQ(toast(), "가이드 미션 50 이상 달성 시 잠금 해제");
    EXPECT_FALSE(nav->DungeonPanel->activeSelf());
    EXPECT_FALSE(loading.activeSelf());

    // Raised again so that the hiding is proved for an accepted path as well as for a refused one.
    loading.SetActive(true);
    nav->OpenPanel("dungeon,2");
    EXPECT_TRUE(nav->DungeonPanel->activeSelf());
    // Paths count challenges from 1 and the panels from 0, so "dungeon,2" shows
    // ChallengePanels[1]. Panels[1] of the main tab is the challenge side of the lobby, and
    // "dungeon,0" opens Panels[0].
    EXPECT_TRUE(nav->ChallengePanels[1]->activeSelf());
    EXPECT_TRUE(nav->dungeonMainTab->Panels[1]->activeSelf());
    EXPECT_EQ(nav->dungeonMainTab->TabImages[1]->sprite, "AbilityRate/Select");
    EXPECT_FLOAT_EQ(nav->dungeonMainTab->TabTexts[0]->alpha(), 0.5f);
    EXPECT_FALSE(loading.activeSelf());
}

TEST_F(NavManagerTest, ChallengeLobbyTabRefusedBeforeTheFirstChallenge) {
    Build();
    nav->DungeonTab(1);
    EXPECT_EQ(toast(), "가이드 미션 26 이상 달성 시 잠금 해제");
    EXPECT_FALSE(nav->dungeonMainTab->Panels[1]->activeSelf());
}

TEST_F(NavManagerTest, TheLobbyToComeBackToReopensWhenTheRouterStarts) {
    // Written before Build because the router reads it as it starts and opens that lobby without
    // any call from the test.
    game->dungeonPath = "dungeon,0";
    Build();
    EXPECT_TRUE(nav->DungeonPanel->activeSelf());
    EXPECT_TRUE(nav->dungeonMainTab->Panels[0]->activeSelf());
}

TEST_F(NavManagerTest, LockedSkillTabLeavesThePanelOnItsTab) {
    Build();
    // Gives the third tab a rule that the fresh account does not meet. CheckIsLock has to follow,
    // so that the tab's lock state matches the changed fields.
    skillTabs->Tabs[2]->key = "dungeon_challenge";
    skillTabs->Tabs[2]->unlockIndex = 50;
    skillTabs->Tabs[2]->message = "잠김";
    skillTabs->Tabs[2]->CheckIsLock();
    nav->OpenPanel("skill,1");
    // The refused tab must not disturb the panel that is already open, so tab 1 stays in front.
    nav->OpenPanel("skill,2");
    EXPECT_EQ(toast(), "잠김");
    EXPECT_TRUE(nav->SkillPanel->activeSelf());
    EXPECT_TRUE(skillTabs->Panels[1]->activeSelf());
    EXPECT_FALSE(skillTabs->Panels[2]->activeSelf());
}
