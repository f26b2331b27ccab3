/*
 * Drives the start-up scene from boot through sign-in, the account check and the loading of the
 * record, against a game server run by the test. What is stored before boot decides the path: with
 * an account in place the scene goes straight to the check, and otherwise BootToLogin brings it to
 * the sign-in panel. Replies take some frames to arrive, so tests wait with RunUntil for a panel
 * or toast. They then check what the player sees, the ids kept on the device and the requests the
 * server counted.
 */
#include "support/StartUpWorld.h"

#include "data/Base64.h"
#include "data/RecordJson.h"

#include "platform/signin/WebView.h"

#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

using StartUpFixture = StartUpWorld;   // the start-up scene, its services, the game server

namespace {

// The upload text of a fresh record with some fields taken out, as an older version stored it.
std::string OldRecord(const std::vector<std::string>& missing, const std::function<void(nlohmann::json&)>& edit = {}) {
    PlayerData record;
    record.nickname = "옛날유저";
    // The record takes the steps of a real upload: decrypted copy, JSON text, then Base64. The
    // result differs from a current upload only in the fields removed or edited here.
    auto json = nlohmann::json::parse(RecordJson::Write(DataController::GetDecryptData(record)));
    for (const auto& key : missing) json.erase(key);
    // An empty std::function is false, so callers that pass no edit skip this. The edit runs after
    // the removals and can put a field back in another form.
    if (edit) edit(json);
    return Base64::Encode(json.dump());
}

}  // namespace

class StartUpAccounts : public StartUpWorld {
protected:
    // An account stored on the server and this device signed in to it.
    void StoredAccount(const std::string& record, const std::string& boundDevice = "devAAAAAAAAA") {
        // The default bound device equals the id set below, so the check finds a match. Passing
        // another id gives the case of an account that belongs to a different device.
        server.PutAccount("user1", "옛날유저", boundDevice, record);
        DataController::set_user_id("user1");
        DataController::set_inside_id("devAAAAAAAAA");
    }
};

TEST_F(StartUpAccounts, AStoredAccountSkipsSignInAndLoadsItsRecord) {
    // Without this field the stored record has no hextech list, and loading must still end with
    // all 150 entries.
    StoredAccount(OldRecord({"HextechDatas"}));
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Visible("GameStartButton"); })) << LastToast();
    EXPECT_FALSE(Visible("LoginPanel"));
    EXPECT_FALSE(Visible("LoadingPanel"));
    auto& record = DataController::playerData();
    EXPECT_EQ(record.nickname, "옛날유저");
    EXPECT_EQ(record.HextechDatas.size(), 150u);
    EXPECT_EQ(record.gemData.hextechKey, 5);
}

TEST_F(StartUpAccounts, ACorruptRecordShowsTheMessageAndTheWayBackAndNothingIsUploaded) {
    // The Base64 is valid but the JSON inside breaks off, so the failure comes from reading the
    // record and not from decoding it.
    StoredAccount(Base64::Encode("{\"nickname\": 5"));
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Visible("LoadFailPanel"); }));
    EXPECT_EQ(intro().LoadFailContent->text, Intro::kLoadFailed);
    EXPECT_FALSE(Visible("GameStartButton"));
    EXPECT_FALSE(Visible("LoadingPanel"));
    intro().StartButton();   // even pressed from code: no record, no scene
    // A scene change would need some frames to show, so the test waits before checking that the
    // scene is still "startup".
    Frames(90);
    EXPECT_EQ(W().Scenes().activeSceneName(), "startup");
    ASSERT_TRUE(Press("BackToLoginButton"));
    EXPECT_TRUE(Visible("LoginPanel"));
    // An upload at this point would replace the stored record with one that was never loaded.
    EXPECT_TRUE(server.UploadTags().empty());
}

TEST_F(StartUpAccounts, ABannedAccountIsToldSoAndGoesNoFurther) {
    StoredAccount(OldRecord({}));
    server.SetBanned("user1", true);
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Toasted("정지 유저"); }));
    EXPECT_FALSE(Visible("LoadingPanel"));
    EXPECT_FALSE(Visible("GameStartButton"));
    // No load request at all shows that the ban stops the flow at the account check, before the
    // record is asked for.
    EXPECT_EQ(server.RequestCount("load_data.php"), 0);
}

TEST_F(StartUpAccounts, AnAccountOfAnotherDeviceMovesHereOnConfirmAndLoads) {
    StoredAccount(OldRecord({}), "devOTHERDEV1");
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Visible("ChangeDevicePanel"); }));
    EXPECT_FALSE(Visible("LoadingPanel"));
    ASSERT_TRUE(Press("ChangeDeviceButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible("GameStartButton"); })) << LastToast();
    EXPECT_FALSE(Visible("ChangeDevicePanel"));
    std::string device = DataController::inside_id();
    // Moving the account gives this device a new id. The server must hold the same one, or the
    // next check would take this device for a foreign one.
    EXPECT_NE(device, "devAAAAAAAAA");
    EXPECT_EQ(server.FindAccount("user1")->insideId, device);
}

TEST_F(StartUpAccounts, AFailedRebindStaysOnTheDevicePanel) {
    StoredAccount(OldRecord({}), "devOTHERDEV1");
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Visible("ChangeDevicePanel"); }));
    // Only the rebind request fails; the account check has already been answered normally, which
    // is why the device panel is up.
    server.SetFault("update_inside_id.php", gameserver::Fault{.status = 500, .body = ""});
    ASSERT_TRUE(Press("ChangeDeviceButton"));
    ASSERT_TRUE(RunUntil([&] { return !Visible("LoadingPanel"); }));
    // The extra frames give a wrongly started load time to reach the server before the count is
    // read.
    Frames(10);
    EXPECT_TRUE(Visible("ChangeDevicePanel"));
    EXPECT_EQ(LastToast(), Intro::kNetworkTrouble);
    EXPECT_EQ(server.RequestCount("load_data.php"), 0);
    EXPECT_EQ(server.FindAccount("user1")->insideId, "devOTHERDEV1");
}

TEST_F(StartUpFixture, AnAccountCheckThatCannotReachTheServerShowsTheNetworkMessage) {
    server.SetConfigValue("gc_test_version", "1.0.0");
    BootToLogin();
    ASSERT_TRUE(Visible("GuestLoginButton"));
    // The server stops only after the sign-in panel is up, so the request that fails is the
    // account check and not something earlier in the boot.
    server.Stop();
    ASSERT_TRUE(Press("GuestLoginButton"));
    ASSERT_TRUE(RunUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(LastToast(), Intro::kNetworkTrouble);
    // This is the toast for a reply that is not understood. No reply at all must not be taken for
    // one.
    EXPECT_FALSE(Toasted("잘못된 접근입니다."));
}

TEST_F(StartUpFixture, TheAccountCheckReadsItsMarkersInOrder) {
    struct Case {
        const char* reply;
        const char* toast;        // "" = none
        const char* panel;        // "" = none
    };
    // The first reply contains both the words for an existing user and for a ban, and the ban must
    // win. Looking for the existing user first would let a banned account through.
    const std::vector<Case> cases = {
        {"기존유저 정지당함", "정지 유저", ""},
        {"기기변경", "", "ChangeDevicePanel"},
        {"신규유저", "", "SetNicknamePanel"},
        {"무엇", "잘못된 접근입니다.", ""},
    };
    BootToLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The cases share one booted scene, so the panels and toasts of the previous case are
        // cleared to keep them out of this one.
        intro().ChangeDevicePanel->SetActive(false);
        intro().SetNicknamePanel->SetActive(false);
        toasts().clear();
        // The set reply is used once, so it answers this check and no later request.
        server.SetFault("check_user.php", gameserver::Fault{.status = 200, .body = c.reply, .times = 1});
        DataController::set_user_id("user1");
        // CheckUser is started directly, without the button that normally leads to it. The loading
        // panel is raised by hand so that its closing can mark the end of the check.
        intro().LoadingPanel->SetActive(true);
        intro().StartCoroutine(intro().CheckUser());
        ASSERT_TRUE(RunUntil([&] { return !Visible("LoadingPanel"); }));
        EXPECT_EQ(LastToast(), c.toast);
        if (*c.panel) {
            EXPECT_TRUE(Visible(c.panel));
        }
    }
}

// A failed, cancelled or cut-off sign-in (a reply of the identity service that is no user id)
// says so, leaves the sign-in screen usable, and asks the server about no account.
TEST_F(StartUpFixture, SignInFailuresAndCancellationsLeaveTheSignInScreenUsable) {
    struct Case {
        platform::SignInBehaviour behaviour;
        const char* identityReply;
    };
    // The first two cases end on the platform's side, so their identity reply does not matter. The
    // other three complete the sign-in but get back a cut-off id, a bare prefix and "0", none of
    // which may be taken as a user id.
    const Case cases[] = {
        {platform::SignInBehaviour::Fail, ""},
        {platform::SignInBehaviour::Cancel, ""},
        {platform::SignInBehaviour::Complete, "g0123456789abcdef"},
        {platform::SignInBehaviour::Complete, "g"},
        {platform::SignInBehaviour::Complete, "0"},
    };
    std::string reply;
    // The handler captures the reply by reference, so each case changes what the same server
    // answers next.
    LoopbackServer identity([&](const auto&) { return LoopbackServer::Response{200, reply}; });
    SignInService::identityHost = identity.Url("/");
    BootToLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identityReply);
        reply = c.identityReply;
        toasts().clear();
        SignInService::Instance()->google().behaviour = c.behaviour;
        ASSERT_TRUE(Press("GoogleLoginButton"));
        ASSERT_TRUE(RunUntil([&] { return !toasts().empty(); }));
        EXPECT_EQ(LastToast(), "로그인 실패");
        EXPECT_FALSE(Visible("LoadingPanel"));
        EXPECT_TRUE(Visible("LoginPanel"));
        EXPECT_TRUE(DataController::user_id().empty());
    }
    // The count covers all five cases, as the server is never restarted between them.
    EXPECT_EQ(server.RequestCount("check_user.php"), 0);
}

TEST_F(StartUpFixture, GoogleSignInGivesTheSameIdForTheSameProfile) {
    BootToLogin();
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        bool done = false;
        SignInService::Instance()->SignInWithGoogle([&](const platform::SignInResult& r) {
            // The result arrives through a callback on a later frame, so the flag tells RunUntil
            // when to stop.
            ids.push_back(r.userId);
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_FALSE(ids[0].empty());
    // The id is the key to the stored account, so a different one on the second sign-in would cut
    // the player off from their record.
    EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(StartUpFixture, AppleSignInCompletesThroughTheSignInHostsResultPage) {
    BootToLogin();
    ASSERT_TRUE(Press("AppleLoginButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible("SetNicknamePanel"); })) << LastToast();
    EXPECT_TRUE(Toasted("로그인 성공"));
    // Ids from this sign-in start with 'a' and those from Google with 'g', which keeps the two
    // kinds apart.
    EXPECT_EQ(DataController::user_id().front(), 'a');
    auto& view = platform::WebView::Of(W());
    EXPECT_FALSE(view.isOpen());
    EXPECT_EQ(view.options.barTitle, "Apple로 로그인");
    // The state is 128 random bits, sent with the authorization request.
    auto query = Intro::ParseQuery(view.lastOpened);
    std::string state;
    for (auto& [k, v] : query)
        if (k == "state") state = v;
    // A hex digit holds 4 bits, so 128 bits make 32 characters.
    EXPECT_EQ(state.size(), 32u);
}

TEST_F(StartUpFixture, AppleResultsFromAnotherHostOrWithAnotherStateAreRefused) {
    BootToLogin();
    struct Case {
        std::string address;
    };
    const std::string host = Intro::SignInHost();
    // Each address breaks one rule: a foreign host, a wrong state, and a sub that is no plain id.
    // In the last one %26 and %3D decode to & and =, so the value would read "x&user_id=victim"
    // and could add a second field to a form body.
    const std::vector<std::string> forged = {
        "http://evil.example/auth/apple_result?status=success&sub=victim&state=",
        host + "auth/apple_result?status=success&sub=victim&state=0000",
        host + "auth/apple_result?status=success&sub=x%26user_id%3Dvictim&state=",
    };
    for (std::size_t i = 0; i < forged.size(); ++i) {
        SCOPED_TRACE(forged[i]);
        platform::WebView::Of(W()).behaviour = platform::SignInBehaviour::Cancel;   // it never gets far itself
        ASSERT_TRUE(Press("AppleLoginButton"));
        std::string state;
        for (auto& [k, v] : Intro::ParseQuery(platform::WebView::Of(W()).lastOpened))
            if (k == "state") state = v;
        // The second address already carries its own wrong state. The others get the true one
        // added, so their refusal must come from the host or the sub.
        std::string address = forged[i] + (i == 1 ? "" : state);
        // The page event is passed straight to the handler, just as if the web view had loaded
        // that address.
        intro().OnCallback(platform::WebView::kPageLoaded, address, "");
        EXPECT_TRUE(DataController::user_id().empty());
        // A few frames let the cancelled attempt end before the button is pressed again.
        Frames(3);
    }
}

TEST_F(StartUpFixture, AppleSignInRefusedOrClosedEndsWithoutAnAccount) {
    BootToLogin();
    auto& view = platform::WebView::Of(W());
    view.behaviour = platform::SignInBehaviour::Fail;
    ASSERT_TRUE(Press("AppleLoginButton"));
    ASSERT_TRUE(RunUntil([&] { return Toasted("로그인 실패"); }));
    // The toast and the closing of the loading panel are awaited separately, so the test does not
    // depend on both coming in the same frame.
    ASSERT_TRUE(RunUntil([&] { return !Visible("LoadingPanel"); }));
    EXPECT_TRUE(DataController::user_id().empty());

    // Closing the view is the player's own choice and shows no message, unlike a refusal. The
    // toasts are cleared so that the empty check below covers this attempt alone.
    toasts().clear();
    view.behaviour = platform::SignInBehaviour::Cancel;
    ASSERT_TRUE(Press("AppleLoginButton"));
    ASSERT_TRUE(RunUntil([&] { return !Visible("LoadingPanel"); }));
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(DataController::user_id().empty());
}
