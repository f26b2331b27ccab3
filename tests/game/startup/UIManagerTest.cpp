/*
 * Drives the battle interface through its buttons, panels, alerts and timed fades, then checks
 * what is visible. The tests share one fixture that supplies the interface, the camera, the game
 * configuration and a local web server. A test usually changes a flag or the player record, calls
 * the matching refresh method or presses a button, and reads the objects back. Because the refresh
 * methods look at the data when called, they have to run again after each change. The last tests
 * leave the refresh to the clock's checks and to a failing web request.
 */
#include "support/InterfaceWorld.h"

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "shop/TimePackageManager.h"

#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

using BattleUi = InterfaceWorld;   // the battle interface over the run-wide services

namespace {

using P = EnumManager::UI_Panels;

// Only the switch varies; the message is fixed so that a test can compare the label with a known
// text.
ConfigData Notice(std::string check) {
    ConfigData c;
    c.check_notice = std::move(check);
    c.notice_msg = "오늘 점검이 있습니다.";
    return c;
}

TEST_F(BattleUi, NoticeFollowsTheServerUnlessThePlayerSwitchedItOff) {
    struct Case {
        std::string check;
        bool off;
        bool shown;
    };
    // The order matters: the first case leaves the panel open, so the second shows that SetNotice
    // also hides a panel that is already up. The last case shows that the switch is compared
    // exactly, since a lower-case "y" does not count.
    for (const Case& c : std::vector<Case>{{"Y", false, true}, {"Y", true, false}, {"N", false, false}, {"y", false, false}}) {
        gc->SetConfig(Notice(c.check));
        // The flag works in the negative: true means the player has turned the notice off.
        DataController::playerData().notiSetting = c.off;
        ui->SetNotice();
        EXPECT_EQ(Shown("NoticePanel"), c.shown) << c.check << " off=" << c.off;
        if (c.shown) {
            EXPECT_EQ(ui->NoticeText->text, "오늘 점검이 있습니다.");
        }
    }
}

TEST_F(BattleUi, BattleLogAddsALineOnlyWhileTheLogIsOn) {
    // Level 1 silences the log and level 0 turns it on, so the first call must leave the container
    // empty and the second must add exactly one child.
    DataController::playerData().GameLogLevel = 1;
    ui->SetLog("골드 +100");
    EXPECT_EQ(ui->LogContents->transform().childCount(), 0);

    DataController::playerData().GameLogLevel = 0;
    ui->SetLog("골드 +100");
    ASSERT_EQ(ui->LogContents->transform().childCount(), 1);
    EXPECT_EQ(ui->LogContents->transform().GetChild(0)->gameObject().GetComponentInChildren<engine::Text>()->text, "골드 +100");
}

TEST_F(BattleUi, OldLogLinesGiveWayAndAreReused) {
    // Twenty lines have to be more than kLogLines, or no old line would need to give way.
    for (int i = 0; i < 20; ++i) ui->SetLog("line " + std::to_string(i));
    int shown = 0;
    // Only active children count as shown, since a retired line may stay hidden under the
    // container until it is used again.
    for (auto* child : ui->LogContents->transform().children()) shown += child->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(UIManager::kLogLines));
    // The limit leaves room for one hidden spare beside the visible lines. A log that hid old
    // lines but kept creating new ones would go past it.
    EXPECT_LE(ui->LogContents->transform().childCount(), static_cast<int>(UIManager::kLogLines) + 1);
}

TEST_F(BattleUi, EquipmentButtonIsLockedByCapitalEquipOnly) {
    gc->lockMessages = {"점검 중인 메뉴입니다."};
    // The lock list is matched with case: "equip" leaves the button working, while "Equip" below
    // blocks it.
    gc->menuLock = {"equip"};
    Press("Equip");
    EXPECT_TRUE(ui->Panel(P::EquipPanel)->activeSelf());
    EXPECT_FALSE(Camera().activeSelf());   // a full-screen menu hides the battle
    EXPECT_TRUE(Toasts().empty());
    ui->OpenPanel(P::EquipPanel, false);

    gc->menuLock = {"Equip"};
    // The camera is switched on by hand so that the check after the second press depends on that
    // press alone, not on whether OpenPanel restored the camera.
    Camera().SetActive(true);
    Press("Equip");
    EXPECT_FALSE(ui->Panel(P::EquipPanel)->activeSelf());
    EXPECT_TRUE(Camera().activeSelf());
    // The blocked press answers with the configured lock message. One entry in the list also shows
    // that the earlier, permitted press added none.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"점검 중인 메뉴입니다."});
}

TEST_F(BattleUi, EveryMenuButtonOpensItsPanelAndItsCloserShutsIt) {
    struct Case {
        std::string button, panel;
        // True for a panel that covers the screen, which turns the battle camera off while it is
        // open.
        bool full;
    };
    const std::vector<Case> cases{
        {"Shop", "ShopPanel", true},         {"Ability", "AbilityPanel", true},   {"Skill", "SkillPanel", true},
        {"Equip", "EquipPanel", true},       {"Dungeon", "DungeonPanel", true},   {"Mission", "MissionPanel", true},
        {"Guild", "GuildPanel", true},       {"Ranking", "RankingPanel", true},   {"Relic", "RelicPanel", true},
        {"BattlePass", "BattlePassPanel", true}, {"Aura", "AuraPanel", true},     {"Collection", "CollectionPanel", true},
        {"Attendance", "AttendancePanel", false}, {"Roulette", "RoulettePanel", false}, {"Post", "PostPanel", false},
        {"Setting", "SettingPanel", false},
    };
    Press("MenuButton");   // the side menu folds open
    for (const Case& c : cases) {
        ASSERT_TRUE(Press(c.button)) << c.button;
        ASSERT_TRUE(Shown(c.panel)) << c.button;
        EXPECT_EQ(Camera().activeSelf(), !c.full) << c.button;
        // Packages and dice progress are reset after the panel has opened and just before it
        // closes, so that whatever is found afterwards was added by the closer. With progress at
        // 500, one run of the checks adds exactly one package.
        DataController::timePackageData().datas.clear();
        DataController::playerData().diceTimePackData = {};
        DataController::playerData().diceTimePackData.progress = 500;   // the dice track's first goal
        // The search starts at this panel because every panel in the table has a child with the
        // same name, "CloseButton".
        auto* closer = Below(Get(c.panel), "CloseButton");
        ASSERT_NE(closer, nullptr) << c.panel;
        closer->GetComponent<engine::Button>()->Press();
        EXPECT_FALSE(Shown(c.panel)) << c.panel;
        EXPECT_TRUE(Camera().activeSelf()) << c.panel;
        // Closing a full-screen panel runs the time-store checks; the relic screen's own closer does not.
        const bool checks = c.full && c.panel != "RelicPanel";
        // For example, closing Shop leaves one package, while Post, which is not full-screen, and
        // Relic, which is the exception, leave none.
        EXPECT_EQ(DataController::timePackageData().datas.size(), checks ? 1u : 0u) << c.panel;
    }
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(BattleUi, SideMenuFoldsOpenAndShut) {
    EXPECT_FALSE(Shown("MenuPanel"));
    Press("MenuButton");
    EXPECT_TRUE(Shown("MenuPanel"));
    Press("MenuButton");
    EXPECT_FALSE(Shown("MenuPanel"));
}

TEST_F(BattleUi, AuraMenuShowsThePreviewAndItsCloserHidesIt) {
    Press("MenuButton");
    Press("Aura");
    // The preview objects are checked apart from the panel, since the closer has to switch them
    // off as well.
    EXPECT_TRUE(ui->AuraObjects->activeSelf());
    Below(Get("AuraPanel"), "CloseButton")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(ui->AuraObjects->activeSelf());
}

TEST_F(BattleUi, NamedPanelsOpenAndCloseAndOthersAreIgnored) {
    // The numbers 0 to 9 are cast straight to the enum, so the named panels must keep these
    // consecutive values and each must have an object behind it.
    for (int p = 0; p < 10; ++p) {
        auto panel = static_cast<P>(p);
        ASSERT_NE(ui->Panel(panel), nullptr) << p;
        ui->OpenPanel(panel, true);
        EXPECT_TRUE(ui->Panel(panel)->activeSelf()) << p;
        ui->OpenPanel(panel, false);
        EXPECT_FALSE(ui->Panel(panel)->activeSelf()) << p;
    }
    // One value past the end and one below zero. There is nothing to compare afterwards; the calls
    // only have to return without failing.
    ui->OpenPanel(static_cast<P>(10), true);
    ui->OpenPanel(static_cast<P>(-1), true);
}

TEST_F(BattleUi, OneMainRootPerMapKind) {
    // Root 0 is active from the start, so switching to 4 must turn it off as well as turn the new
    // one on.
    EXPECT_TRUE(ui->MainUI[0]->activeSelf());
    ui->SetMainUI(4);
    for (std::size_t i = 0; i < ui->MainUI.size(); ++i) EXPECT_EQ(ui->MainUI[i]->activeSelf(), i == 4) << i;
}

TEST_F(BattleUi, NicknameIsWrittenOnce) {
    // Nothing is called here: both labels must already hold the player's name once the fixture has
    // set up the interface.
    EXPECT_EQ(ui->NicknameText->text, "마법사");
    EXPECT_EQ(ui->StatNicknameText->text, "마법사");
}

TEST_F(BattleUi, StageClearFadeTakesTwoSecondsThenHalfASecond) {
    EventManager::Instance().BossMonsterDie();
    // One frame lets the effect begin before the black cover is checked.
    w.Step();
    ASSERT_TRUE(ui->BlackBackround->gameObject().activeSelf());
    // The checks stand about 0.1 s on either side of the two turning points, 2.0 s and 2.5 s, so
    // the length of a frame does not decide the result. At 1.9 s an even fade from 1 over two
    // seconds would leave about 0.05, which lies inside the limits below.
    w.Run(1.9);
    EXPECT_GT(ui->BlackBackround->alpha(), 0.0f);
    EXPECT_LT(ui->BlackBackround->alpha(), 0.1f);
    w.Run(0.2);   // 2.1 s
    EXPECT_FALSE(ui->BlackBackround->gameObject().activeSelf());
    w.Run(0.3);   // 2.4 s
    EXPECT_FALSE(ui->Panel(P::StageClearPanel)->activeSelf());
    w.Run(0.2);   // 2.6 s
    EXPECT_TRUE(ui->Panel(P::StageClearPanel)->activeSelf());
}

TEST_F(BattleUi, StageClearFadeStandsStillWhileTheGameIsPaused) {
    EventManager::Instance().BossMonsterDie();
    // The effect follows scaled game time, so five seconds of frames at scale 0 must not bring the
    // panel up. Once the scale is back at 1, 2.6 s is enough for the whole fade and the wait after
    // it.
    engine::Time::SetTimeScale(0);
    w.Run(5);
    EXPECT_FALSE(ui->Panel(P::StageClearPanel)->activeSelf());
    engine::Time::SetTimeScale(1);
    w.Run(2.6);
    EXPECT_TRUE(ui->Panel(P::StageClearPanel)->activeSelf());
}

TEST_F(BattleUi, ForcedExitPanelShowsItsMessage) {
    ui->SetExitPanel("다른 기기에서 접속되었습니다.");
    EXPECT_TRUE(Shown("ForceExitPanel"));
    EXPECT_EQ(ui->ForceExitText->text, "다른 기기에서 접속되었습니다.");
}

TEST_F(BattleUi, SoulStatAlertLightsFromStage500UntilTheStatPanelIsOpened) {
    auto& record = DataController::playerData();
    // 499 and 500 are the two sides of the limit. Having opened the stat panel then outweighs the
    // stage, which stays at 500 for the last check.
    record.maxStageIndex = 499;
    ui->SetStatAlert();
    EXPECT_FALSE(ui->SoulStatAlert->activeSelf());
    record.maxStageIndex = 500;
    ui->SetStatAlert();
    EXPECT_TRUE(ui->SoulStatAlert->activeSelf());
    record.isOpenStatPanel = true;
    ui->SetStatAlert();
    EXPECT_FALSE(ui->SoulStatAlert->activeSelf());
}

TEST_F(BattleUi, SkillAlertLightsAtItsUnlockStageUntilOwned) {
    // Every skill is first put out of reach at stage 1000 and only index 3 is lowered to 40. At
    // stage 40 it must therefore light, which shows the limit is inclusive, while its neighbour
    // stays dark.
    data->unlockSkillInfos.assign(14, UnlockInfoObj{"skill", "stage", 1000});
    data->unlockSkillInfos[3]._value = 40;
    auto& record = DataController::playerData();
    record.maxStageIndex = 40;
    ui->SetSkillAlert();
    EXPECT_TRUE(ui->SkillAlerts[3]->activeSelf());
    EXPECT_FALSE(ui->SkillAlerts[4]->activeSelf());
    // The stage is still reached here, so ownership alone has to put the alert out.
    record.SkillDatas[3].isOwn = true;
    ui->SetSkillAlert();
    EXPECT_FALSE(ui->SkillAlerts[3]->activeSelf());
}

TEST_F(BattleUi, HotTimeBannerFollowsTheFlag) {
    gc->isHotTime = true;
    ui->SetHotTimePanel();
    EXPECT_TRUE(Shown("HotTimePanel"));
    gc->isHotTime = false;
    ui->SetHotTimePanel();
    EXPECT_FALSE(Shown("HotTimePanel"));
}

}  // namespace

namespace {

TEST_F(BattleUi, TheClocksChecksRefreshTheHotTimeBannerAndTheNotice) {
    auto& clock = *TimeManager::Instance();
    // The test never calls SetHotTimePanel: CheckHotTime must work from currentTime and refresh
    // the banner itself. 21:00 falls inside the hot time and 23:00 outside it.
    clock.currentTime = DateTime::Parse("2026-12-21 21:00:00");
    clock.CheckHotTime();
    EXPECT_TRUE(Shown("HotTimePanel"));
    clock.currentTime = DateTime::Parse("2026-12-21 23:00:00");
    clock.CheckHotTime();
    EXPECT_FALSE(Shown("HotTimePanel"));

    // Here gc_notice is what brings the notice up; gc_check is a separate switch and stays at "N".
    // The five event dates lie after the time set on the clock above.
    const nlohmann::json record{{"gc_check", "N"}, {"gc_check_msg", ""}, {"gc_update_msg", ""}, {"gc_notice", "Y"},
                                {"gc_notice_msg", "오늘 점검이 있습니다."}, {"gc_version", "1.0.0"},
                                {"gc_test_version", ""}, {"gc_event1", "2027-01-10 00:00:00"},
                                {"gc_event2", "2027-01-11 00:00:00"}, {"gc_event3", "2027-01-12 00:00:00"},
                                {"gc_event4", "2027-01-13 00:00:00"}, {"gc_event5", "2027-01-14 00:00:00"},
                                {"gc_lock_msg", ""}, {"gc_lock_menu", ""}, {"gc_lock_shop_item", ""}, {"gc_chat", 1}};
    Answer(nlohmann::json{{"status", "SUCCESS"}, {"msg", ""}, {"data", {record}}}.dump());
    clock.GetConfig();
    // The reply arrives over later frames, so the test steps until the panel shows instead of
    // checking straight after GetConfig.
    ASSERT_TRUE(StepUntil([&] { return Shown("NoticePanel"); }));
    EXPECT_EQ(ui->NoticeText->text, "오늘 점검이 있습니다.");
}

TEST_F(BattleUi, AFailedGetTakesTheLoadingPanelDownBehindTheReconnectPanel) {
    // The scene's first guild refresh is answered before the server starts failing.
    ASSERT_TRUE(StepUntil([&] { return !RequestsTo("guild/guild_list.php").empty(); }));
    // The condition never holds, so this is a plain wait of 0.2 s that gives the guild reply time
    // to be handled; the result is not needed.
    StepUntil([] { return false; }, 0.2);
    {
        // The status is shared with the side that answers requests, so it is changed under the
        // mutex.
        std::lock_guard lock(answerMutex);
        status = 500;
    }
    // Opened by hand so that the failed request has a loading panel to take down.
    ui->OpenPanel(P::LoadingPanel, true);
    bool handled = false;
    WebRequestManager::Instance()->GetRequest(server.Url("/get_rank.php"), [&](const std::string&) { handled = true; });
    auto* web = WebRequestManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return web->InternetConnectionPanel->activeSelf(); }));
    EXPECT_FALSE(Shown("LoadingPanel"));
    // The caller's handler must not have run by the time the reconnect panel is up.
    EXPECT_FALSE(handled);
}

}  // namespace
