/*
 * Posts the game's save forms to a server running in the test process and checks both the reply
 * text and what was stored. An account's life sets the order of calls: the new-account form
 * creates it without a device, the first regular save binds one, and from then on saves from
 * another device are turned away. Most tests therefore start with SignUp, and those that need a
 * bound device call Save next. Stored records are compared as the encoded text that was sent, so a
 * change of even one character shows. The number of uploads and their tags reveal whether a
 * refused form left a trace.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>

using namespace servertest;

namespace {

const std::string kUpdated = "업데이트 성공";
const std::string kOtherDevice = "기기변경";
const std::string kNewAccountOk = "신규유저 데이터 입력 성공";
const std::string kMarker = "DROVANER_SERVER_CHECK";

// Looks for the texts anywhere in the body, since the maintenance marker is followed by "@" and a
// message. Refusal tests use it to state what a reply must not contain, without fixing the wording
// of the refusal.
bool HasAnyMarker(const std::string& body) {
    for (const auto& marker : {kUpdated, kOtherDevice, kMarker, kNewAccountOk})
        if (body.find(marker) != std::string::npos) return true;
    return false;
}

class SaveData : public ::testing::Test {
protected:
    gameserver::Server server;
    // Relies on declaration order: the server is built first, starting it yields the port, and the
    // client is then built from that port.
    int port = server.Start();
    ServerClient http{port};
    // The two records differ in gold, 10 against 99, so the stored text tells whether the sign-up
    // or a later save was kept last.
    const std::string record = Record(GameRecord({{"nickname", "마법사"}, {"gemData", {{"gold", 10}}}}));
    const std::string newer = Record(GameRecord({{"nickname", "마법사"}, {"gemData", {{"gold", 99}}}}));

    // Sends neither a device id nor a log type. That makes it the new-account form, which the
    // server lists as "new" with an empty tag.
    Reply SignUp(const std::string& userId = "user01", const std::string& name = "마법사") {
        return http.Post("save_data.php", {{"name", name}, {"user_id", userId}, {"data", record}});
    }
    // Empty data stands for the newer record, so this helper cannot send an empty data field; the
    // test of malformed fields builds its own forms for that.
    Reply Save(const std::string& tag, const std::string& insideId = "dev1", const std::string& data = "",
               const std::string& userId = "user01") {
        return http.Post("save_data.php", {{"client_version", "1.0.0"}, {"name", "마법사"}, {"user_id", userId},
                                           {"inside_id", insideId}, {"log_type", tag},
                                           {"data", data.empty() ? newer : data}});
    }
    // The exit form differs from a regular save in carrying no client version, and its log type is
    // fixed.
    Reply ExitSave(const std::string& insideId, const std::string& userId = "user01") {
        return http.Post("save_data.php", {{"name", "마법사"}, {"user_id", userId}, {"inside_id", insideId},
                                           {"log_type", "ForceExitSave"}, {"data", newer}});
    }
};

TEST_F(SaveData, NewAccountFormAnswersItsExactTextAndStoresTheRecordAndNickname) {
    Reply reply = SignUp();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, kNewAccountOk);

    auto account = server.FindAccount("user01");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nickname, "마법사");
    EXPECT_EQ(account->insideId, "");  // the form names no device
    EXPECT_EQ(http.Get("load_data.php", {{"user_id", "user01"}}).body, record);
    ASSERT_EQ(server.Uploads().size(), 1u);
    EXPECT_EQ(server.Uploads()[0].form, "new");
}

TEST_F(SaveData, FirstRegularSaveBindsTheDeviceAndASecondDeviceGetsDeviceChange) {
    SignUp();
    EXPECT_EQ(Save("game", "dev1").body, kUpdated);
    EXPECT_EQ(server.FindAccount("user01")->insideId, "dev1");

    // The second device sends a record unlike the stored one, so an overwrite would show in the
    // stored text.
    EXPECT_EQ(Save("stage_clear", "dev2", Record(GameRecord({{"isFirstStart", true}}))).body, kOtherDevice);
    EXPECT_EQ(ExitSave("dev2").body, kOtherDevice);
    EXPECT_EQ(Save("game", "").body, kOtherDevice);  // a device without an id is another device

    EXPECT_EQ(server.StoredRecord("user01"), newer);
    // The exit form from dev2 carried the same record as the one already stored, so comparing
    // records could not reveal it. The list of tags does: only the sign-up's empty tag and the
    // first save may be there.
    EXPECT_EQ(server.UploadTags("user01"), (std::vector<std::string>{"", "game"}));
}

TEST_F(SaveData, ExitPanelFormIsStoredWithItsTag) {
    SignUp();
    Save("game");
    EXPECT_EQ(ExitSave("dev1").body, kUpdated);
    auto uploads = server.Uploads();
    // Sign-up, regular save and exit save make three, which puts the exit form at index 2.
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[2].form, "exit");
    EXPECT_EQ(uploads[2].logType, "ForceExitSave");
    EXPECT_EQ(uploads[2].clientVersion, "");
}

TEST_F(SaveData, EmptyOrUnknownAccountIdStoresNothing) {
    SignUp();
    for (const auto& userId : {std::string(""), std::string("nobody")}) {
        SCOPED_TRACE(userId);
        EXPECT_FALSE(HasAnyMarker(ExitSave("dev1", userId).body));
        EXPECT_FALSE(HasAnyMarker(Save("game", "dev1", "", userId).body));
    }
    EXPECT_FALSE(server.FindAccount(""));
    EXPECT_FALSE(server.FindAccount("nobody"));
    // The one upload is the sign-up of user01; the four posts under the other ids added none.
    EXPECT_EQ(server.Uploads().size(), 1u);
}

TEST_F(SaveData, MaintenanceAnswersTheMarkerWithItsMessageAndStoresNothing) {
    SignUp();
    server.SetMaintenance("점검 중입니다.\\n곧 열립니다.");
    // The message follows the marker after an "@", and its backslash-n travels as two characters,
    // not as a line break.
    EXPECT_EQ(Save("game").body, kMarker + "@점검 중입니다.\\n곧 열립니다.");
    EXPECT_EQ(server.StoredRecord("user01"), record);
    EXPECT_EQ(server.ConfigRecord()["gc_check"], "Y");

    // Passing no message ends maintenance. The gc_check flag in the configuration follows the
    // switch both ways, so the game reads the same state there as in a save's reply.
    server.SetMaintenance(std::nullopt);
    EXPECT_EQ(Save("game").body, kUpdated);
    EXPECT_EQ(server.ConfigRecord()["gc_check"], "N");
}

TEST_F(SaveData, BannedAccountIsNotStored) {
    SignUp();
    Save("game");
    server.SetBanned("user01", true);
    // The save comes from the bound device with a well-formed record, so only the ban can be what
    // stops it. The record differs from the stored one, which makes a wrong store visible.
    EXPECT_FALSE(HasAnyMarker(Save("game", "dev1", Record(GameRecord({{"level", 1}}))).body));
    EXPECT_EQ(server.StoredRecord("user01"), newer);
}

TEST_F(SaveData, MalformedFieldsAreRefusedAndTheStoredRecordStays) {
    SignUp();
    Save("game");
    struct Case {
        const char* what;
        Form form;
    };
    auto form = [&](std::string tag, std::string data, std::string version = "1.0.0", std::string inside = "dev1") {
        return Form{{"client_version", version}, {"name", "마법사"}, {"user_id", "user01"},
                    {"inside_id", inside},       {"log_type", tag},  {"data", data}};
    };
    // A record's text with one piece replaced, for faults a JSON writer cannot make.
    auto edited = [](const std::string& from, const std::string& to) {
        std::string json = GameRecord();
        return Record(json.replace(json.find(from), from.size(), to));
    };
    const std::string whole = GameRecord();
    // Each row has one fault in an otherwise acceptable form. The rows about log type, version and
    // device id send a valid record for that reason. The number past 32 bits is 2147483648, one
    // more than the largest that fits.
    const std::vector<Case> cases = {
        {"empty data", form("game", "")},
        {"not Base64", form("game", "!!!not base64!!!")},
        {"Base64 with a line break", form("game", newer.substr(0, 8) + "\n" + newer.substr(8))},
        {"Base64 of text that is not JSON", form("game", Record("hello"))},
        {"Base64 of a JSON array", form("game", Record("[1,2,3]"))},
        {"Base64 of JSON with broken UTF-8", form("game", edited("\"nickname\":\"\"", "\"nickname\":\"\xC0\x80\""))},
        {"an object that is no record", form("game", Record(R"({"a":1})"))},
        {"an empty object", form("game", Record("{}"))},
        {"a record and a NUL byte", form("game", Record(whole + std::string(1, '\0')))},
        {"a record and a second object", form("game", Record(whole + "{}"))},
        {"a record and text after it", form("game", Record(whole + " x"))},
        {"a record lacking a field", form("game", edited("\"nickname\":\"\",", ""))},
        {"a record with an unknown field", form("game", Record(GameRecord({{"stolen", true}})))},
        {"a record with a field twice", form("game", edited("\"nickname\":\"\"", "\"nickname\":\"\",\"nickname\":\"x\""))},
        {"a text where a number goes", form("game", Record(GameRecord({{"level", "7"}})))},
        {"a number past 32 bits", form("game", Record(GameRecord({{"level", 2147483648LL}})))},
        {"a fraction where a whole number goes", form("game", Record(GameRecord({{"level", 1.5}})))},
        {"null where a flag goes", form("game", Record(GameRecord({{"isFirstStart", nullptr}})))},
        {"an object where an array goes", form("game", Record(GameRecord({{"StaffDatas", nlohmann::json::object()}})))},
        {"log type with a line break", form("a\nb", record)},
        {"log type past its bound", form(std::string(129, 't'), record)},
        {"client version with a quote", form("game", record, "1.0'")},
        {"device id with a space", form("game", record, "1.0.0", "dev 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reply reply = http.Post("save_data.php", c.form);
        EXPECT_EQ(reply.status, 200);  // a refusal is an answer, not a transport failure
        EXPECT_FALSE(HasAnyMarker(reply.body)) << reply.body;
    }
    EXPECT_EQ(server.StoredRecord("user01"), newer);
    // The sign-up and the first save are the two; no malformed form was logged.
    EXPECT_EQ(server.Uploads().size(), 2u);
}

TEST_F(SaveData, LogTypesWithQueryAndSqlMetacharactersAreStoredVerbatim) {
    SignUp();
    const std::vector<std::string> tags = {
        "'; DROP TABLE uploads; --", "\" OR 1=1 --", "a&b=c&user_id=other", "100%+%20", "offline : 300",
        "get_word_item_3",           "로그아웃 저장",
    };
    for (const auto& tag : tags) EXPECT_EQ(Save(tag).body, kUpdated) << tag;
    // The sign-up comes first in the list with its empty tag.
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), tags.begin(), tags.end());
    EXPECT_EQ(server.UploadTags(), expected);
    // The tag holding "&user_id=other" must stay one value and not be split into a field naming
    // another account.
    EXPECT_FALSE(server.FindAccount("other"));
}

TEST(SaveDataLimits, RecordPastTheBoundIsRefusedAndABodyFarPastItIsCutOff) {
    gameserver::Server server({.maxRecordBytes = 16384});
    ServerClient http(server.Start());
    // Each extra byte lengthens the nickname inside the record. That nickname need not match the
    // name field of the form: these saves go through under 마법사.
    auto padded = [](std::size_t extra) { return Record(GameRecord({{"nickname", std::string(extra, 'x')}})); };
    ASSERT_EQ(http.Post("save_data.php", {{"name", "마법사"}, {"user_id", "u1"}, {"data", padded(0)}}).body,
              "신규유저 데이터 입력 성공");

    auto save = [&](const std::string& data) {
        return http.Post("save_data.php", {{"client_version", "1.0.0"}, {"name", "마법사"}, {"user_id", "u1"},
                                           {"inside_id", "d1"}, {"log_type", "game"}, {"data", data}});
    };
    // Base64 turns 3 bytes into 4 characters, so the characters left below the bound are divided
    // by 4 and multiplied by 3 to get the padding. With 4000 characters left, 3000 more bytes fill
    // them exactly. Both sizes are multiples of 4, so nothing is lost in the division.
    std::size_t room = 16384 - padded(0).size();
    std::string atBound = padded(room / 4 * 3);
    ASSERT_EQ(atBound.size(), 16384u);
    EXPECT_EQ(save(atBound).body, "업데이트 성공");

    // Three more bytes add one group of 4 characters, giving 16388, the smallest step past the
    // bound.
    std::string pastBound = padded(room / 4 * 3 + 3);
    ASSERT_GT(pastBound.size(), 16384u);
    Reply refused = save(pastBound);
    EXPECT_EQ(refused.status, 200);
    EXPECT_FALSE(HasAnyMarker(refused.body));

    // One MiB of padding becomes about 1.4 million characters. Unlike the record just past the
    // bound, which gets a refusal with status 200, this must not come back as 200 at all.
    Reply cutOff = save(padded(1024 * 1024));
    EXPECT_NE(cutOff.status, 200);
    EXPECT_EQ(server.StoredRecord("u1"), atBound);
}

TEST_F(SaveData, AFullSizedRecordIsStoredWhole) {
    SignUp();
    // Far past the 8 KiB that HTTP libraries often allow a form; records reach hundreds of KiB.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // Adds objects from {"level":0} to {"level":19999}, enough to pass the 300000 characters
    // asserted below.
    for (int i = 0; i < 20000; ++i) items.push_back({{"level", i}});
    const std::string json = GameRecord({{"nickname", "마법사"}, {"StaffDatas", items}});
    const std::string big = Record(json);
    ASSERT_GT(big.size(), 300000u);
    EXPECT_EQ(Save("game", "dev1", big).body, kUpdated);
    EXPECT_EQ(http.Get("load_data.php", {{"user_id", "user01"}}).body, big);
    // The decoded text must equal the JSON as written, key order included, not merely mean the
    // same.
    EXPECT_EQ(server.StoredRecordJson("user01"), json);
}

TEST_F(SaveData, AFieldGivenInBothQueryAndBodyIsRefused) {
    SignUp();
    SignUp("user02", "불꽃마녀");
    Save("game");
    // The query names user02 and the body user01. Preferring either would store the level 1 record
    // in one of the accounts, so both are checked for their earlier records.
    Reply reply = http.Post("save_data.php?user_id=user02",
                            {{"client_version", "1.0.0"}, {"name", "마법사"}, {"user_id", "user01"},
                             {"inside_id", "dev1"}, {"log_type", "game"}, {"data", Record(GameRecord({{"level", 1}}))}});
    EXPECT_FALSE(HasAnyMarker(reply.body));
    EXPECT_EQ(server.StoredRecord("user01"), newer);
    EXPECT_EQ(server.StoredRecord("user02"), record);
}

TEST_F(SaveData, FirstSaveCanBeRetriedUntilADeviceIsBoundButNeverTakesAnotherAccountOrName) {
    EXPECT_EQ(SignUp().body, kNewAccountOk);
    EXPECT_EQ(SignUp().body, kNewAccountOk);  // the reply of the first was lost
    EXPECT_NE(SignUp("user02").body, kNewAccountOk);               // the nickname is taken
    EXPECT_NE(SignUp("user01", "다른이름").body, kNewAccountOk);     // the account exists
    Save("game");
    EXPECT_NE(SignUp().body, kNewAccountOk);  // bound now: a new-account form cannot reset it
    // A repeated sign-up would have put back the first record, with 10 gold.
    EXPECT_EQ(server.StoredRecord("user01"), newer);
    EXPECT_FALSE(server.FindAccount("user02"));
}

TEST_F(SaveData, NewAccountWithAnInvalidNicknameIsRefused) {
    // All names use the same id, so one lookup after the loop shows that none of them created an
    // account.
    for (const std::string name : {"", "12345678", "가", "마법 사", "ㄱ마법", "운영자님", "a'b"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(SignUp("user01", name).body, kNewAccountOk);
    }
    EXPECT_FALSE(server.FindAccount("user01"));
}

TEST_F(SaveData, TimeCheckAnswersServerTimeAndTheLastStoredSave) {
    server.SetTime("2026-03-02 10:00:00");
    SignUp();
    server.SetTime("2026-03-02 12:34:56");
    // The reply gives the server's date and time and, after the "@", the time of the last stored
    // save. A sign-up counts as one, hence 10:00:00.
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "user01"}}).body, "2026-03-02/12:34:56/1@2026-03-02 10:00:00");

    Save("game");
    // 65 seconds after 12:34:56 is 12:36:01; only the part before the "@" moves on.
    server.AdvanceTime(std::chrono::seconds(65));
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "user01"}}).body, "2026-03-02/12:36:01/1@2026-03-02 12:34:56");

    // Refused saves leave the stamp.
    Save("game", "dev2");
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "user01"}}).body, "2026-03-02/12:36:01/1@2026-03-02 12:34:56");
    // An account with no save has been away for no time.
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "nobody"}}).body, "2026-03-02/12:36:01/1@2026-03-02 12:36:01");
}

TEST_F(SaveData, LoadDataAnswersTheStoredTextOrAFailure) {
    SignUp();
    Save("game");
    EXPECT_EQ(http.Get("load_data.php", {{"user_id", "user01"}}).body, newer);
    // A well-formed id without an account gives 404, while one with a character that ids may not
    // contain gives 400.
    EXPECT_EQ(http.Get("load_data.php", {{"user_id", "nobody"}}).status, 404);
    EXPECT_EQ(http.Get("load_data.php", {{"user_id", "a'b"}}).status, 400);
}

}  // namespace
