/*
 * Checks the server configuration from three sides: the built-in default, texts that Parse must
 * refuse, and a file that is loaded and handed to a running server. The last test goes the whole
 * way, from JSON on disk through Load and the server options to the replies of the scripts over
 * HTTP.
 */
#include "ServerClient.h"

#include "server/ServerConfig.h"

#include <gtest/gtest.h>

#include <fstream>

using gameserver::ServerConfig;

namespace {

TEST(ServerConfig, CommittedDefaultIsComplete) {
    ServerConfig config = ServerConfig::Default();
    EXPECT_EQ(config.record["gc_check"], "N");
    // Only the type is checked, so the default number can change without touching this test.
    EXPECT_TRUE(config.record["gc_chat"].is_number_integer());
    EXPECT_FALSE(config.record["gc_version"].get<std::string>().empty());
    EXPECT_FALSE(config.coupons.empty());
    EXPECT_FALSE(config.bannedWords.empty());
}

TEST(ServerConfig, BadFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    };
    // `reason` is a fragment looked for in the exception's message, so the rest of the wording is
    // free. It should name the offending key, as that is how whoever edits a configuration finds
    // the mistake.
    const std::vector<Case> cases = {
        {"not JSON", "{", "not JSON"},
        {"no config", R"({"coupons": []})", "\"config\""},
        {"nested value", R"({"config": {"gc_check": {"a": 1}}})", "gc_check"},
        {"coupon without a code", R"({"config": {}, "coupons": [{"reward": 1}]})", "code"},
        {"coupon with a control character", R"({"config": {}, "coupons": [{"code": "A\nB"}]})", "coupon code"},
        {"empty banned word", R"({"config": {}, "banned_words": [""]})", "banned word"},
        {"draws without the pet", R"({"config": {}, "draws": {"aura": {}}})", "\"pet\""},
        {"draw without levels", R"({"config": {}, "draws": {"aura": {"weights": []}, "pet": {}}})", "level_exps"},
        {"too few weights", R"({"config": {}, "draws": {"aura": {"level_exps": [30], "weights": [1, 2]}, "pet": {}}})",
         "weights"},
        {"world boss period of no days", R"({"config": {}, "world_boss_period_days": 0})", "world_boss_period_days"},
        {"world boss period as text", R"({"config": {}, "world_boss_period_days": "7"})", "world_boss_period_days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ServerConfig::Parse(c.text);
            // Reached only when Parse returns normally. The loop then goes on, so one run reports
            // every text that was wrongly accepted. An exception that is not a runtime_error, such
            // as the JSON library's own, would leave the loop and end the test.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ServerConfig::Load("/nonexistent/config.json"), std::runtime_error);
}

TEST(ServerConfig, AFileSetsTheConfigurationCouponsAndBannedWords) {
    servertest::TempDb folder;
    std::string path = (folder.dir() / "config.json").string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(path) << R"({"config": {"gc_check": "Y", "gc_chat": 1},
                               "coupons": [{"code": "봄맞이", "reward": {"item": "1"}}],
                               "banned_words": ["마법"]})";
    gameserver::Server server({.config = ServerConfig::Load(path)});
    servertest::ServerClient http(server.Start());
    auto config = nlohmann::json::parse(http.Post("get_config.php", {}).body);
    EXPECT_EQ(config["data"][0], nlohmann::json({{"gc_check", "Y"}, {"gc_chat", 1}}));

    // The name is refused for containing the banned word 마법; it need not equal it.
    EXPECT_EQ(http.Get("check_user.php", {{"name", "마법소녀"}, {"user_id", "u1"}, {"inside_id", "d1"}}).body,
              "사용불가닉네임");
    server.PutAccount("u1", "불꽃", "d1", servertest::Record("{}"));
    EXPECT_EQ(nlohmann::json::parse(http.Post("coupon_proc.php", {{"user_id", "u1"}, {"code", "봄맞이"}}).body)["status"],
              "SUCCESS");
    // The file lists one coupon, so any other code fails for the same account.
    EXPECT_EQ(nlohmann::json::parse(http.Post("coupon_proc.php", {{"user_id", "u1"}, {"code", "WELCOME"}}).body)["status"],
              "FAIL");
}

}  // namespace
