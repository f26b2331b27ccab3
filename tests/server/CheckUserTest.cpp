/*
 * Drives the account check, the device rebinding and the save script over HTTP against a server
 * running in the same process, and compares the plain-text replies word for word. Accounts are
 * planted straight into the server, requests go to the port that Start returns, and FindAccount
 * then shows what a request stored or left alone. The fixture builds a new server for each test,
 * so a binding made in one is not there in the next.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>

using namespace servertest;

namespace {

class CheckUser : public ::testing::Test {
protected:
    gameserver::Server server;
    // Has to stand after server: members are initialised in declaration order, and Start needs a
    // built server.
    ServerClient http{server.Start()};

    std::string Check(const std::string& userId, const std::string& insideId) {
        return http.Get("check_user.php", {{"user_id", userId}, {"inside_id", insideId}}).body;
    }
    std::string CheckName(const std::string& name, const std::string& userId = "user01") {
        return http.Get("check_user.php", {{"name", name}, {"user_id", userId}, {"inside_id", "dev1"}}).body;
    }
    std::string Rebind(const std::string& userId, const std::string& insideId) {
        return http.Get("update_inside_id.php", {{"user_id", userId}, {"inside_id", insideId}}).body;
    }
    // The user is fixed to "bound", so a test plants that account first, and the device id alone
    // decides between a stored save and a refusal.
    std::string Save(const std::string& insideId) {
        return http
            .Post("save_data.php", {{"client_version", "1.0.0"}, {"name", "마법사"}, {"user_id", "bound"},
                                    {"inside_id", insideId}, {"log_type", "game"}, {"data", Record(GameRecord())}})
            .body;
    }
};

TEST_F(CheckUser, AccountCheckAnswersOneWordPerAccountState) {
    server.PutAccount("bound", "마법사", "dev1", Record(GameRecord()));
    server.PutAccount("banned", "악당", "dev1", Record(GameRecord()));
    server.SetBanned("banned", true);
    server.PutAccount("unbound", "새내기", "", Record(GameRecord()));
    struct Case {
        const char* userId;
        const char* insideId;
        const char* reply;
    };
    // A blank device id counts as a mismatch once an account is bound. The ban outranks the
    // binding: the banned account answers alike from its own device and from dev2.
    const std::vector<Case> cases = {
        {"newcomer", "", "신규유저"},  {"bound", "dev1", "기존유저"}, {"bound", "dev2", "기기변경"},
        {"bound", "", "기기변경"},     {"banned", "dev1", "정지당함"}, {"banned", "dev2", "정지당함"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.userId) + "/" + c.insideId);
        EXPECT_EQ(Check(c.userId, c.insideId), c.reply);
    }
    EXPECT_FALSE(server.FindAccount("newcomer"));  // asking creates nothing
}

TEST_F(CheckUser, AnUnboundAccountIsBoundByTheFirstDeviceThatNamesItself) {
    server.PutAccount("unbound", "새내기", "", Record(GameRecord()));
    EXPECT_EQ(Check("unbound", ""), "기존유저");
    // The blank id got the existing-user answer but must store no binding, so that devA is still
    // the first device to name itself.
    EXPECT_EQ(server.FindAccount("unbound")->insideId, "");
    EXPECT_EQ(Check("unbound", "devA"), "기존유저");
    // No rebind was sent, so this refusal proves that devA's check did the binding.
    EXPECT_EQ(Check("unbound", "devB"), "기기변경");
}

TEST_F(CheckUser, DeviceChangeMovesTheBindingAndLocksOutTheOldDevice) {
    server.PutAccount("bound", "마법사", "dev1", Record(GameRecord()));
    // The check reports the mismatch without moving anything; the binding moves at the explicit
    // rebind that follows.
    EXPECT_EQ(Check("bound", "dev2"), "기기변경");
    EXPECT_EQ(Rebind("bound", "dev2"), "SUCCESS");
    EXPECT_EQ(Check("bound", "dev2"), "기존유저");
    EXPECT_EQ(Save("dev2"), "업데이트 성공");
    EXPECT_EQ(Save("dev1"), "기기변경");

    EXPECT_EQ(Rebind("nobody", "dev3"), "FAIL");
    EXPECT_EQ(Rebind("bound", ""), "FAIL");
    EXPECT_EQ(Rebind("bound", "dev 3"), "FAIL");
    // An unknown user, a blank device and a device with a space have all failed by now, and the
    // earlier binding stands.
    EXPECT_EQ(server.FindAccount("bound")->insideId, "dev2");
    EXPECT_FALSE(server.FindAccount("nobody"));
}

TEST_F(CheckUser, IdsThatCouldChangeTheRequestAreRefused) {
    server.PutAccount("victim", "피해자", "dev1", Record(GameRecord()));
    // Sent encoded, the value arrives whole and fails the id check.
    EXPECT_EQ(Check("x&user_id=victim", "dev1"), "잘못된 요청입니다.");
    EXPECT_EQ(Check("victim' OR '1'='1", "dev1"), "잘못된 요청입니다.");
    // 129 plain letters hold no forbidden character, so the length must fail them.
    EXPECT_EQ(Check(std::string(129, 'a'), "dev1"), "잘못된 요청입니다.");
    // Sent raw, the field appears twice: ambiguous, so refused rather than read either way.
    EXPECT_EQ(http.GetRaw("/check_user.php?user_id=x&user_id=victim&inside_id=dev1").body, "잘못된 요청입니다.");
    EXPECT_EQ(http.GetRaw("/update_inside_id.php?user_id=x&user_id=victim&inside_id=evil").body, "잘못된 요청입니다.");
    EXPECT_EQ(server.FindAccount("victim")->insideId, "dev1");
}

TEST_F(CheckUser, NameCheckAnswersExactlyAvailableOnlyForAFreeValidName) {
    server.PutAccount("taken", "마법사", "dev9", Record(GameRecord()));
    EXPECT_EQ(CheckName("불꽃마녀"), "가능닉네임");
    EXPECT_EQ(CheckName("Mage7"), "가능닉네임");
    EXPECT_NE(CheckName("마법사").find("중복"), std::string::npos);
    EXPECT_EQ(CheckName("마법사", "taken"), "가능닉네임");  // one's own name

    // Each of these must fail for its form, so the answer is neither "available" nor "duplicate".
    // The last literal is split because a hex escape takes in all the hex digits that follow, and
    // "ab" would become part of \x80.
    for (const std::string name : {"", "12345678", "가", "가나다라마바사아자", "마법 사", "마법_사", "ㄱ마법",
                                   "운영자님", "마법😀", "a'b", "\xC0\x80" "ab"}) {
        SCOPED_TRACE(name);
        std::string reply = CheckName(name);
        EXPECT_NE(reply, "가능닉네임");
        EXPECT_EQ(reply.find("중복"), std::string::npos);
    }
}

TEST_F(CheckUser, KoreanNicknameIsStoredAndReadBackByteForByte) {
    const std::string name = "가나다라마바사아";  // eight syllables, the longest allowed
    ASSERT_EQ(CheckName(name), "가능닉네임");
    ASSERT_EQ(http.Post("save_data.php", {{"name", name}, {"user_id", "user01"}, {"data", Record(GameRecord())}}).body,
              "신규유저 데이터 입력 성공");
    EXPECT_EQ(server.FindAccount("user01")->nickname, name);
    EXPECT_NE(CheckName(name, "user02").find("중복"), std::string::npos);

    ASSERT_EQ(http.Post("stage_rank_up.php", {{"user_id", "user01"}, {"nickname", name}, {"stage", "12"},
                                              {"level", "30"}, {"skin_index", "skin0"}})
                  .body,
              "SUCCESS");
    // The lookup travels in a query string while the rank was posted in a body; both must yield
    // the same bytes. As the one ranked player, user01 stands first.
    EXPECT_EQ(http.Get("get_rank.php", {{"nickname", name}}).body, "1");
}

}  // namespace
