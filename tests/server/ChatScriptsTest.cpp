/*
 * Tests two chat interfaces over HTTP against one running server. The first answers in delimited
 * text with a full-channel part, a guild part and a cursor; the second answers in JSON and works
 * with tokens and subscriptions. The fixture registers accounts, guilds and a rank first, because
 * the server fills in the sender's guild and rank from that data and not from the request. Some
 * tests also look at the server's stored messages directly, to see what a request really left
 * behind.
 */
#include "ServerClient.h"
#include "server/ChatService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace servertest;

namespace {

// Three accounts: 마법사 (master of guild 하나, stage rank 1), 전사 (member of 하나), 궁수 (no guild,
// unranked); and the guild 두울 of 도적.
class ChatScripts : public ::testing::Test {
protected:
    gameserver::Server server;
    // Must be declared after the server: members are built in declaration order, and this one
    // starts the server to learn where to connect.
    ServerClient http{server.Start()};

    void SetUp() override {
        for (auto [id, nick] : {std::pair{"u1", "마법사"}, {"u2", "전사"}, {"u3", "궁수"}, {"u4", "도적"}})
            server.PutAccount(id, nick, "", Record(GameRecord({{"maxStageIndex", 50}})));
        Guild("u1", "하나");
        Guild("u4", "두울");
        // Takes the id of the first listed guild for 전사 to join. The guild tests depend on that
        // being 하나.
        auto gidx = nlohmann::json::parse(http.Post("guild/guild_list.php", {{"user_id", "u1"}}).body)["guilds"][0]["gg_idx"];
        EXPECT_EQ(Proc("u2", "guild_join", {{"gidx", std::to_string(gidx.get<int>())}}), "SUCCESS");
        // Just this one account gets a stage rank, so 마법사 is shown as rank 1 and the others as
        // unranked.
        http.Post("stage_rank_up.php", {{"user_id", "u1"}, {"nickname", "마법사"}, {"stage", "90"}, {"level", "3"},
                                        {"skin_index", "skin0"}});
    }

    std::string Proc(const std::string& userId, const std::string& type, Form fields) {
        // Puts the account and the action in front of the caller's fields. A reply without a
        // status comes back as an empty string, which fails any comparison with SUCCESS.
        fields.insert(fields.begin(), {{"user_id", userId}, {"type", type}});
        return nlohmann::json::parse(http.Post("guild/guild_proc.php", fields).body).value("status", "");
    }
    void Guild(const std::string& master, const std::string& name) {
        EXPECT_EQ(Proc(master, "guild_create",
                       {{"guild_name", name}, {"guild_jointype", "D"}, {"guild_notice", "공지입니다"},
                        {"guild_info", "소개입니다"}, {"guild_limitstage", "0"}, {"skin_index", "skin0"}}),
                  "SUCCESS");
    }

    // Each account posts under its own nickname unless a case says otherwise.
    std::string UserOf(const std::string& nick) const {
        for (auto [id, n] : {std::pair{"u1", "마법사"}, {"u2", "전사"}, {"u3", "궁수"}, {"u4", "도적"}})
            if (nick == n) return id;
        // A nickname without an account maps to an id that was never registered, so posts under an
        // unknown name are refused.
        return "u9";
    }
    Reply Post(const std::string& name, const std::string& content, const std::string& channel = "0",
               const std::string& guild = "", const std::string& skin = "skin1",
               const std::optional<std::string>& userId = std::nullopt) {
        // An absent userId means the owner of the nickname, while an empty string is sent as it
        // is. The case without an account relies on this difference.
        return http.Get("chat/chatUp_2.php", {{"user_id", userId.value_or(UserOf(name))}, {"name", name}, {"skin_index", skin},
                                              {"content", content}, {"channel", channel}, {"guild_name", guild}});
    }
    // Read by 전사 (member of 하나) unless another reader is named.
    std::string Read(const std::string& channel, const std::string& cursor = "x", const std::string& reader = "u2") {
        return http.Get("chat/get_chat_2.php", {{"user_id", reader}, {"client_chat_num", cursor}, {"channel", channel}}).body;
    }
    static std::vector<std::string> Sections(const std::string& reply) {
        std::vector<std::string> out;
        std::size_t from = 0;
        // The separator is five characters long, hence the step of 5. Empty parts are kept: two
        // separators give three sections, namely the full channel, the guild channel and the next
        // cursor.
        for (std::size_t at; (at = reply.find("<br/>", from)) != std::string::npos; from = at + 5)
            out.push_back(reply.substr(from, at - from));
        out.push_back(reply.substr(from));
        return out;
    }
};

TEST_F(ChatScripts, AReadGivesTheFullChannelOldestFirstWithTheSendersRankAndGuildThenSkips) {
    ASSERT_EQ(Post("마법사", "안녕하세요").body, "SUCCESS");
    ASSERT_EQ(Post("궁수", "반가워요 / 여러분", "0", "", "0").body, "SUCCESS");
    auto sections = Sections(Read("0"));
    ASSERT_EQ(sections.size(), 3u);
    // Each message is rank, name, content, portrait and guild, joined by # and closed by @. A dash
    // stands for no rank, and a sender without a guild leaves the last field empty.
    EXPECT_EQ(sections[0], "1#마법사#안녕하세요#skin1#하나@-#궁수#반가워요 / 여러분#0#@");
    EXPECT_EQ(sections[1], "");
    // Sending the returned cursor back with nothing new gives skip instead of the content. The
    // next post makes the same cursor outdated.
    EXPECT_EQ(Read("0", sections[2]), "skip");

    Post("전사", "하이");
    EXPECT_NE(Read("0", sections[2]), "skip");
}

TEST_F(ChatScripts, TheGuildChannelIsTheSendersOwnAndItsTagComesFromTheAccount) {
    // The request claims another guild's tag; the stored one is the account's.
    ASSERT_EQ(Post("전사", "길드 모여라", "하나", "두울").body, "SUCCESS");
    auto sections = Sections(Read("하나"));
    ASSERT_EQ(sections.size(), 3u);
    // The request named 두울, yet the stored tag is 하나, the guild 전사 belongs to.
    EXPECT_EQ(sections[1], "-#전사#길드 모여라#skin1#하나@");
    EXPECT_EQ(sections[0], "");
    EXPECT_EQ(Sections(Read("하나", "x", "u1"))[1], sections[1]);   // the master reads it too
}

TEST_F(ChatScripts, AGuildChannelIsReadByItsMembersOnly) {
    ASSERT_EQ(Post("전사", "비밀 작전", "하나").body, "SUCCESS");
    struct Case {
        const char* why;
        std::string reader, channel;
    };
    const std::vector<Case> cases{
        {"another guild's member", "u4", "하나"},
        {"no guild", "u3", "하나"},
        {"unregistered account", "u9", "하나"},
        {"no account", "", "하나"},
        {"a guild that does not exist", "u2", "없는길드"},
    };
    // A refused read is entirely empty, without even the separators an allowed but empty channel
    // would have.
    for (const Case& c : cases) EXPECT_EQ(Read(c.channel, "x", c.reader), "") << c.why;
    // The full channel is everyone's.
    EXPECT_EQ(Sections(Read("0", "x", "u3")).size(), 3u);
}

TEST_F(ChatScripts, PostsThatAreNotTheSendersOwnOrHoldForbiddenTextStoreNothing) {
    struct Case {
        const char* why;
        std::string name, content, channel, skin;
        std::optional<std::string> userId;
    };
    const std::vector<Case> cases{
        {"unregistered name", "유령", "안녕", "0", "skin0"},
        {"another account's nickname", "마법사", "안녕", "0", "skin0", "u3"},
        {"no account", "궁수", "안녕", "0", "skin0", ""},
        {"another guild's channel", "전사", "안녕", "두울", "skin0"},
        {"a guild channel without a guild", "궁수", "안녕", "하나", "skin0"},
        {"reply separator @", "궁수", "a@b", "0", "skin0"},
        {"reply separator #", "궁수", "a#b", "0", "skin0"},
        {"reply separator <br/>", "궁수", "a<br/>b", "0", "skin0"},
        {"list separators % and *", "궁수", "50% *", "0", "skin0"},
        {"banned word", "궁수", "나는 운영자", "0", "skin0"},
        {"empty", "궁수", "", "0", "skin0"},
        {"over 100 characters", "궁수", std::string(101, 'a'), "0", "skin0"},
        {"control character", "궁수", "a\nb", "0", "skin0"},
        {"portrait key with a query", "궁수", "안녕", "0", "skin0&x=1"},
    };
    // The rows use otherwise acceptable values, so each FAIL can be put down to the one thing its
    // row names.
    for (const Case& c : cases) {
        EXPECT_EQ(Post(c.name, c.content, c.channel, "", c.skin, c.userId).body, "FAIL") << c.why;
    }
    // FAIL alone does not show that nothing was saved, so the store of each channel used above is
    // checked too.
    EXPECT_TRUE(server.ChatMessages("0").empty());
    EXPECT_TRUE(server.ChatMessages("하나").empty());
    EXPECT_TRUE(server.ChatMessages("두울").empty());
    // The boundary from the other side: 100 characters pass, while 101 were refused above.
    EXPECT_EQ(Post("궁수", std::string(100, 'a')).body, "SUCCESS");
}

TEST_F(ChatScripts, AReadHoldsTheLastThirtyOfEachChannel) {
    for (int i = 0; i < 35; ++i) Post("전사", "m" + std::to_string(i), "하나");
    for (int i = 0; i < 32; ++i) Post("궁수", "f" + std::to_string(i));
    auto sections = Sections(Read("하나"));
    ASSERT_EQ(sections.size(), 3u);
    // Of m0 to m34 the last 30 start at 35 - 30 = 5. In the full channel 32 posts leave f2 as the
    // first.
    EXPECT_EQ(sections[1].rfind("-#전사#m5#", 0), 0u) << sections[1];
    EXPECT_NE(sections[1].find("#m34#"), std::string::npos);
    // Counting @ counts messages, because each one ends with it and posts containing it are
    // refused.
    EXPECT_EQ(std::count(sections[1].begin(), sections[1].end(), '@'), 30);
    EXPECT_EQ(sections[0].rfind("-#궁수#f2#", 0), 0u);
    EXPECT_EQ(std::count(sections[0].begin(), sections[0].end(), '@'), 30);
}

TEST_F(ChatScripts, AChannelKeepsItsNewestMessagesAndTheOtherChannelsKeepTheirs) {
    Post("궁수", "full0");
    Post("궁수", "full1");
    const int kept = static_cast<int>(gameserver::ChatService::kKept);
    // Five more than the limit are posted, m0 to m(kept + 4), so the five oldest must go and m5
    // becomes the first.
    for (int i = 0; i < kept + 5; ++i) ASSERT_EQ(Post("전사", "m" + std::to_string(i), "하나").body, "SUCCESS");
    auto guild = server.ChatMessages("하나");
    ASSERT_EQ(guild.size(), static_cast<std::size_t>(kept));
    EXPECT_EQ(guild.front().content, "m5");
    EXPECT_EQ(guild.back().content, "m" + std::to_string(kept + 4));
    // The limit applies to each channel by itself: the flood in the guild channel leaves these two
    // older messages in place.
    EXPECT_EQ(server.ChatMessages("0").size(), 2u);
}

// --- Cloud chat ---

class CloudChatScripts : public ChatScripts {
protected:
    // Both ids have to match the server's default chat settings; a connect with another project id
    // is refused.
    const std::string project = "3f6c2a1e-8b4d-4c7a-9e21-5d0b7f4a6c13";
    const std::string channel = "a81d4e07-2c95-4f3b-b6e8-0c7f19d2e54a";

    nlohmann::json Call(const std::string& script, const Form& form) {
        // Parsing runs with exceptions off, so a body that is not JSON becomes a discarded value
        // instead of a parse error.
        return nlohmann::json::parse(http.Post("cloudchat/" + script, form).body, nullptr, false);
    }
    std::string Connect(const std::string& userId) {
        // Connecting again for the same account ends its earlier session, so a test must go on
        // with the newest token.
        auto answer = Call("connect.php", {{"project_id", project}, {"user_id", userId}});
        EXPECT_EQ(answer.value("status", ""), "SUCCESS") << answer.dump();
        return answer.value("token", "");
    }
};

TEST_F(CloudChatScripts, AConnectNeedsTheProjectKeyAndAnAccountAndGivesAKeyedMemberId) {
    EXPECT_EQ(Call("connect.php", {{"project_id", "wrong"}, {"user_id", "u1"}}).value("status", ""), "FAIL");
    EXPECT_EQ(Call("connect.php", {{"project_id", project}, {"user_id", "nobody"}}).value("status", ""), "FAIL");
    auto answer = Call("connect.php", {{"project_id", project}, {"user_id", "u1"}});
    ASSERT_EQ(answer.value("status", ""), "SUCCESS");
    // Other clients see this id in messages, so it has to differ from the user id while staying
    // the same for one account.
    EXPECT_EQ(answer["member_id"], server.ChatMemberId("u1"));
    EXPECT_NE(answer["member_id"], "u1");
    EXPECT_EQ(answer["member_id"].get<std::string>().size(), 32u);
    EXPECT_NE(server.ChatMemberId("u1"), server.ChatMemberId("u2"));
    EXPECT_EQ(answer["nickname"], "마법사");
    // Another nickname than the account's is refused.
    EXPECT_EQ(Call("nickname.php", {{"token", answer["token"]}, {"nickname", "운영"}}).value("status", ""), "FAIL");
    EXPECT_EQ(Call("nickname.php", {{"token", answer["token"]}, {"nickname", "마법사"}}).value("status", ""), "SUCCESS");
}

TEST_F(CloudChatScripts, TheRankPartIsTheSendersOwnAndNoClientBecomesTheGameMaster) {
    std::string ranked = Connect("u1"), unranked = Connect("u3");
    // Content is rank, slash, text. The server replaces the rank the client sent, so the 0 sent by
    // 마법사 is stored as her real rank 1.
    EXPECT_EQ(Call("send.php", {{"token", ranked}, {"channel_id", channel}, {"content", "0/나는 누구"}}).value("status", ""),
              "SUCCESS");
    // Only the first slash separates the rank, so the text a/b keeps its own slash.
    Call("send.php", {{"token", unranked}, {"channel_id", channel}, {"content", "1523/a/b"}});
    // Without a prefix the whole content is text, and the server adds 1523, the number it uses for
    // this unranked sender.
    Call("send.php", {{"token", unranked}, {"channel_id", channel}, {"content", "접두어 없음"}});
    EXPECT_EQ(Call("send.php", {{"token", "guess"}, {"channel_id", channel}, {"content", "1523/x"}}).value("status", ""),
              "FAIL");
    EXPECT_EQ(Call("send.php", {{"token", unranked}, {"channel_id", channel}, {"content", "1523/a@b"}}).value("status", ""),
              "FAIL");

    auto list = Call("messages.php", {{"token", ranked}, {"channel_id", channel}, {"offset", "0"}, {"limit", "30"},
                                      {"search", ""}, {"query", ""}, {"sort", "desc"}});
    // Descending order puts the newest first. Five messages were sent, and the two refused ones,
    // with the unknown token and with the @, are missing.
    ASSERT_EQ(list["messages"].size(), 3u);
    EXPECT_EQ(list["messages"][0]["content"], "1523/접두어 없음");
    EXPECT_EQ(list["messages"][1]["content"], "1523/a/b");
    EXPECT_EQ(list["messages"][2]["content"], "1/나는 누구");
    EXPECT_EQ(list["messages"][2]["member_id"], server.ChatMemberId("u1"));
    EXPECT_EQ(list["messages"][2]["nickname"], "마법사");
}

TEST(CloudChatGameMaster, AConfiguredGameMasterPostsWithRankZero) {
    gameserver::Options options;
    // The list must be filled before the server is built from these options, which is why this
    // test does not use the shared fixture.
    options.config.chat.gameMasters = {"gm1"};
    gameserver::Server server(options);
    ServerClient http{server.Start()};
    server.PutAccount("gm1", "관리", "");
    auto connect = nlohmann::json::parse(
        http.Post("cloudchat/connect.php", {{"project_id", options.config.chat.projectId}, {"user_id", "gm1"}}).body);
    http.Post("cloudchat/send.php",
              {{"token", connect["token"]}, {"channel_id", options.config.chat.channelId}, {"content", "1523/공지"}});
    auto stored = server.ChatMessages(options.config.chat.channelId);
    ASSERT_EQ(stored.size(), 1u);
    // The account's place in the list decides the rank: 0 is stored although the client sent 1523.
    EXPECT_EQ(stored[0].content, "0/공지");
}

TEST_F(CloudChatScripts, APullGivesWhatCameAfterTheSubscriptionToSubscribersOnly) {
    std::string a = Connect("u1"), b = Connect("u2");
    Call("send.php", {{"token", a}, {"channel_id", channel}, {"content", "1523/before"}});
    EXPECT_TRUE(Call("pull.php", {{"token", b}, {"after", "0"}})["messages"].empty());   // not subscribed
    auto subscribed = Call("subscribe.php", {{"token", b}, {"channel_id", channel}});
    ASSERT_EQ(subscribed.value("status", ""), "SUCCESS");
    // The subscription returns the newest id at that moment. Pulling after it leaves out the
    // earlier message and brings just the later one.
    std::string last = std::to_string(subscribed["last_id"].get<long long>());
    Call("send.php", {{"token", a}, {"channel_id", channel}, {"content", "1523/after"}});
    auto pulled = Call("pull.php", {{"token", b}, {"after", last}});
    ASSERT_EQ(pulled["messages"].size(), 1u);
    EXPECT_EQ(pulled["messages"][0]["content"], "1/after");
    // A second connect of the account ends the first session.
    Connect("u2");
    EXPECT_EQ(Call("pull.php", {{"token", b}, {"after", last}}).value("status", ""), "FAIL");
}

}  // namespace
