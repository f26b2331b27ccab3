/*
 * Runs a game server inside the test process and posts to its configuration, error-report, coupon,
 * purchase-log and stage-rank scripts over HTTP, then reads the stored rows straight from the
 * server object. GoogleTest builds the fixture afresh for each test, so counts of stored rows
 * start from nothing. The report limits need a smaller table and therefore set up a server of
 * their own. Coupons, purchase logs and ranks need an account put in first, while error reports
 * are taken without one. Refusals are checked by their reply and again by the rows, which must
 * hold the accepted requests alone.
 */
#include "ServerClient.h"

#include "server/Scripts.h"
#include "server/Validation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace servertest;

namespace {

class ReportsAndCoupons : public ::testing::Test {
protected:
    gameserver::Server server;
    // Members are built in the order they are declared: the server must stand above the client,
    // because Start() gives the port the client connects to. Destruction runs the other way, so
    // the client goes first.
    ServerClient http{server.Start()};

    // A refused coupon is still expected to come back as status 200 with a JSON body; the outcome
    // is in its "status" and "msg". A body that is not JSON makes parse throw, which fails the
    // test.
    nlohmann::json Coupon(const std::string& code, const std::string& userId = "user01") {
        Reply reply = http.Post("coupon_proc.php", {{"user_id", userId}, {"code", code}});
        EXPECT_EQ(reply.status, 200);
        return nlohmann::json::parse(reply.body);
    }
};

TEST_F(ReportsAndCoupons, ConfigurationReplyHasEveryKeyInItsTextForm) {
    auto reply = nlohmann::json::parse(http.Post("get_config.php", {}).body);
    EXPECT_EQ(reply["status"], "SUCCESS");
    ASSERT_TRUE(reply["data"].is_array());
    ASSERT_EQ(reply["data"].size(), 1u);
    const auto& record = reply["data"][0];
    for (const char* key : {"gc_check", "gc_check_msg", "gc_update_msg", "gc_notice", "gc_notice_msg", "gc_version",
                            "gc_test_version", "gc_event1", "gc_event2", "gc_event3", "gc_event4", "gc_event5",
                            "gc_lock_msg", "gc_lock_menu", "gc_lock_shop_item"}) {
        // The record is a const reference, and reading a missing key through one is undefined in
        // this JSON library, so the key has to be asserted before it is indexed.
        ASSERT_TRUE(record.contains(key)) << key;
        EXPECT_TRUE(record[key].is_string()) << key;
    }
    EXPECT_TRUE(record["gc_chat"].is_number_integer());
    EXPECT_EQ(record["gc_check"], "N");
    // Line breaks travel as backslash-n; the game turns them into breaks.
    EXPECT_NE(record["gc_check_msg"].get<std::string>().find("\\n"), std::string::npos);
}

TEST_F(ReportsAndCoupons, TestsCanChangeTheConfiguration) {
    server.SetConfigValue("gc_lock_menu", "shop|relic");
    server.SetConfigValue("gc_chat", 2);
    auto record = nlohmann::json::parse(http.Post("get_config.php", {}).body)["data"][0];
    EXPECT_EQ(record["gc_lock_menu"], "shop|relic");
    EXPECT_EQ(record["gc_chat"], 2);

    // SetConfigValue changes one key in place, while SetConfigRecord swaps the whole record:
    // afterwards the reply holds gc_check and nothing else, not even the two values set above.
    server.SetConfigRecord({{"gc_check", "Y"}});
    record = nlohmann::json::parse(http.Post("get_config.php", {}).body)["data"][0];
    EXPECT_EQ(record, nlohmann::json({{"gc_check", "Y"}}));
}

TEST_F(ReportsAndCoupons, ErrorReportIsStoredWithItsFieldsAndItsTextBounded) {
    EXPECT_EQ(http.Post("write_error_log.php", {{"user_id", "user01"}, {"nickname", "마법사"},
                                                {"log_data", "NullReference at Monster.Hit\n  at 'x' & y"}})
                  .body,
              "SUCCESS");
    // Before sign-in there is no account yet; a huge trace is cut, not refused.
    http.Post("write_error_log.php", {{"user_id", ""}, {"nickname", ""}, {"log_data", std::string(200000, 'e')}});
    // An empty id is taken but a malformed one is not. This report must leave no row, which is why
    // two are counted below after three posts.
    EXPECT_EQ(http.Post("write_error_log.php", {{"user_id", "a b"}, {"nickname", ""}, {"log_data", "x"}}).body, "FAIL");

    auto reports = server.ErrorReports();
    ASSERT_EQ(server.ErrorReportCount(), 2u);
    EXPECT_EQ(reports[0].userId, "user01");
    EXPECT_EQ(reports[0].nickname, "마법사");
    EXPECT_EQ(reports[0].logData, "NullReference at Monster.Hit\n  at 'x' & y");
    EXPECT_EQ(reports[1].logData.size(), gameserver::Validation::kMaxErrorLogBytes);
}

// A flood of reports: each account gets a few an hour, reports without a known account share one
// allowance, and the table keeps only the newest.
TEST(ErrorReportLimits, AllowancesPerAccountAndATableThatDropsTheOldest) {
    // A cap of 30 is low enough for the second round of reports to overrun it by one.
    gameserver::Server server({.maxErrorReports = 30});
    ServerClient http(server.Start());
    server.SetTime("2026-05-01 10:00:00");
    server.PutAccount("user01", "마법사", "dev1");
    server.PutAccount("user02", "불꽃마녀", "dev2");
    // The number in each trace tells the rows apart, so the end of the test can say which one was
    // dropped.
    auto report = [&](const std::string& userId, int n) {
        return http.Post("write_error_log.php",
                         {{"user_id", userId}, {"nickname", ""}, {"log_data", "trace " + std::to_string(n)}}).body;
    };
    using gameserver::Scripts;
    std::vector<std::string> first, second, strangers;
    for (std::size_t i = 0; i < Scripts::kReportsPerAccountPerHour + 3; ++i) first.push_back(report("user01", int(i)));
    second.push_back(report("user02", 0));
    // Unknown ids and no id draw on the same allowance.
    for (std::size_t i = 0; i < Scripts::kReportsWithoutAccountPerHour + 2; ++i)
        strangers.push_back(report(i % 2 ? "ghost" + std::to_string(i) : "", int(i)));

    auto successes = [](const std::vector<std::string>& replies) {
        return static_cast<std::size_t>(std::count(replies.begin(), replies.end(), "SUCCESS"));
    };
    EXPECT_EQ(successes(first), Scripts::kReportsPerAccountPerHour);
    EXPECT_EQ(successes(second), 1u);
    EXPECT_EQ(successes(strangers), Scripts::kReportsWithoutAccountPerHour);
    // The rows are the first account's allowance, one from the second account and the shared
    // allowance. With 26 in all, the two allowances must add up to 25; changing either constant
    // means working out this number and the traces below again.
    EXPECT_EQ(server.ErrorReportCount(), 26u);

    // An hour on, the allowance is back; the table stays at its cap with the oldest gone.
    server.AdvanceTime(std::chrono::hours(1));
    // Five more on top of 26 make 31, one past the cap of 30. The row dropped is the first
    // account's "trace 0", so the list, oldest first, now starts at "trace 1" and ends at "trace
    // 104".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(report("user01", 100 + i), "SUCCESS");
    auto reports = server.ErrorReports();
    ASSERT_EQ(reports.size(), 30u);
    EXPECT_EQ(reports.front().logData, "trace 1");
    EXPECT_EQ(reports.back().logData, "trace 104");
}

TEST_F(ReportsAndCoupons, CouponsMatchExactlyOncePerAccount) {
    server.PutAccount("user01", "마법사", "dev1", Record("{}"));
    server.PutAccount("user02", "불꽃마녀", "dev2", Record("{}"));
    server.AddCoupon("SPRING2026", {{"item", "3"}, {"item_count", "500"}});

    auto ok = Coupon("SPRING2026");
    EXPECT_EQ(ok["status"], "SUCCESS");
    EXPECT_TRUE(ok["msg"].is_string() && !ok["msg"].get<std::string>().empty());

    struct Case {
        const char* what;
        std::string code;
        std::string userId;
    };
    // Apart from the first and last rows, these use user02, who has not redeemed anything yet. A
    // match that ignored case, trimmed spaces or took patterns would therefore show up as a
    // success here.
    const std::vector<Case> refused = {
        {"used again", "SPRING2026", "user01"},
        {"other case", "spring2026", "user02"},
        {"a prefix", "SPRING", "user02"},
        {"a trailing space", "SPRING2026 ", "user02"},
        {"SQL that matches everything", "' OR '1'='1", "user02"},
        {"a LIKE pattern", "SPRING%", "user02"},
        {"empty", "", "user02"},
        {"past its bound", std::string(65, 'S'), "user02"},
        {"an unknown account", "SPRING2026", "ghost"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        auto reply = Coupon(c.code, c.userId);
        EXPECT_NE(reply["status"], "SUCCESS");
        EXPECT_TRUE(reply["msg"].is_string() && !reply["msg"].get<std::string>().empty());
    }
    // The failed tries must not have used up the account's one redemption.
    EXPECT_EQ(Coupon("SPRING2026", "user02")["status"], "SUCCESS");

    auto uses = server.CouponUses();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].userId, "user01");
    // The reward is kept as JSON text; parsing it first makes the comparison independent of key
    // order and spacing.
    EXPECT_EQ(nlohmann::json::parse(uses[0].reward), nlohmann::json({{"item", "3"}, {"item_count", "500"}}));
}

TEST_F(ReportsAndCoupons, PurchaseLogsAreStoredAsSentAndOnlyForAnAccount) {
    server.PutAccount("user01", "마법사", "dev1", Record("{}"));
    const Form good = {{"user_id", "user01"}, {"item_idx", "201"},        {"use_goods", "dia"},
                       {"goods_types", "ruby,dice,"}, {"goods_counts", "100,0.5,"}, {"now_count", "0"},
                       {"limit_count", "1"}};
    EXPECT_EQ(http.Post("shop_log.php", good).body, "SUCCESS");
    // The entries are changed by position: 1 is item_idx, 5 is now_count and 6 is limit_count.
    // Reordering the fields of the good form would silently change the wrong ones.
    Form mission = good;
    mission[1].second = "100000";
    mission[5].second = "";
    mission[6].second = "";
    EXPECT_EQ(http.Post("shop_log.php", mission).body, "SUCCESS");   // the mission totals send no counts

    // Works on a copy of the good form, so each refused case differs from an accepted one in a
    // single field.
    auto with = [&good](const std::string& field, const std::string& value) {
        Form form = good;
        for (auto& [name, v] : form)
            if (name == field) v = value;
        return form;
    };
    struct Case {
        const char* what;
        Form form;
    };
    const std::vector<Case> refused = {
        {"an unknown account", with("user_id", "ghost")},
        {"no account", with("user_id", "")},
        {"an index that is no number", with("item_idx", "201 OR 1=1")},
        {"a fractional index", with("item_idx", "2.5")},
        {"a count that is no number", with("now_count", "x")},
        {"goods past their bound", with("goods_types", std::string(513, 'a'))},
        {"a currency with a quote", with("use_goods", "dia'")},
        {"a control character", with("goods_counts", "1\n2")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(http.Post("shop_log.php", c.form).body, "FAIL");
    }

    // Only the two accepted forms left rows, in the order sent. The index is stored as a number,
    // but the counts stay text, so an empty count remains empty and does not become 0.
    auto logs = server.ShopLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].userId, "user01");
    EXPECT_EQ(logs[0].itemIdx, 201);
    EXPECT_EQ(logs[0].useGoods, "dia");
    EXPECT_EQ(logs[0].goodsTypes, "ruby,dice,");
    EXPECT_EQ(logs[0].goodsCounts, "100,0.5,");
    EXPECT_EQ(logs[0].nowCount, "0");
    EXPECT_EQ(logs[0].limitCount, "1");
    EXPECT_FALSE(logs[0].serverTime.empty());
    EXPECT_EQ(logs[1].itemIdx, 100000);
    EXPECT_EQ(logs[1].nowCount, "");
}

TEST_F(ReportsAndCoupons, CouponsOfTheConfigurationAreLoaded) {
    server.PutAccount("user01", "마법사", "dev1", Record("{}"));
    // The test adds no coupon itself, so this code can only come from what the server loads at its
    // start.
    EXPECT_EQ(Coupon("WELCOME")["status"], "SUCCESS");
}

TEST_F(ReportsAndCoupons, StageRankOrdersByStageThenByWhoReachedItFirst) {
    server.PutAccount("a", "첫째", "d", Record("{}"));
    server.PutAccount("b", "둘째", "d", Record("{}"));
    server.PutAccount("c", "셋째", "d", Record("{}"));
    server.SetTime("2026-05-01 10:00:00");
    auto rank = [&](const std::string& id, const std::string& name, const std::string& stage) {
        return http.Post("stage_rank_up.php", {{"user_id", id}, {"nickname", name}, {"stage", stage},
                                               {"level", "10"}, {"skin_index", "skin0"}})
            .body;
    };
    EXPECT_EQ(rank("b", "둘째", "50"), "SUCCESS");
    // Puts a second between the two saves of stage 50, so the tie has a clear first: 둘째 ranks
    // second and 셋째 third, behind 첫째 with 80.
    server.AdvanceTime(std::chrono::seconds(1));
    EXPECT_EQ(rank("c", "셋째", "50"), "SUCCESS");
    EXPECT_EQ(rank("a", "첫째", "80"), "SUCCESS");
    EXPECT_EQ(rank("a", "첫째", "20"), "SUCCESS");  // a lower stage never lowers the best

    EXPECT_EQ(http.Get("get_rank.php", {{"nickname", "첫째"}}).body, "1");
    EXPECT_EQ(http.Get("get_rank.php", {{"nickname", "둘째"}}).body, "2");
    EXPECT_EQ(http.Get("get_rank.php", {{"nickname", "셋째"}}).body, "3");
    // A nickname without a rank gets a dash, not a number or an error.
    EXPECT_EQ(http.Get("get_rank.php", {{"nickname", "없음"}}).body, "-");

    // Only under the account's own name, with whole numbers.
    EXPECT_EQ(rank("c", "첫째", "999"), "FAIL");
    EXPECT_EQ(rank("c", "셋째", "1e9"), "FAIL");
    EXPECT_EQ(rank("ghost", "유령", "1"), "FAIL");
    // Had the refused 999 been stored for this account, it would now rank first.
    EXPECT_EQ(http.Get("get_rank.php", {{"nickname", "셋째"}}).body, "3");
}

}  // namespace
