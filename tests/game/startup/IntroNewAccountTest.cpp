/*
 * Takes a new Google account from sign-in through its nickname and first save to the battle scene,
 * and checks each point where that path can stop. A nickname passes the local tests first, then
 * the name check on the server, then the first save, and the start button appears after the save
 * is accepted. A refusal at any of these stages leaves the nickname panel open. The tests read the
 * outcome from panel visibility, the last toast and the number of requests the server received.
 */
#include "support/StartUpWorld.h"

#include "core/ObjectPoolManager.h"

using StartUpFixture = StartUpWorld;   // the start-up scene, its services, the game server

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

    // The name is checked on both sides: in the account the server stored and in the local player
    // record.
    auto account = server.FindAccount(id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nickname, "테스터");
    auto& record = DataController::playerData();
    EXPECT_EQ(record.nickname, "테스터");
    EXPECT_TRUE(record.isOwnCostumes[0]);
    // This value selects the second set of unlock rules, whose tab keys end in 1.
    EXPECT_EQ(record.tutorialIndex, 1);
    EXPECT_FALSE(account->record.empty());
}

TEST_F(StartUpFixture, NicknameTestsRefuseInTheirOrder) {
    BootToLogin();
    struct Case {
        const char* name;
        const char* toast;   // "" = accepted
    };
    // The order of the tests shows where a name breaks two rules: twenty digits are too long as
    // well as digits only, and the digits message wins. Length is counted in characters, not
    // bytes: 테스터 takes nine bytes in UTF-8 and passes, while nine syllables are refused. A digit
    // beside a letter is fine, as in 1가.
    const std::vector<Case> cases = {
        {"", "닉네임을 입력해주세요."},
        {"12345678", "숫자 이외에 한 가지 이상 문자를 포함해주세요."},
        {"12345678901234567890", "숫자 이외에 한 가지 이상 문자를 포함해주세요."},
        {"1가", ""},
        {"가", "2~8글자 이내로 입력해주세요."},
        {"가나다라마바사아자", "2~8글자 이내로 입력해주세요."},
        {"가 나", "특수문자는 포함할 수 없습니다."},
        {"가_나", "특수문자는 포함할 수 없습니다."},
        {"가\xF0\x9F\x98\x80", "특수문자는 포함할 수 없습니다."},
        {"운영자님", "금지된 문자가 포함되어있습니다."},
        {"ㄱ가나", "닉네임에 한글 자음 또는 모음을 포함할 수 없습니다."},
        {"가ㅏ", "닉네임에 한글 자음 또는 모음을 포함할 수 없습니다."},
        {"테스터", ""},
        {"Mage99", ""},
        // Any script's letters and digits, by general category.
        {"محمد", ""},                  // Arabic
        {"דוד", ""},                   // Hebrew
        {"ნიკა", ""},                  // Georgian
        {"กขค", ""},                   // Thai letters
        {"कमल४", ""},                   // Devanagari letters and a Devanagari digit
        {"राम", "특수문자는 포함할 수 없습니다."},   // a vowel sign is a mark, not a letter
        {"Ⅻ세", "특수문자는 포함할 수 없습니다."},   // a letter-like number is not a digit
    };
    // The tests need a signed-in id. Without one even a good name is refused, as the last check
    // shows.
    DataController::set_user_id("user1");
    for (const auto& c : cases) {
        auto refusal = intro().NicknameRefusal(c.name);
        // An accepted name yields no value, which is folded into the empty string the table uses
        // for acceptance.
        EXPECT_EQ(refusal.value_or(""), c.toast) << c.name;
    }
    DataController::set_user_id("");
    EXPECT_EQ(intro().NicknameRefusal("테스터").value_or(""), "로그인 이상");
}

TEST_F(StartUpFixture, AFailedNicknameTestKeepsThePanelOpenAndSendsNothing) {
    BootToLogin();
    SignInNew();
    // Two characters satisfy the length rule, so the refusal comes from the rule on single
    // consonants and vowels.
    TypeNickname("ㄱㄴ");
    ASSERT_TRUE(Press("NicknameConfirmButton"));
    // Gives a wrongly started save time to show up in the request count.
    Frames(2);
    EXPECT_EQ(LastToast(), "닉네임에 한글 자음 또는 모음을 포함할 수 없습니다.");
    EXPECT_TRUE(Visible("SetNicknamePanel"));
    EXPECT_FALSE(Visible("LoadingPanel"));
    EXPECT_EQ(server.RequestCount("save_data.php"), 0);
}

TEST_F(StartUpFixture, OnlyTheExactNameReplyCreatesTheAccount) {
    BootToLogin();
    SignInNew();
    struct Case {
        const char* reply;
        const char* toast;
    };
    // The first reply is the accepting text plus a line break. It is not treated as acceptance and
    // raises no toast either, so the unchanged panel and the missing save request are what prove
    // the refusal.
    for (const Case& c : {Case{"가능닉네임\n", ""}, Case{"중복닉네임", "중복된 닉네임입니다."}}) {
        // Without this, a toast from an earlier step could be taken for the answer to this reply.
        toasts().clear();
        server.SetFault("check_user.php", gameserver::Fault{.status = 200, .body = c.reply, .times = 1});
        TypeNickname("테스터");
        ASSERT_TRUE(Press("NicknameConfirmButton"));
        ASSERT_TRUE(RunUntil([&] { return !Visible("LoadingPanel"); }));
        EXPECT_EQ(LastToast(), c.toast) << c.reply;
        EXPECT_TRUE(Visible("SetNicknamePanel"));
    }
    EXPECT_EQ(server.RequestCount("save_data.php"), 0);
}

TEST_F(StartUpFixture, ARefusedFirstSaveKeepsThePanelOpenForAnotherTry) {
    BootToLogin();
    SignInNew();
    // The fault answers one request, so the second press below meets the server's normal reply.
    // That press also shows that the typed name survives the failure.
    server.SetFault("save_data.php", gameserver::Fault{.status = 200, .body = "무엇", .times = 1});
    TypeNickname("테스터");
    ASSERT_TRUE(Press("NicknameConfirmButton"));
    ASSERT_TRUE(RunUntil([&] { return Toasted("데이터 전송 오류"); }));
    // Leaves time for a wrong late switch to the start button to appear.
    Frames(2);
    EXPECT_TRUE(Visible("SetNicknamePanel"));
    EXPECT_FALSE(Visible("GameStartButton"));
    ASSERT_TRUE(Press("NicknameConfirmButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible("GameStartButton"); })) << LastToast();
}

TEST_F(StartUpFixture, CancellingTheNicknameForgetsTheAccount) {
    BootToLogin();
    SignInNew();
    ASSERT_TRUE(Press("NicknameCancelButton"));
    EXPECT_TRUE(DataController::user_id().empty());
    EXPECT_TRUE(Visible("LoginPanel"));
    EXPECT_FALSE(Visible("SetNicknamePanel"));
}

TEST_F(StartUpFixture, TheStartButtonFillsTheBarForASecondAndEntersTheBattleScene) {
    BootToLogin();
    SignInNew();
    TypeNickname("테스터");
    ASSERT_TRUE(Press("NicknameConfirmButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible("GameStartButton"); }));
    // Leaving the scene has to return pooled objects first. A toast still on screen makes that
    // visible: its active count must fall from above zero to zero on the press.
    auto& pools = *ObjectPoolManager::Instance();
    ASSERT_GT(pools.GetActiveCount("Notification"), 0);   // "계정 생성 성공!" is still up
    ASSERT_TRUE(Press("GameStartButton"));
    EXPECT_EQ(pools.GetActiveCount("Notification"), 0);    // every pooled object went back
    EXPECT_FALSE(Visible("GameStartButton"));
    EXPECT_TRUE(Visible("ProgressPanel"));
    EXPECT_FALSE(Visible("VersionText"));
    std::vector<std::string> texts;
    // Stops when the scene changes, or after 70 frames, so a stuck bar ends in a failed check
    // instead of an endless loop.
    for (int i = 0; i < 70 && W().Scenes().activeSceneName() == "startup"; ++i) {
        // The text may be missing on a given frame, so it is tested before use. A line is recorded
        // when it differs from the last one, which leaves the sequence of messages without
        // repeats.
        if (auto* t = intro().progressText.get()) {
            if (texts.empty() || texts.back() != t->text) texts.push_back(t->text);
        }
        W().Frame();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"세계를 구축하는 중...", "소환수를 준비하는 중...", "마법 진을 그리는 중..."}));
    Frames(2);
    EXPECT_EQ(W().Scenes().activeSceneName(), "battle");
    // The story opens on the account's first entry.
    EXPECT_TRUE(Visible("StoryPanel"));
    EXPECT_TRUE(DataController::playerData().isFirstStart);
}

TEST_F(StartUpFixture, TheStartButtonRefusesWithoutAnAccount) {
    BootToLogin();
    // Called directly instead of through the button, so the method's own refusal is tested and not
    // the button's visibility.
    intro().StartButton();
    EXPECT_EQ(LastToast(), "로그인 후 게임 시작 가능합니다.");
}
