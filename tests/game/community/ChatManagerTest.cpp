/*
 * Drives the cloud chat panel of the battle scene against a loopback server, from connecting to
 * drawn rows and the one-line preview. A message travels as "rank/text": the panel puts the rank
 * in front when it sends, and both the row and the preview split it again on arrival. Tests change
 * the server first (accounts, messages, faults), then switch the panel on or resume the
 * application, and wait for replies before reading rows. The last test needs no replies, as it
 * feeds messages straight to a spawned row and to the colouring method.
 */
#include "community/ChatItem.h"
#include "community/ChatManager.h"

#include "support/BattleWorldFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "platform/CloudChat.h"
#include "platform/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

// The battle scene's cloud chat panel, switched on, over the loopback stand-in. Another player
// (전사) talks to the stand-in's cloud chat scripts as its own client would.
class ChatManagerTest : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};
    const std::string channel = gameserver::ServerConfig::Default().chat.channelId;

    void SetUp() override {
        f.Enter();
        f.Settle();
        f.server().PutAccount("other01", "전사");
    }

    // The search is asked to include inactive objects, because the panel is still off when
    // SwitchOn looks for it. EXPECT is used since a fatal assertion cannot stand in a function
    // that returns a value.
    ChatManager& cloud() {
        auto* chat = f.tw.world().FindObjectOfType<ChatManager>(true);
        EXPECT_TRUE(chat);
        return *chat;
    }
    void SwitchOn() {
        cloud().gameObject().SetActive(true);
        // A condition that never holds makes Wait run its full 0.6 seconds, which gives the
        // connection real time to come up.
        Wait([] { return false; }, 0.6);
    }
    // Frames (game time passing) until `done` or `seconds` of wall time; replies come in meanwhile.
    template <class Done>
    bool Wait(Done done, double seconds = 4) {
        // The limit is wall time, not frames, because replies arrive in real time however fast the
        // game steps.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            f.Step();
            if (done()) return true;
            platform::HttpClient::Current().Wait(0.02);
        }
        f.Settle();
        // Asked once more after settling, so a reply that came in right at the limit still counts.
        return done();
    }
    nlohmann::json Call(const std::string& script, platform::HttpFields fields) {
        std::string body;
        platform::HttpClient::Current().Post(f.server().baseUrl() + "cloudchat/" + script, std::move(fields),
                                             [&body](const platform::HttpReply& reply) { body = reply.body; });
        // The callback writes to a local variable by reference, so the reply has to be in before
        // this function returns.
        f.Settle();
        // With exceptions off, a body that is not JSON gives a discarded value instead of a throw.
        return nlohmann::json::parse(body, nullptr, false);
    }
    // Sending takes two calls: connect hands out a token, and send presents it along with the
    // channel.
    void OtherSays(const std::string& content) {
        auto connect = Call("connect.php", {{"project_id", gameserver::ServerConfig::Default().chat.projectId},
                                            {"user_id", "other01"}});
        Call("send.php", {{"token", connect.value("token", "")}, {"channel_id", channel}, {"content", content}});
    }
    std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        for (ChatItem* row : cloud().rows) out.push_back(row->nickname_text->PlainText() + "|" + row->chat_text->PlainText());
        return out;
    }
};

TEST_F(ChatManagerTest, ConnectsShowsTheLastMessagesAndColoursTheOwnPreview) {
    // Posted before the panel is on, so this message has to come from the stored history and not
    // from a push.
    OtherSays("1523/먼저 왔어요");
    SwitchOn();
    ASSERT_TRUE(Wait([&] { return cloud().rows.size() == 1; }));
    EXPECT_EQ(cloud().memberId, f.server().ChatMemberId("tester01"));
    EXPECT_EQ(cloud().m_inputField->text(), "");
    // The row shows the bare rank as its name, while the preview below combines rank and nickname.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1523|먼저 왔어요"}));
    EXPECT_EQ(cloud().CloseChatText->text, "<color=#94FFFE>[1523위]전사</color> : 먼저 왔어요");

    // A text with '/' is sent whole after the rank part and comes back by the push.
    cloud().m_inputField->SetText("안녕/세상");
    ASSERT_TRUE(cloud().m_Button_Send->Press());
    // The input is emptied at once, before any reply has come.
    EXPECT_EQ(cloud().m_inputField->text(), "");
    ASSERT_TRUE(Wait([&] { return cloud().rows.size() == 2; }));
    EXPECT_EQ(RowTexts().back(), "1523|안녕/세상");
    EXPECT_EQ(f.server().ChatMessages(channel).back().content, "1523/안녕/세상");

    // A refresh shows the last messages again instead of after those shown.
    ASSERT_TRUE(cloud().m_Button_Refresh->Press());
    f.Settle();
    EXPECT_EQ(cloud().rows.size(), 2u);
    EXPECT_EQ(cloud().CloseChatText->text, "<color=#FFA1FF>[1523위]테스터</color> : 안녕/세상");

    cloud().m_inputField->SetText("");
    cloud().OnSend();
    f.Settle();
    // Still the two earlier messages: an empty input sends nothing.
    EXPECT_EQ(f.server().ChatMessages(channel).size(), 2u);
}

TEST_F(ChatManagerTest, FourFailedConnectsLeaveAnEmptyInputAndAResumeTriesOnce) {
    f.server().SetFault("cloudchat/connect.php", {.status = 500});
    SwitchOn();
    f.Settle();
    // Game time has to pass for the retries to leave. One first attempt and three counted retries
    // make the four requests checked below.
    f.Run(3);
    f.Settle();
    EXPECT_EQ(f.server().RequestCount("cloudchat/connect.php"), 4);
    EXPECT_EQ(cloud().CheckServerCount, 3);
    EXPECT_EQ(cloud().m_inputField->text(), "");
    EXPECT_TRUE(cloud().rows.empty());

    f.tw.world().SetApplicationPaused(true);
    f.tw.world().SetApplicationPaused(false);
    // Read straight after the resume and before any settling, so this is the waiting text, not a
    // result.
    EXPECT_EQ(cloud().CloseChatText->text, "Loading...");
    EXPECT_EQ(cloud().m_inputField->text(), "Loading...");
    f.Settle();
    f.Run(3);
    f.Settle();
    // Four requests before and one now: a resume makes a single attempt and does not start another
    // round of retries.
    EXPECT_EQ(f.server().RequestCount("cloudchat/connect.php"), 5);

    // With the service back, a resume connects and fills the panel.
    f.server().ClearFaults();
    OtherSays("1523/돌아왔다");
    f.tw.world().SetApplicationPaused(true);
    f.tw.world().SetApplicationPaused(false);
    ASSERT_TRUE(Wait([&] { return cloud().rows.size() == 1; }));
    EXPECT_EQ(cloud().m_inputField->text(), "");
}

TEST_F(ChatManagerTest, RowsAndPreviewsReadTheRankPartAndShowTheGameMasterTitle) {
    SwitchOn();
    ChatManager& chat = cloud();
    // Makes the second case the player's own message, which gets the #FFA1FF colour; the other
    // ranked sender gets #94FFFE.
    chat.memberId = "me";
    engine::GameObject* object = ObjectPoolManager::Instance()->Spawn("NomalChatItem", chat.m_Root);
    ASSERT_TRUE(object);
    ChatItem& row = *object->GetComponent<ChatItem>();
    struct Case {
        platform::CloudChatMessage message;
        bool usable;
        std::string name, text, preview;
    };
    // Rank 0 replaces the sender's nickname with the game master title. "12/a/b" splits at the
    // first slash into 12 and "a/b". A message with no slash, or with something other than a
    // number before it, is unusable for both row and preview.
    const std::vector<Case> cases{
        {{"0/점검 안내", {"gm", "관리"}}, true, "GM로바너", "점검 안내",
         "<color=#00FBFF>[운영자] GM로바너</color> : 점검 안내"},
        {{"12/a/b", {"me", "나"}}, true, "12", "a/b", "<color=#FFA1FF>[12위]나</color> : a/b"},
        {{"7/<size=90>x", {"x", "<b>남</b>"}}, true, "7", "<size=90>x",
         "<color=#94FFFE>[7위]" + engine::RichText::Escape("<b>남</b>") + "</color> : " + engine::RichText::Escape("<size=90>x")},
        {{"글자만", {"x", "남"}}, false, "", "", ""},
        {{"일위/텍스트", {"x", "남"}}, false, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row.SetText(c.message), c.usable) << c.message.content;
        EXPECT_EQ(chat.SetMessageColor(c.message).has_value(), c.usable) << c.message.content;
        // An unusable message has no preview, so the dereference further down must not be reached.
        if (!c.usable) continue;
        EXPECT_EQ(row.nickname_text->PlainText(), c.name) << c.message.content;
        EXPECT_EQ(row.chat_text->PlainText(), c.text) << c.message.content;
        EXPECT_EQ(*chat.SetMessageColor(c.message), c.preview);
    }
}

}  // namespace
