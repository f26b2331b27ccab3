/*
 * Plays a browser's part in two sign-in flows against a running server. The Google page answers
 * directly with a user id, while the Apple flow goes from the authorize page to a redirect page
 * and on to a result address. Each step returns the next address as its body, which the test
 * follows by hand.
 */
#include "ServerClient.h"

#include "server/AuthPages.h"
#include "server/Server.h"

#include <gtest/gtest.h>

using servertest::Form;
using servertest::ServerClient;

TEST(AuthPages, GoogleSignInGivesOneStableIdPerProfile) {
    gameserver::Server server;
    ServerClient client(server.Start());
    auto a = client.Get("auth/google_signin", {{"profile", "p1"}});
    auto b = client.Get("auth/google_signin", {{"profile", "p1"}});
    auto c = client.Get("auth/google_signin", {{"profile", "p2"}});
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, b.body);
    EXPECT_NE(a.body, c.body);
    // The id equals a static function of the profile name, so it does not depend on the server
    // instance or on earlier requests.
    EXPECT_EQ(a.body, gameserver::AuthPages::GoogleUserId("p1"));
    EXPECT_EQ(client.Get("auth/google_signin", {{"profile", "a&b"}}).status, 400);
}

TEST(AuthPages, TheProviderLeadsOnlyToItsOwnRedirectPageAndOnToTheResult) {
    gameserver::Server server;
    ServerClient client(server.Start());
    const std::string base = server.baseUrl();
    Form ok{{"client_id", "c"}, {"redirect_uri", base + "auth/apple_login.php"}, {"state", "abc123"}, {"login_hint", "me"}};
    auto step1 = client.Get("auth/authorize", ok);
    ASSERT_EQ(step1.status, 200);
    // Searching backwards from position 0 is a starts-with test. The code after the equals sign is
    // left open.
    EXPECT_EQ(step1.body.rfind(base + "auth/apple_login.php?code=", 0), 0u);
    // The base address ends in a slash. Cutting at its size minus one keeps that slash: with a
    // base of 20 characters the path starts at index 19.
    auto step2 = client.GetRaw(step1.body.substr(base.size() - 1));
    ASSERT_EQ(step2.status, 200);
    EXPECT_EQ(step2.body, base + "auth/apple_result?state=abc123&status=success&sub=" + gameserver::AuthPages::AppleSub("me"));

    Form foreign = ok;
    // Index 1 is redirect_uri, so the order of the fields above matters. The path stays the same
    // and the host differs, which shows that a matching path alone is not enough.
    foreign[1].second = "http://evil.example/auth/apple_login.php";
    EXPECT_EQ(client.Get("auth/authorize", foreign).status, 400);
    Form denied = ok;
    denied.emplace_back("standin_outcome", "fail");
    // A refusal still travels through the redirect page. The result then carries the failed status
    // and no user.
    auto refused = client.GetRaw(client.Get("auth/authorize", denied).body.substr(base.size() - 1));
    EXPECT_NE(refused.body.find("status=fail"), std::string::npos);
    EXPECT_EQ(refused.body.find("sub="), std::string::npos);
}
