#include "StartUpFixture.h"

TEST_F(StartUpFixture, ANewGoogleAccountGetsItsNicknameAndFirstSaveAndReachesTheStartButton) {
    BootToLogin();
    EXPECT_EQ(Label("VersionText"), "v 1.0.0");
    EXPECT_FALSE(Visible("GuestLoginButton"));
    SignInNew();
    EXPECT_TRUE(Toasted("로그인 성공"));
    std::string id = DataController::user_id();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(DataController::inside_id().size(), 12u);

    TypeNickname("테스터");
    ASSERT_TRUE(Press("NicknameConfirmButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible("GameStartButton"); })) << LastToast();
    EXPECT_EQ(LastToast(), "계정 생성 성공!");
    EXPECT_FALSE(Visible("SetNicknamePanel"));
    EXPECT_FALSE(Visible("LoginPanel"));
    EXPECT_FALSE(Visible("LoadingPanel"));

    auto account = server.FindAccount(id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nickname, "테스터");
    auto& record = DataController::playerData();
    EXPECT_EQ(record.nickname, "테스터");
    EXPECT_TRUE(record.isOwnCostumes[0]);
    EXPECT_EQ(record.tutorialIndex, 1);
    EXPECT_FALSE(account->record.empty());
}
