/*
 * Drives the back key and the exit flow of the battle interface against a scripted server. Presses
 * go in through BackPress and Press, and results are read from panel visibility, the time scale,
 * the world's quit flag and the recorded requests. A test that depends on the server's reply sets
 * it with Answer before the press that sends the request. The exit prompt and its confirm button
 * upload under separate tags, which lets the tests count them apart.
 */
#include "support/InterfaceWorld.h"

#include "companions/CostumeManager.h"
#include "shop/TimePackageManager.h"
#include "startup/DelayExit.h"
#include "startup/RewardManager.h"

using BattleUi = InterfaceWorld;   // the battle interface over the run-wide services

namespace {

using P = EnumManager::UI_Panels;

TEST_F(BattleUi, BackClosesTheOpenPanelWithoutOpeningThePrompt) {
    for (const char* name : {"SkillPanel", "AttendancePanel", "SettingPanel", "RewardPopup"}) {
        Get(name).SetActive(true);
        // Each press closes the panel just opened, so the next name starts with none open.
        // Checking the prompt as well catches a press that closes the panel and then goes on to
        // open the prompt.
        BackPress();
        EXPECT_FALSE(Shown(name)) << name;
        EXPECT_FALSE(Shown("ExitPanel")) << name;
    }
}

TEST_F(BattleUi, BackWithNoPanelOpensThePromptAndASecondPressClosesIt) {
    BackPress();
    EXPECT_TRUE(Shown("ExitPanel"));
    BackPress();
    EXPECT_FALSE(Shown("ExitPanel"));
    BackPress();   // a prompt that has run before must not close on the press that opens it
    EXPECT_TRUE(Shown("ExitPanel"));
}

TEST_F(BattleUi, OnePressClosesOnlyTheTopPanel) {
    ui->OpenPanel(P::SkillPanel, true);
    RewardManager::Instance()->RewardItemDatas.clear();
    // This brings up RewardPopup over the skill panel, so the first press must take the popup and
    // leave the panel for the second.
    RewardManager::Instance()->SetRewardItem("offline_reward", false);
    BackPress();
    EXPECT_FALSE(Shown("RewardPopup"));
    EXPECT_TRUE(ui->Panel(P::SkillPanel)->activeSelf());
    BackPress();
    EXPECT_FALSE(ui->Panel(P::SkillPanel)->activeSelf());
}

TEST_F(BattleUi, BackOnAFullScreenMenuRestoresTheBattleView) {
    Press("Skill");
    ASSERT_FALSE(Camera().activeSelf());
    auto* costume = CostumeManager::Instance();
    costume->costumeName = "preview";
    // The costume shown is "preview" while the equipped one is "3", so leaving the menu must put
    // "3" back in costumeName.
    DataController::playerData().equipCostumeName = "3";
    DataController::playerData().diceTimePackData.progress = 500;   // the dice track's first goal
    BackPress();
    EXPECT_TRUE(Camera().activeSelf());
    EXPECT_EQ(costume->costumeName, "3");
    EXPECT_EQ(DataController::timePackageData().datas.size(), 1u);   // the time-store checks ran
}

TEST_F(BattleUi, ExitWithASlowServerStillDeliversTheExitSaveBeforeQuitting) {
    Answer("업데이트 성공", 1.5);
    BackPress();
    Press("ExitConfirm");
    EXPECT_TRUE(Shown("LoadingPanel"));
    // The reply takes 1.5 s, so at 0.6 s the exit save is still unanswered.
    w.Run(0.6);   // the old half-second wait would have quit here
    EXPECT_FALSE(w.world().quitRequested());
    ASSERT_TRUE(StepUntil([&] { return w.world().quitRequested(); }));
    // Opening the prompt sends ForceExitSave and confirming it sends Exit, hence one upload of
    // each.
    EXPECT_EQ(Uploads("Exit"), 1);
    EXPECT_EQ(Uploads("ForceExitSave"), 1);
    // The clock's save path: a time check goes before the exit upload.
    EXPECT_EQ(RequestsTo("time_check.php").size(), 1u);
}

TEST_F(BattleUi, ExitGivesUpOnTheServerAfterTenSecondsOfRealTime) {
    Answer("업데이트 성공", 3);
    BackPress();
    Press("ExitConfirm");
    engine::Time::SetTimeScale(0);   // a frozen game quits all the same
    // 9.8 s stops just short of the limit and 0.4 s more makes 10.2 s. With the time scale at 0, a
    // limit counted in scaled time would never be reached.
    w.Run(9.8);
    EXPECT_FALSE(w.world().quitRequested());
    w.Run(0.4);
    EXPECT_TRUE(w.world().quitRequested());
}

TEST_F(BattleUi, ForcedExitButtonQuitsWithoutARequest) {
    ui->SetExitPanel("다른 기기에서 접속되었습니다.");
    Press("ForceExitButton");
    // No step runs between the press and this check, so the quit must be requested by the press
    // itself.
    EXPECT_TRUE(w.world().quitRequested());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(BattleUi, ExitPromptUploadsAndFreezesUntilCancelled) {
    BackPress();
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 0; }));
    EXPECT_EQ(Uploads("ForceExitSave"), 1);
    const auto body = RequestsTo("save_data.php")[0].body;
    // With a start position of 0, rfind can match only at index 0, so this checks that the body
    // begins with "name=".
    EXPECT_EQ(body.rfind("name=", 0), 0u);
    EXPECT_NE(body.find("&user_id=user1&inside_id=device1&log_type=ForceExitSave&data="), std::string::npos);
    EXPECT_EQ(body.find("client_version"), std::string::npos);
    Press("ExitCancel");
    EXPECT_EQ(engine::Time::timeScale(), 1);   // the player plays on
    BackPress();                               // a new exit carries the newer record
    ASSERT_TRUE(StepUntil([&] { return Uploads("ForceExitSave") == 2 && engine::Time::timeScale() == 0; }));
}

TEST_F(BattleUi, ExitPromptNeverUploadsWithoutAnAccount) {
    DataController::set_user_id("");
    BackPress();
    // The condition is never true, so this just runs out its 0.3 s and gives an unwanted upload
    // time to appear.
    StepUntil([] { return false; }, 0.3);
    EXPECT_TRUE(RequestsTo("save_data.php").empty());
}

TEST_F(BattleUi, ExitPromptUploadOpenedTwiceWhileInFlightSendsOnce) {
    Answer("업데이트 성공", 0.5);
    BackPress();
    // Hiding and showing the panel runs its opening again while the first upload still waits for
    // its 0.5 s reply.
    Get("ExitPanel").SetActive(false);
    Get("ExitPanel").SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 0; }));
    EXPECT_EQ(Uploads("ForceExitSave"), 1);
}

TEST_F(BattleUi, ExitUploadTakenByAnotherDeviceShowsTheForcedExit) {
    Answer("기기변경");
    BackPress();
    ASSERT_TRUE(StepUntil([&] { return Shown("ForceExitPanel"); }));
    EXPECT_EQ(ui->ForceExitText->text, "다른 기기에서 접속되었습니다.");
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
