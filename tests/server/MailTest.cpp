/*
 * Checks the life of ordinary mail over HTTP: the welcome mail of a new account, listing through
 * post_list.php and claiming through post_proc.php. The fixture sets the server's clock, and tests
 * move it by hand to make mail expire and to get exact remaining times. Replies are compared with
 * the open mail the server object reports. A malformed id list is refused whole, but a well-formed
 * one takes whatever is claimable in it. Id parsing and the welcome mail configuration are also
 * tested directly, without a request.
 */
#include "ServerClient.h"

#include "server/MailBox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

using namespace servertest;

namespace {

class Mail : public ::testing::Test {
protected:
    Mail() {
        // A set clock makes the remaining_time texts exact; with real time they would depend on
        // when the test runs.
        server.SetTime("2026-05-01 10:00:00");
        server.PutAccount("user01", "마법사", "dev1");
        server.PutAccount("user02", "전사", "dev2");
    }

    nlohmann::json List(const std::string& userId = "user01") {
        return nlohmann::json::parse(http.Post("post_list.php", {{"user_id", userId}}).body);
    }
    nlohmann::json Claim(const std::string& postidx, const std::string& userId = "user01") {
        return nlohmann::json::parse(http.Post("post_proc.php", {{"user_id", userId}, {"postidx", postidx}}).body);
    }
    std::string Id(std::int64_t idx) { return std::to_string(idx); }

    gameserver::Server server;
    // Relies on server being declared first, since its initialiser starts that server and takes
    // the port from it.
    ServerClient http{server.Start()};
};

TEST_F(Mail, ANewAccountFindsTheConfiguredWelcomeMailOnce) {
    auto firstSave = [&] {
        return http.Post("save_data.php", {{"name", "새내기"}, {"user_id", "fresh01"}, {"data", Record(GameRecord())}});
    };
    ASSERT_EQ(firstSave().body, "신규유저 데이터 입력 성공");
    ASSERT_EQ(firstSave().body, "신규유저 데이터 입력 성공");  // a retried first save sends none again

    auto list = List("fresh01");
    ASSERT_EQ(list["status"], "SUCCESS");
    // Two entries after two saves: had the retry sent the welcome mail again, there would be four.
    ASSERT_EQ(list["data"].size(), 2u);
    const auto& dice = list["data"][0];
    EXPECT_EQ(dice["item"], "5");
    EXPECT_EQ(dice["item_count"], "1000");
    EXPECT_EQ(dice["remaining_time"], "30일 0시간");
    EXPECT_TRUE(dice["idx"].is_string());
}

TEST_F(Mail, ListsOnlyTheCallersOpenMailInIdxOrderWithTextMembers) {
    auto a = server.PutMail("user01", "점검 보상", 2, 500);
    server.PutMail("user02", "남의 우편", 0, 1);
    auto soon = server.PutMail("user01", "곧 만료", 0, 1234567, std::chrono::hours(3) + std::chrono::minutes(5));
    server.PutMail("user01", "만료", 0, 1, std::chrono::minutes(30));
    auto taken = server.PutMail("user01", "수령함", 0, 1);
    ASSERT_EQ(Claim(Id(taken))["status"], "SUCCESS");
    // The hour decides every expected value below. The 30-minute mail is gone, the default life of
    // 30 days reads 29 days 23 hours, and 3 hours 5 minutes reads 2 hours 5 minutes. The claim
    // came before this step, so that mail is missing because it was taken and not because it
    // expired.
    server.AdvanceTime(std::chrono::hours(1));

    auto data = List()["data"];
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0], nlohmann::json({{"title", "점검 보상"}, {"item", "2"}, {"item_count", "500"}, {"idx", Id(a)},
                                      {"remaining_time", "29일 23시간"}}));
    EXPECT_EQ(data[1]["idx"], Id(soon));
    EXPECT_EQ(data[1]["remaining_time"], "2시간 5분");

    EXPECT_EQ(List("nobody")["status"], "FAIL");
    EXPECT_EQ(List("a b")["status"], "FAIL");
}

// Whatever is not decimal ids joined by single commas is refused whole, before any mail is touched.
TEST_F(Mail, MalformedIdListsClaimNothing) {
    auto a = server.PutMail("user01", "a", 2, 1);
    auto b = server.PutMail("user01", "b", 2, 1);
    std::string ab = Id(a) + "," + Id(b);
    // Each text breaks the format in one way: an empty entry, a space, a foreign character, a
    // repeat, a leading zero or a sign. The last has twenty digits, more than a signed 64-bit
    // integer can hold, so it must be refused and not wrapped round to some other id.
    for (const std::string& postidx :
         {Id(a) + ",," + Id(b), " " + Id(a), Id(a) + ";DROP TABLE mail", Id(a) + "," + Id(a), "," + Id(a), Id(a) + ",",
          std::string(""), "0" + Id(a), "-" + Id(a), Id(a) + " OR 1=1", std::string("99999999999999999999")}) {
        auto reply = Claim(postidx);
        EXPECT_EQ(reply["status"], "FAIL") << postidx;
        EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << postidx;
    }
    EXPECT_EQ(server.OpenMails("user01").size(), 2u);

    std::string tooMany;
    // Builds "1,2,3,..." with one id more than the limit. The ids are distinct and well formed, so
    // only their number can cause the refusal.
    for (std::size_t i = 1; i <= gameserver::MailBox::kMaxClaimIds + 1; ++i) tooMany += (i > 1 ? "," : "") + std::to_string(i);
    EXPECT_FALSE(gameserver::MailBox::ParseIds(tooMany));
    EXPECT_EQ(gameserver::MailBox::ParseIds("17,18,20"), (std::vector<std::int64_t>{17, 18, 20}));
}

TEST_F(Mail, AClaimTakesOnlyTheCallersOpenMailAndNamesIt) {
    auto mine = server.PutMail("user01", "내 것", 2, 10);
    auto theirs = server.PutMail("user02", "남의 것", 2, 10);
    auto expired = server.PutMail("user01", "만료", 2, 10, std::chrono::minutes(1));
    auto claimedBefore = server.PutMail("user01", "이미", 2, 10);
    ASSERT_EQ(Claim(Id(claimedBefore))["claimed"], Id(claimedBefore));
    // Two minutes pass the one-minute life of the expired mail, while the others keep their
    // default life.
    server.AdvanceTime(std::chrono::minutes(2));

    // The last id is spelled as std::int64_t because all elements of a braced list in a range-for
    // must have the same type as the ids from PutMail.
    for (auto id : {theirs, expired, claimedBefore, std::int64_t{999999}})
        EXPECT_EQ(Claim(Id(id))["status"], "FAIL") << id;
    EXPECT_EQ(server.OpenMails("user02").size(), 1u);

    // Only the middle id is claimable. The claim still succeeds, and "claimed" names that id
    // alone, so the caller learns what it really received.
    auto reply = Claim(Id(theirs) + "," + Id(mine) + "," + Id(expired));
    EXPECT_EQ(reply["status"], "SUCCESS");
    EXPECT_EQ(reply["claimed"], Id(mine));
    EXPECT_TRUE(server.OpenMails("user01").empty());
    EXPECT_EQ(Claim(Id(mine), "user02")["status"], "FAIL");
    EXPECT_EQ(Claim(Id(mine), "nobody")["status"], "FAIL");
}

TEST_F(Mail, TwoClaimsOfOneMailAtOnceSucceedOnce) {
    auto id = server.PutMail("user01", "한 번만", 5, 1000);
    // Sized before the threads start, so the references they hold stay valid. Each thread writes
    // only its own element, which needs no lock, and the elements are read after the joins.
    std::vector<std::string> statuses(2);
    std::vector<std::thread> claims;
    for (auto& status : statuses)
        claims.emplace_back([&, port = server.port()] {
            ServerClient own(port);
            status = nlohmann::json::parse(own.Post("post_proc.php", {{"user_id", "user01"}, {"postidx", Id(id)}}).body)["status"];
        });
    for (auto& t : claims) t.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "SUCCESS"), 1);
    // Counting FAIL as well makes sure the losing request got a proper refusal and not some other
    // status.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "FAIL"), 1);
}

TEST(MailConfig, WelcomeListIsCheckedWhenTheConfigurationLoads) {
    auto config = gameserver::ServerConfig::Default();
    ASSERT_EQ(config.welcomeMails.size(), 2u);
    EXPECT_EQ(config.welcomeMails[0].code, 5);
    EXPECT_EQ(config.welcomeMails[0].count, 1000);
    // The four lists are refused for a missing title, an item code of 32, a count given as text,
    // and an object where an array belongs.
    for (const char* bad : {R"([{"item": 5, "item_count": 1}])", R"([{"title": "x", "item": 32, "item_count": 1}])",
                            R"([{"title": "x", "item": 5, "item_count": "1"}])", R"({"title": "x"})"}) {
        EXPECT_THROW(gameserver::ServerConfig::Parse(std::string(R"({"config": {}, "welcome_mails": )") + bad + "}"),
                     std::runtime_error)
            << bad;
    }
}

}  // namespace
