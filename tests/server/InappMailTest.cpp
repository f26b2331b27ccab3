/*
 * Drives the in-app purchase mail scripts of a real server object over HTTP. The fixture seeds two
 * accounts and keeps the mail ids the server hands out; tests then list through get_inapp.php and
 * claim through use_inapp.php. Replies show what a caller is told, while the server object is
 * asked directly which mails are marked used, so a refusal that still changed something is caught.
 * The rule under test is that a claim takes its whole id list or nothing.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

using namespace servertest;

namespace {

// user01 holds dia_0 then dia_5, user02 one dia_1.
class InappMail : public ::testing::Test {
protected:
    InappMail() {
        server.PutAccount("user01", "마법사", "dev1");
        server.PutAccount("user02", "전사", "dev2");
        first = server.PutPurchaseMail("user01", "dia_0");
        second = server.PutPurchaseMail("user01", "dia_5");
        others = server.PutPurchaseMail("user02", "dia_1");
    }
    nlohmann::json List(const std::string& userId) {
        return nlohmann::json::parse(http.Post("get_inapp.php", {{"user_id", userId}}).body);
    }
    std::string Use(const std::string& ids) {
        return nlohmann::json::parse(http.Post("use_inapp.php", {{"unique_id", ids}}).body).value("status", "");
    }
    // Counts from the server's own records and not from the list script, so a claim that answers
    // FAIL but marks a mail still shows.
    int Used(const std::string& userId) {
        int used = 0;
        for (const auto& mail : server.PurchaseMails(userId)) used += mail.used ? 1 : 0;
        return used;
    }

    gameserver::Server server;
    // Must stay declared after server: members initialise in declaration order, and this one needs
    // the port that Start() returns. The constructor body runs later, so accounts and mail go into
    // a server that is already started.
    ServerClient http{server.Start()};
    std::string first, second, others;
};

TEST_F(InappMail, TheListHoldsTheCallersUnusedMailInCreationOrder) {
    const nlohmann::json expected = {{"status", "SUCCESS"},
                                     {"msg", ""},
                                     {"data", {{{"product_id", "dia_0"}, {"unique_id", first}},
                                               {{"product_id", "dia_5"}, {"unique_id", second}}}}};
    EXPECT_EQ(List("user01"), expected);
    ASSERT_EQ(Use(first), "SUCCESS");
    EXPECT_EQ(List("user01")["data"], nlohmann::json({{{"product_id", "dia_5"}, {"unique_id", second}}}));
    EXPECT_EQ(List("user02")["data"].size(), 1u);
    for (const char* nobody : {"", "nobody"}) EXPECT_EQ(List(nobody)["status"], "FAIL") << nobody;
    // user02 was listed with one mail just above, so the ban alone explains the FAIL that follows.
    server.SetBanned("user02", true);
    EXPECT_EQ(List("user02")["status"], "FAIL");
}

TEST_F(InappMail, AClaimThatIsNotWhollyClaimableMarksNothing) {
    std::string upper = first;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"nothing", ""},
        {"a guessed id", std::string(32, '7')},
        {"too short", first.substr(1)},
        {"too long", first + "0"},
        {"upper case", upper},
        {"a trailing comma", first + ","},
        {"a leading comma", "," + first},
        {"an empty entry", first + ",," + second},
        {"a space", first + ", " + second},
        {"a repeat", first + "," + first},
        {"another account's id among them", first + "," + others},
        {"a guessed id among them", first + "," + std::string(32, 'c')},
        {"SQL", first + "' OR '1'='1"},
    };
    for (const auto& [name, ids] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Use(ids), "FAIL");
    }
    // Checked after the whole loop: several cases pair the valid first id with a bad entry, and a
    // claim that marked ids while still reading the list would leave a count above 0.
    EXPECT_EQ(Used("user01"), 0);
    EXPECT_EQ(Used("user02"), 0);

    EXPECT_EQ(Use(first + "," + second), "SUCCESS");
    EXPECT_EQ(Used("user01"), 2);
    EXPECT_EQ(Use(second), "FAIL");   // once only
    // A used id among unused ones: the unused one stays.
    EXPECT_EQ(Use(others + "," + first), "FAIL");
    EXPECT_EQ(Used("user02"), 0);
    // The owner's standing is checked too.
    server.SetBanned("user02", true);
    EXPECT_EQ(Use(others), "FAIL");
    EXPECT_EQ(Used("user02"), 0);
}

TEST_F(InappMail, SimultaneousClaimsOfOneMailSucceedOnce) {
    std::atomic<int> successes = 0;
    std::vector<std::thread> claims;
    for (int i = 0; i < 8; ++i)
        claims.emplace_back([&] {
            // A client for each thread, so the eight requests do not share one connection object.
            ServerClient client(server.port());
            Reply reply = client.Post("use_inapp.php", {{"unique_id", first}});
            // Parsing without exceptions gives a discarded value on bad text, which is_object()
            // then rejects. An exception leaving the thread function would end the whole test
            // program.
            nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
            if (answer.is_object() && answer.value("status", "") == "SUCCESS") ++successes;
        });
    for (auto& claim : claims) claim.join();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Used("user01"), 1);
}

}  // namespace
