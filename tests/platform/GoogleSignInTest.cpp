/*
 * Signs in against a local server that plays the identity service, and checks which replies count
 * as a user id and where the profile is kept. The SignIn helper starts a sign-in and steps the
 * world until the callback fires. Because the server can build the id from the profile it
 * receives, equal ids in two runs mean that the same profile was sent.
 */
#include "platform/signin/GoogleSignIn.h"

#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The identity service of this machine answers a profile with "g" + 32 hex digits; this one
// derives the id from the profile itself so a test can tell which profile signed in.
LoopbackServer::Response IdOfProfile(const LoopbackServer::Request& r) {
    // The 8 skips the length of "profile=" and the next 32 characters are the profile. A request
    // without one gets a bare "g", which is not a valid id, so the sign-in fails.
    auto at = r.target.find("profile=");
    return {200, "g" + (at == std::string::npos ? std::string() : r.target.substr(at + 8, 32))};
}

std::optional<platform::SignInResult> SignIn(engine::World& world, const LoopbackServer& server) {
    platform::GoogleSignIn google(world, [&] { return server.Url("/"); });
    std::optional<platform::SignInResult> result;
    google.SignIn([&](const platform::SignInResult& r) { result = r; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The callback needs frames to run, and the short sleep gives the server time to answer. After
    // five seconds the result is still empty, which callers treat as a failed test.
    while (!result && std::chrono::steady_clock::now() < end) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(GoogleSignIn, AReplyThatIsNotAUserIdFailsTheSignIn) {
    // A valid id is 33 characters: "g" and 32 lower-case hex digits. The cases below spoil its
    // length, letter case or content, and the last keeps the good body but sends status 500.
    const std::string good = "g0123456789abcdef0123456789abcdef";
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {
        {200, good.substr(0, 20)},           // cut off
        {200, "g"},                          // one byte
        {200, good.substr(1)},               // lost its first byte
        {200, ""},
        {200, good + "0"},
        {200, "G0123456789ABCDEF0123456789ABCDEF"},
        {200, "<html>sign-in</html>"},
        {500, good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        TestWorld w;
        LoopbackServer server([&](const auto&) { return LoopbackServer::Response{c.status, c.body}; });
        auto result = SignIn(w.world(), server);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok());
        EXPECT_EQ(result->status, platform::SignInStatus::Failed);
        EXPECT_TRUE(result->userId.empty());
        EXPECT_FALSE(result->error.empty());
    }
    // The same body with status 200 signs in, so the failures above come from what each case
    // changed.
    TestWorld w;
    LoopbackServer server([&](const auto&) { return LoopbackServer::Response{200, good}; });
    auto result = SignIn(w.world(), server);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok());
    EXPECT_EQ(result->userId, good);
}

TEST(GoogleSignIn, ABrokenPreferenceFileKeepsTheSameAccount) {
    LoopbackServer server(IdOfProfile);
    TestWorld holder;   // owns the data folder across the two runs
    engine::WorldConfig config;
    // Both runs use this one folder, as two starts on the same device would.
    config.dataDir = holder.dataDir() / "device";
    std::string first;
    {
        engine::World run(config);
        auto r = SignIn(run, server);
        ASSERT_TRUE(r && r->ok());
        first = r->userId;
        run.Preferences().SetString("user_id", "someone");
    }
    {
        // The first world has ended by now, so it cannot write its preferences over this cut-off
        // JSON. The stream closes with its block, before the second world reads the file.
        std::ofstream broken(config.dataDir / "prefs.json");
        broken << "{\"user_id\": \"some";
    }
    engine::World run(config);
    EXPECT_EQ(run.Messages().Count(engine::LogType::Error), 1u);   // the broken preference file
    auto r = SignIn(run, server);
    ASSERT_TRUE(r && r->ok());
    // The id survives although the preferences could not be read, so the profile must have come
    // from its own file.
    EXPECT_EQ(r->userId, first);
    struct stat st {};
    ASSERT_EQ(::stat((config.dataDir / platform::GoogleSignIn::kProfileFile).c_str(), &st), 0);
    // The mask drops the file-type bits; what remains lets only the owner read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(GoogleSignIn, AProfileKeptAmongThePreferencesMovesToItsOwnFile) {
    LoopbackServer server(IdOfProfile);
    TestWorld w;
    const std::string profile = "00112233445566778899aabbccddeeff";
    w.world().Preferences().SetString(platform::GoogleSignIn::kProfileKey, profile);
    auto r = SignIn(w.world(), server);
    ASSERT_TRUE(r && r->ok());
    // The id shows that the stored profile was used rather than a new one. The file must then hold
    // exactly those 32 digits, and the preference key must be gone.
    EXPECT_EQ(r->userId, "g" + profile);
    EXPECT_EQ(ReadFile(w.dataDir() / platform::GoogleSignIn::kProfileFile), profile);
    EXPECT_FALSE(w.world().Preferences().HasKey(platform::GoogleSignIn::kProfileKey));
}
