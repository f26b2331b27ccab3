/*
 * Tests the in-game chat from the input field through the server's chat scripts to the rows on
 * screen. Sending checks the text and posts it; what shows up in the lists comes back through
 * polling, as a reply that is parsed into messages with the newest first. The tests therefore
 * follow a fixed order: open the chat, say something or let another player post, settle, and then
 * read data or rows. Message counter and seen players are static and outlive a scene, so the
 * fixture resets them. Other tests cover spam silence, portraits, rank badges, blocking, the guild
 * channel, poll timing and an offscreen picture.
 */
#include "community/ChatItem.h"
#include "community/ChatViewScript.h"
#include "community/GuildManager.h"

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "platform/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The battle scene on the loopback stand-in; tester01 (테스터) is the player, past the guide level
// that unlocks the chat. Other players post straight to the stand-in's chat scripts.
class ChatViewScriptTest : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};
    ToastWatch toasts;

    void SetUp() override {
        // Set before the scene is entered, so the chat is already unlocked when it starts.
        f.record().tutorialLevel = 40;
        f.Enter();
        Settle();
        // These two are static and would carry over from an earlier test in the same process:
        // left-over messages could bring on the spam silence too early.
        ChatViewScript::sentMessages = 0;
        ChatViewScript::seenPlayers.clear();
        // Drops toasts raised while the scene started, so tests can compare the complete list.
        toasts.seen.clear();
    }

    ChatViewScript& chat() { return *ChatViewScript::Instance(); }
    // Looks for toasts while settling too, so one that appears between two replies is recorded.
    void Settle() { f.Settle([this] { toasts.Look(); }); }
    // OpenPanel is a toggle, so call this only while the chat is closed; on an open chat it would
    // close it.
    void Open() {
        chat().OpenPanel();
        Settle();
    }
    // Does not settle. A test can thus look at the input before the reply is in, or send several
    // messages in quick succession.
    void Say(const std::string& text) {
        chat().Input_text->SetText(text);
        chat().SendMessage();
        toasts.Look();
    }
    // A post or a guild action of another player, as its own client would send it.
    std::string Call(const std::string& script, platform::HttpFields fields, bool post = false) {
        // Filled by the callback through a reference, so Settle has to run before the return.
        std::string body;
        auto done = [&body](const platform::HttpReply& reply) { body = reply.body; };
        auto& http = platform::HttpClient::Current();
        if (post) http.Post(f.server().baseUrl() + script, std::move(fields), done);
        else http.Get(f.server().baseUrl() + script, std::move(fields), done);
        Settle();
        return body;
    }
    // The defaults post to channel "0", the one the full chat reads, with "0" as the key for no
    // portrait. The post alone does not show the message; a poll has to fetch it.
    void Other(const std::string& userId, const std::string& nick, const std::string& content,
               const std::string& channel = "0", const std::string& skin = "0") {
        EXPECT_EQ(Call("chat/chatUp_2.php", {{"user_id", userId}, {"name", nick}, {"skin_index", skin}, {"content", content},
                                             {"channel", channel}, {"guild_name", ""}}),
                  "SUCCESS");
    }
    // Waits out one poll period, then lets the poll's reply in.
    void NextPoll() {
        // The small extra pushes the game clock past the period, so the timer has certainly fired.
        f.Run(ChatViewScript::kPollPeriod + 0.05);
        Settle();
    }
    std::vector<std::string> Nicknames(const std::vector<ChatData>& datas) {
        std::vector<std::string> out;
        for (const auto& d : datas) out.push_back(d.nickname);
        return out;
    }
    // The list has row objects only for the entries it currently shows, so the result can be null
    // and callers assert on it.
    ChatItem* Row(engine::RecyclingList* list, int index) {
        engine::GameObject* row = list->ShownRow(index);
        return row ? row->GetComponent<ChatItem>() : nullptr;
    }
};

TEST_F(ChatViewScriptTest, TheChatOpensPastTheGuideLevelAndIsOffForAConfiguredIndexOutsideTheList) {
    // The limit lies between 28 and 29: level 28 is refused here, and 29 is enough further down,
    // although the toast speaks of mission 30.
    f.record().tutorialLevel = 28;
    chat().OpenPanel();
    toasts.Look();
    EXPECT_FALSE(chat().isChatOpen);
    ASSERT_EQ(toasts.seen, (std::vector<std::string>{"가이드 미션 30 이상 달성 시 잠금 해제"}));

    f.record().tutorialLevel = 29;
    ConfigData config;
    // Index 3 is outside the server list. The chat then stays shut with a second toast, and no
    // request leaves.
    config.chat = 3;
    f.game->configData = config;
    chat().OpenPanel();
    Settle();
    EXPECT_FALSE(chat().isChatOpen);
    EXPECT_EQ(f.server().RequestCount("chat/get_chat_2.php"), 0);
    EXPECT_EQ(toasts.seen.size(), 2u);

    config.chat = 0;
    f.game->configData = config;
    Open();
    EXPECT_TRUE(chat().isChatOpen);
    EXPECT_TRUE(chat().OpenChatPanel->activeSelf());
    EXPECT_EQ(f.server().RequestCount("chat/get_chat_2.php"), 1);
    // The same call that opened the chat now closes it, together with the input field.
    chat().OpenPanel();
    EXPECT_FALSE(chat().OpenChatPanel->activeSelf());
    EXPECT_FALSE(chat().InputFieldPanel->activeSelf());
}

TEST_F(ChatViewScriptTest, SendingChecksTheTextInOrderAndSendsWhatPasses) {
    Open();
    struct Case {
        std::string text, toast;
        bool inputKept;
    };
    // The first four texts stay in the input so the player can correct them; the last one is
    // wiped. '#', '@' and "<br/>" are the separators of the poll reply, so a text holding them
    // would be torn apart by the receivers.
    for (const Case& c : {Case{"", "내용을 입력해주세요.", true}, Case{"a#b", "금지어가 포함된 단어입니다.", true},
                          Case{"x@y", "금지어가 포함된 단어입니다.", true}, Case{"a<br/>b", "금지어가 포함된 단어입니다.", true},
                          Case{"나는 운영자다", "바르고 고운 단어를 사용해주세요.", false}}) {
        toasts.seen.clear();
        Say(c.text);
        Settle();
        EXPECT_EQ(toasts.seen, (std::vector<std::string>{c.toast})) << c.text;
        EXPECT_EQ(chat().Input_text->text(), c.inputKept ? c.text : "") << c.text;
    }
    EXPECT_TRUE(f.server().ChatMessages("0").empty());
    // Refused texts do not count towards the spam limit.
    EXPECT_EQ(ChatViewScript::sentMessages, 0);

    Say("안녕하세요");
    // Checked before Settle: the input empties on sending, not on the reply.
    EXPECT_EQ(chat().Input_text->text(), "");
    Settle();
    auto stored = f.server().ChatMessages("0");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].nickname, "테스터");
    EXPECT_EQ(stored[0].content, "안녕하세요");
    // The send is followed by a poll, whose reply shows the message.
    ASSERT_EQ(chat().ChatDatas.size(), 1u);
    EXPECT_EQ(chat().ChatDatas[0].content, "안녕하세요");
    EXPECT_EQ(ChatViewScript::sentMessages, 1);
    // The player's own message does not enter the set of seen players.
    EXPECT_TRUE(ChatViewScript::seenPlayers.empty());
}

TEST_F(ChatViewScriptTest, TheFifthQuickMessageIsSentAndStartsThreeMinutesOfSilence) {
    Open();
    // No game time is run between the sends, which is what makes them count as quick. The fifth is
    // still delivered and brings the toast about three minutes.
    for (int i = 1; i <= 5; ++i) Say("메시지" + std::to_string(i));
    Settle();
    EXPECT_EQ(f.server().ChatMessages("0").size(), 5u);
    EXPECT_EQ(toasts.seen, (std::vector<std::string>{"도배 행위로 3분간 채팅이 제한됩니다."}));
    Say("여섯");
    Settle();
    EXPECT_EQ(toasts.seen.back(), "도배 행위로 채팅이 제한된 상태입니다.");
    // The sixth message got a different toast and never reached the server, so the count stays at
    // five.
    EXPECT_EQ(f.server().ChatMessages("0").size(), 5u);

    // One second beyond the block, so the result does not hang on the exact boundary.
    f.Run(ChatViewScript::kSpamBlock + 1);
    Settle();
    Say("다시");
    Settle();
    EXPECT_EQ(f.server().ChatMessages("0").size(), 6u);
}

TEST_F(ChatViewScriptTest, ThePortraitKeyNeedsTheOwnedPortraitAndReceiversShowOnlyKnownKeys) {
    Open();
    f.record().equipCostumeName = "skin1";
    // The costume skin1 is worn, but portrait 1 is not owned, so the message goes out with key "0"
    // and the row hides its picture.
    f.record().isOwnSkinProfiles = {false, false, false};
    Say("초상화 없음");
    Settle();
    EXPECT_EQ(f.server().ChatMessages("0").back().skin, "0");
    ASSERT_FALSE(chat().ChatDatas.empty());
    ChatItem* row = Row(chat().FullChatList, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->CharacterImage->gameObject().activeSelf());

    // The shop row of portrait 1 bought out owns it once the chat opens again.
    auto& rows = DataController::shopData().shopDatas;
    // The row is changed when it exists and added when it does not, so the test works with either
    // state of the shop data. A buy_count of 0 is what marks it as bought out.
    auto row605 = std::find_if(rows.begin(), rows.end(), [](const ShopDataItem& r) { return r.index == 605; });
    if (row605 == rows.end()) rows.push_back({605, "chat_profile_1", 0});
    else row605->buy_count = 0;
    // This call closes the open chat and Open shows it again; portrait ownership is worked out on
    // that opening.
    chat().OpenPanel();
    Open();
    EXPECT_TRUE(f.record().isOwnSkinProfiles[1]);
    Say("초상화 있음");
    Settle();
    EXPECT_EQ(f.server().ChatMessages("0").back().skin, "skin1");
    // Fetched again because the new message is now entry 0; the earlier pointer was taken for the
    // previous one.
    row = Row(chat().FullChatList, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->CharacterImage->gameObject().activeSelf());
    EXPECT_EQ(row->CharacterImage->sprite, "ChatItem/CharacterImage/1");

    // A skin key loses its prefix in the path, so "skin0" ends in 0, while an event key is kept
    // whole.
    for (auto [key, path] : {std::pair{"event8", "ChatItem/CharacterImage/event8"}, {"skin0", "ChatItem/CharacterImage/0"}})
        EXPECT_EQ(ChatItem::PortraitPath(key), path);
    // Keys arrive with other players' messages, so one outside the known set gives no path: a bare
    // number, an index that does not exist, or "../x".
    for (const char* key : {"0", "event9", "event0", "skin3", "3", "../x"}) EXPECT_FALSE(ChatItem::PortraitPath(key)) << key;
}

TEST_F(ChatViewScriptTest, RowsShowTheBadgeOfTheRankTheGuildTagAndTextsLiterally) {
    Open();
    // Fields are split by '#' in the order rank, nickname, text, portrait key, guild; '@' ends a
    // message, and the cursor follows "<br/><br/>". Here that makes four messages and the cursor
    // c1.
    ASSERT_TRUE(chat().ApplyReply("12000#먼사람#하나#0#@9999#끝#둘#0#@0#영#셋#0#하나@-#무#<size=90>x#0#<b>길드</b>@"
                                  "<br/><br/>c1"));
    f.Step();
    ASSERT_EQ(chat().ChatDatas.size(), 4u);
    EXPECT_EQ(chat().chatLastNumber, "c1");
    auto row = [&](int i) { return Row(chat().FullChatList, i); };
    ASSERT_TRUE(row(0) && row(1) && row(2) && row(3));
    // Entry 0 is the reply's last message.
    EXPECT_EQ(row(0)->nickname, "무");
    EXPECT_FALSE(row(0)->RankObject->activeSelf());
    // Markup in a text or guild name must show as typed, or a sender could restyle other players'
    // rows.
    EXPECT_EQ(row(0)->chat_text->PlainText(), "<size=90>x");
    EXPECT_EQ(row(0)->GuildChatText->PlainText(), "[<b>길드</b>]");
    EXPECT_TRUE(row(1)->RankObject->activeSelf());
    EXPECT_EQ(row(1)->RankImage->sprite, row(1)->RankImages[15]);
    EXPECT_EQ(row(1)->GuildChatText->text, "[하나]");
    EXPECT_TRUE(row(2)->RankObject->activeSelf());
    EXPECT_EQ(row(2)->RankImage->sprite, row(2)->RankImages[0]);
    EXPECT_FALSE(row(2)->GuildChatObj->activeSelf());
    // Rank 12000 is beyond the last badge step, so the badge is hidden, just as for the rank "-"
    // that is not a number.
    EXPECT_FALSE(row(3)->RankObject->activeSelf());

    struct Badge {
        int rank;
        std::optional<int> index;
    };
    // A better rank gives a higher image index, and the upper end of a step belongs to it: 30
    // gives 10 but 31 gives 9, 7000 gives 1 but 7001 gives 0. Rank 0 has its own image 15, a
    // negative rank lands on 11, and from 10000 on there is none.
    for (const Badge& b : {Badge{0, 15}, Badge{1, 14}, Badge{3, 12}, Badge{4, 11}, Badge{-5, 11}, Badge{30, 10},
                           Badge{31, 9}, Badge{7000, 1}, Badge{7001, 0}, Badge{9999, 0}, Badge{10000, std::nullopt}})
        EXPECT_EQ(ChatItem::BadgeIndex(b.rank), b.index) << b.rank;

    // Replies that carry nothing change nothing; a message of fewer than five fields is skipped.
    for (const char* nothing : {"", "skip", "a@<br/>c2"}) EXPECT_FALSE(chat().ApplyReply(nothing)) << nothing;
    // The last of the refused replies carried c2, yet the cursor stays at c1: a reply without a
    // usable message does not move it.
    EXPECT_EQ(chat().chatLastNumber, "c1");
    // The first message has four fields and is dropped. The second ends in '#', so its fifth
    // field, the guild, exists but is empty, and that is enough. The new reply replaces the old
    // entries instead of adding to them.
    ASSERT_TRUE(chat().ApplyReply("1#a#b#0@2#둘#텍스트#0#@<br/><br/>c3"));
    EXPECT_EQ(Nicknames(chat().ChatDatas), (std::vector<std::string>{"둘"}));
}

TEST_F(ChatViewScriptTest, ABlockedNicknameLeavesBothListsAtTheNextReplyAndStaysBlockedAfterARestart) {
    f.server().PutAccount("other", "방해꾼");
    Open();
    Other("other", "방해꾼", "도배");
    NextPoll();
    ASSERT_EQ(Nicknames(chat().ChatDatas), (std::vector<std::string>{"방해꾼"}));
    // Other senders are collected by nickname when their messages come in.
    EXPECT_EQ(ChatViewScript::seenPlayers, (std::set<std::string>{"방해꾼"}));

    Say("내 말");
    Settle();
    ChatItem* own = Row(chat().FullChatList, 0);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->nickname, "테스터");
    own->OpenBanPanel();
    EXPECT_FALSE(chat().ChatBanPanel->activeSelf());   // not on one's own messages

    // The player's own message is newer and took entry 0, which pushed the other one to 1.
    ChatItem* other = Row(chat().FullChatList, 1);
    ASSERT_TRUE(other);
    other->OpenBanPanel();
    ASSERT_TRUE(chat().ChatBanPanel->activeSelf());
    EXPECT_EQ(chat().BanInfoText->text, "[방해꾼] 유저를 차단하시겠습니까?");
    // Blocks the nickname that OpenBanPanel put into the question. Settling then lets the save and
    // the next reply in, and with that reply the old messages disappear.
    chat().AddUserBan();
    Settle();
    EXPECT_FALSE(chat().ChatBanPanel->activeSelf());
    EXPECT_EQ(f.record().chatBanString, "방해꾼");
    EXPECT_EQ(Nicknames(chat().ChatDatas), (std::vector<std::string>{"테스터"}));
    auto tags = f.UploadTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "addBanUser"), tags.end());
    // A missing record becomes an empty object, so the check below fails with a readable message
    // instead of a parse error.
    auto stored = nlohmann::json::parse(f.server().StoredRecordJson("tester01").value_or("{}"));
    EXPECT_EQ(stored.value("chatBanString", ""), "방해꾼");

    // A new battle scene reads the block list from the record.
    f.tw.world().Scenes().LoadScene(GameScenes::Battle);
    // The new scene needs its first frames before Instance returns its chat. Row pointers taken
    // above belong to the old scene and must not be used from here on.
    f.Step(2);
    ASSERT_TRUE(ChatViewScript::Instance());
    EXPECT_EQ(chat().userBanArray, (std::vector<std::string>{"방해꾼"}));
    Open();
    // The server still holds both messages; the restored block list filters one out.
    EXPECT_EQ(Nicknames(chat().ChatDatas), (std::vector<std::string>{"테스터"}));
}

TEST_F(ChatViewScriptTest, TheGuildChannelShowsTheGuildsMessagesAndFallsBackWhenThePlayerLeaves) {
    f.server().PutAccount("master01", "길마");
    // The script's answer is only searched for SUCCESS, as it may hold more than that word.
    ASSERT_NE(Call("guild/guild_proc.php",
                   {{"user_id", "master01"}, {"type", "guild_create"}, {"guild_name", "하나"}, {"guild_jointype", "D"},
                    {"guild_notice", "공지입니다"}, {"guild_info", "소개입니다"}, {"guild_limitstage", "0"},
                    {"skin_index", "skin0"}},
                   true)
                  .find("SUCCESS"),
              std::string::npos);
    // Joining needs the guild's number, which the server assigns, so it is read from the guild
    // list.
    auto list = nlohmann::json::parse(Call("guild/guild_list.php", {{"user_id", "master01"}}, true));
    std::string gidx = std::to_string(list["guilds"][0]["gg_idx"].get<int>());
    ASSERT_NE(Call("guild/guild_proc.php", {{"user_id", "tester01"}, {"type", "guild_join"}, {"gidx", gidx}}, true)
                  .find("SUCCESS"),
              std::string::npos);
    // Joining happened on the server behind the client's back. The client learns of it through
    // this request, and the guild toggle refuses until the reply is in.
    GuildManager::Instance()->CheckGuild();
    Settle();
    ASSERT_TRUE(GuildManager::Instance()->isGuildMember);

    Open();
    // A guild's channel is named after the guild.
    Other("master01", "길마", "길드원 모여라", "하나");
    chat().GuildChatToggle->Press();
    Settle();
    EXPECT_EQ(chat().channel, "하나");
    EXPECT_TRUE(chat().GuildChatPanel->activeSelf());
    EXPECT_FALSE(chat().FullChatPanel->activeSelf());
    // Guild messages go to a list of their own, apart from ChatDatas.
    ASSERT_EQ(Nicknames(chat().GuildChatDatas), (std::vector<std::string>{"길마"}));
    Say("네");
    Settle();
    ASSERT_EQ(f.server().ChatMessages("하나").size(), 2u);
    // The message carries the guild name as well as the channel, and the row builds its "[하나]" tag
    // from it.
    EXPECT_EQ(f.server().ChatMessages("하나").back().guildName, "하나");
    ChatItem* row = Row(chat().GuildChatList, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GuildChatText->text, "[하나]");

    ASSERT_NE(Call("guild/guild_proc.php", {{"user_id", "tester01"}, {"type", "guild_secession"}}, true).find("SUCCESS"),
              std::string::npos);
    // Again the client has to ask before it knows that it left. The chat itself has returned to
    // the common channel by the end of the next poll.
    GuildManager::Instance()->CheckGuild();
    Settle();
    NextPoll();
    EXPECT_EQ(chat().channel, "0");
    EXPECT_TRUE(chat().FullChatToggle->isOn());
    EXPECT_FALSE(chat().GuildChatToggle->isOn());
    EXPECT_TRUE(chat().FullChatPanel->activeSelf());

    // Without a guild the guild toggle refuses.
    toasts.seen.clear();
    chat().GuildChatToggle->Press();
    toasts.Look();
    EXPECT_EQ(toasts.seen, (std::vector<std::string>{"가입된 길드가 없습니다."}));
    EXPECT_EQ(chat().channel, "0");
    // The press would switch the toggle on, so a refusal also has to switch it back.
    EXPECT_FALSE(chat().GuildChatToggle->isOn());
}

TEST_F(ChatViewScriptTest, OnePollIsInFlightAtATimeAndTheTimersStopWithTheChat) {
    Open();
    // Opening has already polled, so the checks compare with this count and not with zero.
    const int before = f.server().RequestCount("chat/get_chat_2.php");
    // Holds back one reply for 1.5 seconds of real time; later requests are answered normally.
    f.server().SetFault("chat/get_chat_2.php", {.delay = std::chrono::milliseconds(1500), .times = 1});
    f.Run(1.05);   // one poll leaves and hangs
    // Four more seconds of game time without settling. Further polls come due, but none may leave
    // while the first is unanswered, so the count rises by exactly one.
    for (int i = 0; i < 4; ++i) f.Run(1.0);
    EXPECT_EQ(f.server().RequestCount("chat/get_chat_2.php"), before + 1);
    Settle();

    chat().gameObject().SetActive(false);
    // Taken after switching off, so that any request in the next three seconds would show.
    const int stopped = f.server().RequestCount("chat/get_chat_2.php");
    f.Run(3);
    Settle();
    EXPECT_EQ(f.server().RequestCount("chat/get_chat_2.php"), stopped);
    chat().gameObject().SetActive(true);
    // A tenth of a second is shorter than the poll period, so this request comes from switching on
    // and not from the running timer.
    f.Run(0.1);
    Settle();
    EXPECT_EQ(f.server().RequestCount("chat/get_chat_2.php"), stopped + 1);
}

TEST_F(ChatViewScriptTest, TheCursorIsTwelveSymbolsOfItsAlphabet) {
    // Repeated, because a wrong symbol or length need not turn up in a single id.
    for (int i = 0; i < 20; ++i) {
        std::string id = ChatViewScript::SetLocalId();
        ASSERT_EQ(id.size(), 12u);
        for (char c : id) EXPECT_NE(ChatViewScript::kCursorSymbols.find(c), std::string_view::npos) << id;
    }
    EXPECT_EQ(ChatViewScript::kCursorSymbols.size(), 30u);
}

// The panel with both players' messages, a guild tag and a badge, drawn offscreen. The picture
// goes to $SCREENSHOT_DIR when it is set, else to the test's own folder.
TEST_F(ChatViewScriptTest, ThePanelWithBothPlayersIsDrawn) {
    // Font and renderer depend on the machine, so their absence skips the test instead of failing
    // it.
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    // Attach may come back in another mode than the one asked for, so the mode is checked before
    // anything is drawn.
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.server().PutAccount("master01", "길마");
    Call("guild/guild_proc.php",
         {{"user_id", "master01"}, {"type", "guild_create"}, {"guild_name", "하나"}, {"guild_jointype", "D"},
          {"guild_notice", "공지입니다"}, {"guild_info", "소개입니다"}, {"guild_limitstage", "0"}, {"skin_index", "skin0"}},
         true);
    // Gives the guild master a rank, without which the row would have no badge to draw.
    Call("stage_rank_up.php",
         {{"user_id", "master01"}, {"nickname", "길마"}, {"stage", "120"}, {"level", "9"}, {"skin_index", "skin0"}}, true);
    Open();
    Other("master01", "길마", "안녕하세요", "0", "skin2");
    Say("반갑습니다");
    Settle();
    ASSERT_EQ(Nicknames(chat().ChatDatas), (std::vector<std::string>{"테스터", "길마"}));
    ChatItem* master = Row(chat().FullChatList, 1);
    ASSERT_TRUE(master);
    EXPECT_TRUE(master->GuildChatObj->activeSelf());
    EXPECT_TRUE(master->RankObject->activeSelf());
    // Runs a frame with the finished rows before the pixels are read.
    f.Step();
    ASSERT_TRUE(screen.ReadPixels());
    // A variable that is set but empty counts as unset.
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "chat_panel.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // A rough check that a real picture was written; its content is not compared.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
