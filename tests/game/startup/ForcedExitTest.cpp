#include "support/StartUpWorld.h"

#include "core/TimeManager.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"

namespace {

// A whole run: sign-up, entry into the battle scene, then another device takes the account over.
class TakenOver : public StartUpWorld {
protected:
    void EnterBattle() {
        BootToLogin();
        SignInNew();
        TypeNickname("테스터");
        ASSERT_TRUE(Press("NicknameConfirmButton"));
        ASSERT_TRUE(RunUntil([&] { return Visible("GameStartButton"); })) << LastToast();
        ASSERT_TRUE(Press("GameStartButton"));
        ASSERT_TRUE(RunUntil([&] { return W().Scenes().activeSceneName() == "battle"; }));
        Frames(2);
        ASSERT_NE(UIManager::Instance(), nullptr);
    }
};

TEST_F(TakenOver, ASaveAnsweredOtherDeviceEndsOnTheForcedExitPanelAndSendsNothingMore) {
    EnterBattle();
    const std::string id = DataController::user_id();
    server.PutAccount(id, "테스터", "another-device");   // the account now belongs elsewhere
    const int before = server.RequestCount("save_data.php");
    TimeManager::Instance()->Save("stage_clear", true);
    ASSERT_TRUE(RunUntil([&] { return Visible("ForceExitPanel"); }));
    EXPECT_EQ(UIManager::Instance()->ForceExitText->text, "다른 기기에서 접속되었습니다.");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const int answered = server.RequestCount("save_data.php");
    EXPECT_EQ(answered, before + 1);
    // Play, saves and the 60-second cycle all stop here.
    TimeManager::Instance()->Save("stage_clear", true);
    TimeManager::Instance()->TimeCheck();
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(server.RequestCount("save_data.php"), answered);
    EXPECT_TRUE(Visible("ForceExitPanel"));
}

}  // namespace
