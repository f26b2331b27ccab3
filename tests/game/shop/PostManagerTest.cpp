/*
 * Plays the mailbox against a local server: mails are put on the server, the panel lists them, a
 * button claims one or all, and the replies change the player's goods. Most tests follow the path
 * Put, Open, PressCell or PressAll, Settle, and then compare the gems, the server's remaining
 * mails, the toasts and the uploads. A mail has to be on the server before the list is fetched,
 * and a claim takes effect only once Settle has let its reply in. The last tests feed reply texts
 * straight to the parsers, with no scene.
 */
#include "shop/PostItem.h"
#include "shop/PostManager.h"

#include "core/WebRequestManager.h"
#include "startup/ShowPanel.h"

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The battle scene on the loopback stand-in; tester01 is the player.
class PostManagerTest : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};
    ToastWatch toasts;

    // The requests sent on entering are answered first, and their toasts are then dropped, so each
    // test starts with an idle connection and an empty toast list.
    void SetUp() override {
        f.Enter();
        Settle();
        toasts.seen.clear();
    }

    engine::GameObject& Panel() { return f.Panel(EnumManager::UI_Panels::MailPanel); }
    PostManager& mailbox() { return *Panel().GetComponent<PostManager>(); }
    GameController& game() { return *f.game; }
    GemData& gems() { return f.record().gemData; }

    // Returns the server's id for the mail, which tests compare with the ids the mailbox keeps or
    // use to claim that mail elsewhere.
    std::int64_t Put(const std::string& title, int code, std::int64_t count) {
        return f.server().PutMail("tester01", title, code, count);
    }
    // Opens the panel as its button does and waits for the list.
    void Open() {
        Panel().SetActive(true);
        Settle();
    }
    // Frames until every request in flight has its reply.
    void Settle() { f.Settle([this] { toasts.Look(); }); }
    // Presses the real button and picks up toasts raised on the spot. It does not wait for the
    // reply, so the caller has to call Settle, and may act first while the claim is still under
    // way.
    void PressAll() {
        engine::GameObject* button = ShowPanelChild("AllButton");
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        toasts.Look();
    }
    // The index is checked against the cells now listed. A failed ASSERT leaves only this helper,
    // and the test that called it goes on.
    void PressCell(std::size_t i) {
        ASSERT_LT(i, mailbox().PostItems.size());
        engine::GameObject* button = Under(mailbox().PostItems[i]->gameObject(), "GetButton");
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        toasts.Look();
    }
    engine::GameObject* ShowPanelChild(const std::string& name) { return Under(Panel(), name); }
    // Depth-first search by name below the given object, which is not itself compared. The first
    // match wins, and null means there is none.
    static engine::GameObject* Under(engine::GameObject& at, const std::string& name) {
        for (auto* child : at.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = Under(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    // Strips the markup, so that tests compare the text a player reads.
    static std::string Plain(const engine::Text* label) { return engine::RichText::PlainText(label->text); }
    // A claim made elsewhere (another device of the same account).
    void ClaimBehindTheGamesBack(std::int64_t idx) {
        platform::HttpFields form{{"user_id", "tester01"}, {"postidx", std::to_string(idx)}};
        bool done = false;
        // The request goes out through the HTTP client directly, past PostManager, so the open
        // list still shows the mail after the server has removed it.
        platform::HttpClient::Current().Post(f.server().baseUrl() + "post_proc.php", form,
                                             [&done](const platform::HttpReply&) { done = true; });
        // The game keeps stepping while the reply is awaited, and the limit of 8 seconds keeps a
        // lost reply from hanging the run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!done && std::chrono::steady_clock::now() < limit) {
            f.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(PostManagerTest, FortyFiveMailsShowThirtyCellsAndClaimAllTakesAllOfThem) {
    const double dice = gems().dice, ruby = gems().ruby;
    std::vector<std::int64_t> ids;
    // Even numbers give 23 mails of code 5 and odd ones 22 of code 2, with 10 in each: 230 dice
    // and 220 rubies.
    for (int i = 0; i < 45; ++i) ids.push_back(Put("선물 " + std::to_string(i), i % 2 == 0 ? 5 : 2, 10));
    Open();
    // Only the cells are capped at 30. The count, the totals and the claim code cover all 45
    // mails.
    EXPECT_EQ(mailbox().PostItems.size(), 30u);
    EXPECT_EQ(mailbox().list_count, 45);
    EXPECT_EQ(mailbox().totals.allItemCount_dice, 230);
    EXPECT_EQ(mailbox().totals.allItemCount_ruby, 220);
    std::string expected;
    for (std::int64_t id : ids) expected += (expected.empty() ? "" : ",") + std::to_string(id);
    // The claim code is the ids of all listed mails joined by commas, in list order.
    EXPECT_EQ(mailbox().AllButtonCode, expected);
    EXPECT_TRUE(game().isPost);

    PressAll();
    Settle();
    EXPECT_TRUE(f.server().OpenMails("tester01").empty());
    EXPECT_EQ(gems().dice, dice + 230);
    EXPECT_EQ(gems().ruby, ruby + 220);
    // All 45 mails are counted, though one press made one save and one toast.
    EXPECT_EQ(game().mailsClaimed, 45);
    EXPECT_EQ(f.Uploads("get_post_all"), 1);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"수령 완료"});
    // The list came back empty after the claim.
    EXPECT_TRUE(mailbox().PostItems.empty());
    EXPECT_TRUE(mailbox().none_gift->activeSelf());
    EXPECT_FALSE(game().isPost);
    // The claim lock must be free again, or later claims would be held back.
    EXPECT_FALSE(game().duringGetPost);
}

TEST_F(PostManagerTest, CellsShowTitlesLiterallyAndCountsWithSeparators) {
    struct Case {
        std::string title;
        int code;
        std::int64_t count;
        std::string shownTitle, goods;
    };
    // A line break tag is taken out of a title, while other tags must appear as typed and not
    // style the text. Code 77 has no known goods, so the cell falls back to a general item name.
    const std::vector<Case> cases{
        {"A<br/>B", 2, 500, "AB", "루비 500개"},
        {"<size=90>큰 글씨</size>", 0, 1234567, "<size=90>큰 글씨</size>", "골드 1,234,567개"},
        {"<color=red>운영자</color><br/>", 31, 3, "<color=red>운영자</color>", "펫 소환권 3개"},
        {"모르는 코드", 77, 1000, "모르는 코드", "아이템이름 1,000개"},
    };
    for (const Case& c : cases) Put(c.title, c.code, c.count);
    Open();
    ASSERT_EQ(mailbox().PostItems.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Cells come in the order the mails were put, so cell i belongs to case i.
        const PostItem& cell = *mailbox().PostItems[i];
        EXPECT_EQ(Plain(cell.TitleText), cases[i].shownTitle) << i;
        EXPECT_EQ(Plain(cell.ItemInfoText), cases[i].goods) << i;
        EXPECT_EQ(Plain(cell.TimeText), "30일 0시간") << i;   // the stand-in's clock stands still
    }
}

TEST_F(PostManagerTest, SingleClaimGrantsToastsSavesAndReloads) {
    const double ruby = gems().ruby;
    Put("루비 선물", 2, 500);
    Open();
    ASSERT_EQ(mailbox().PostItems.size(), 1u);
    // Fetching the list starts the cool-down, so the refresh at the end of this test would be held
    // back if the claim left it running.
    EXPECT_GT(game().postCooltime, 0);
    PressCell(0);
    Settle();
    EXPECT_EQ(gems().ruby, ruby + 500);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"루비 500개 획득!"});
    EXPECT_EQ(f.Uploads("get_post"), 1);
    EXPECT_EQ(game().mailsClaimed, 1);
    // The claim cleared the cool-down, so the raised refresh listed again at once: empty now.
    EXPECT_TRUE(mailbox().PostItems.empty());
    EXPECT_FALSE(game().isPost);
}

// The first mail is taken elsewhere after the list was fetched, so its cell is out of date and the
// server refuses the claim. The refusal must grant nothing and free the lock for the next press.
TEST_F(PostManagerTest, RefusedSingleClaimShowsTheMessageAndTheNextClaimGoesAtOnce) {
    std::int64_t gone = Put("사라진 우편", 2, 500);
    Put("남은 우편", 5, 7);
    Open();
    ClaimBehindTheGamesBack(gone);
    const double ruby = gems().ruby, dice = gems().dice;
    PressCell(0);
    Settle();
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"이미 수령했거나 기간이 지난 우편입니다."});
    EXPECT_EQ(gems().ruby, ruby);
    EXPECT_FALSE(game().duringGetPost);
    // The second mail is still at index 1, because a refused claim leaves the list as it was.
    PressCell(1);
    Settle();
    EXPECT_EQ(gems().dice, dice + 7);
    EXPECT_EQ(game().mailsClaimed, 1);
}

TEST_F(PostManagerTest, EmptyMailboxShowsNoneGiftAndClaimAllSaysThereIsNothing) {
    Open();
    EXPECT_TRUE(mailbox().none_gift->activeSelf());
    EXPECT_FALSE(game().isPost);
    EXPECT_TRUE(mailbox().AllButtonCode.empty());
    PressAll();
    Settle();
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"받을 우편이 없습니다."});
    // With no ids to send, the press ends at the toast and nothing is saved.
    EXPECT_EQ(f.Uploads("get_post_all"), 0);
}

TEST_F(PostManagerTest, LockedMenuToastsItsMessageAndSendsNoClaim) {
    Put("루비 선물", 2, 500);
    Open();
    // The lock is set after Open, so that there is a cell to press as well as the claim-all
    // button.
    game().menuLock = {"post"};
    game().lockMessages = {"점검 중입니다."};
    PressAll();
    PressCell(0);
    Settle();
    EXPECT_EQ(toasts.seen, (std::vector<std::string>{"점검 중입니다.", "점검 중입니다."}));
    // Settle has let any request finish, so the mail still lying on the server shows that neither
    // press sent a claim.
    EXPECT_EQ(f.server().OpenMails("tester01").size(), 1u);
    EXPECT_FALSE(game().duringGetPost);
}

// Listing an empty mailbox starts the cool-down too. The mail put afterwards stays unseen through
// the first refresh and appears only after the wait.
TEST_F(PostManagerTest, ARefreshWithinTheCoolDownDoesNothingUntilTheCoolDownRunsOut) {
    Open();
    Put("늦은 우편", 2, 1);
    mailbox().PostUpdate();
    Settle();
    EXPECT_TRUE(mailbox().PostItems.empty());
    f.Run(10.1);          // the mailbox open, so the cool-down runs down
    mailbox().PostUpdate();
    Settle();
    EXPECT_EQ(mailbox().PostItems.size(), 1u);
}

TEST_F(PostManagerTest, AClaimWhoseRequestFailsReleasesTheClaimLock) {
    Put("루비 선물", 2, 500);
    Open();
    auto& web = *WebRequestManager::Instance();
    // A short interval between probes lets the test see the reconnection quickly.
    web.probeInterval = 0.05f;
    // The address is static and shared by the whole program, so it is saved here and put back
    // before the reconnect is awaited.
    const std::string url = GameController::server_url;
    GameController::server_url = "http://127.0.0.1:1/";   // nothing listens there
    PressCell(0);
    Settle();
    // An EXPECT lets the test run on after a failure, so the address is still restored.
    EXPECT_FALSE(game().duringGetPost);
    GameController::server_url = url;
    // The reconnect probe finds the server again.
    for (int i = 0; i < 200 && web.isDisconnect; ++i) Settle();
    ASSERT_FALSE(web.isDisconnect);
    const double ruby = gems().ruby;
    // The failed request never reached the server, so the mail is still there and the same cell
    // can be claimed.
    PressCell(0);
    Settle();
    EXPECT_EQ(gems().ruby, ruby + 500);
}

TEST_F(PostManagerTest, ClaimAllCreditsWhatItSentEvenWhenTheListChangesMeanwhile) {
    const double dice = gems().dice, ruby = gems().ruby;
    const BigValue gold = gems().gold;
    Put("주사위", 5, 1000);
    Put("루비", 2, 500);
    Open();
    // No Settle follows, so the claim is still unanswered while the list is asked for again. The
    // credit must come from the mails the claim named and not from whatever list is current when
    // the reply arrives.
    PressAll();
    // A refresh asked while the claim waits (the store clears the cool-down, say), with a new
    // mail on the server by then.
    std::int64_t late = Put("골드", 0, 999999);
    game().postCooltime = 0;
    mailbox().PostUpdate();
    Settle();
    EXPECT_EQ(gems().dice, dice + 1000);
    EXPECT_EQ(gems().ruby, ruby + 500);
    // The late mail's 999999 gold must not be credited, as its id was not in the claim. The
    // amounts are compared as text.
    EXPECT_EQ(gems().gold.ToString(), gold.ToString());
    ASSERT_EQ(f.server().OpenMails("tester01").size(), 1u);
    EXPECT_EQ(f.server().OpenMails("tester01")[0].idx, late);
    // The list after the claim shows the late mail.
    ASSERT_EQ(mailbox().PostItems.size(), 1u);
    EXPECT_EQ(mailbox().PostItems[0]->idx, std::to_string(late));
}

// The claim names both ids, but one mail is already gone from the server. The whole claim still
// succeeds, and only the 500 rubies of the mail actually removed are credited and counted.
TEST_F(PostManagerTest, ClaimAllCreditsOnlyTheMailsTheServerRemoved) {
    const double dice = gems().dice, ruby = gems().ruby;
    std::int64_t elsewhere = Put("주사위", 5, 1000);
    Put("루비", 2, 500);
    Open();
    ClaimBehindTheGamesBack(elsewhere);
    PressAll();
    Settle();
    EXPECT_EQ(gems().dice, dice);
    EXPECT_EQ(gems().ruby, ruby + 500);
    EXPECT_EQ(game().mailsClaimed, 1);
}

TEST_F(PostManagerTest, ResetMailsRunTheirResetOncePerClaimAll) {
    // Two mails of the same kind set a single flag in the totals, so the daily reset runs once
    // however many there are.
    Put("일일 초기화", PostItem::kResetDay, 0);
    Put("일일 초기화", PostItem::kResetDay, 0);
    Put("월간 초기화", PostItem::kResetMonth, 3);
    Open();
    EXPECT_TRUE(mailbox().totals.reset_day);
    EXPECT_FALSE(mailbox().totals.reset_week);
    EXPECT_TRUE(mailbox().totals.reset_month);
    // Put at 0 first, so that the 7 seen after the claim can only come from a reset.
    f.record().rouletteCount = 0;
    PressAll();
    Settle();
    EXPECT_EQ(f.record().rouletteCount, 7);
}

// The mailbox with a new account's two welcome mails, drawn offscreen. The picture goes to
// $SCREENSHOT_DIR when it is set, else to the test's own folder.
TEST_F(PostManagerTest, TheMailboxWithTheWelcomeMailsIsDrawn) {
    // Without the font or an offscreen renderer there is nothing useful to draw, so the test is
    // skipped.
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    Put("모험가님, 환영합니다!", 5, 1000);
    Put("첫 접속 선물", 2, 500);
    Open();
    ASSERT_EQ(mailbox().PostItems.size(), 2u);
    f.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // An empty variable is treated like an unset one.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "mailbox_welcome.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// A reply that cannot be read as a list gives no value, which differs from a valid but empty list.
// Within a valid list, bad records are dropped one by one and the good ones stay.
TEST(PostReplies, ListRepliesAreReadStrictly) {
    struct Case {
        const char* text;
        bool list;
        std::vector<std::string> ids;
    };
    // Numbers are accepted both bare and in quotes. In the third reply one of eight entries
    // survives: the others have an id that is not plain digits, a negative count, no id, a count
    // that is not a number, an id with a leading zero, a repeated id, or are not an object.
    const std::vector<Case> cases{
        {R"({"status":"SUCCESS","data":[]})", true, {}},
        {R"({"status":"SUCCESS","data":[{"title":"a","item":"5","item_count":"3","idx":"17","remaining_time":"1분"},
            {"title":"b","item":2,"item_count":4,"idx":18,"remaining_time":"1분"}]})", true, {"17", "18"}},
        // Records the server's claim script would refuse, or that grant a negative count.
        {R"({"status":"SUCCESS","data":[{"item":"5","item_count":"3","idx":"17;DROP"},{"item":"5","item_count":"-3","idx":"19"},
            {"item":"5","item_count":"3"},{"item":"5","item_count":"x","idx":"20"},{"item":"5","item_count":"3","idx":"021"},
            {"item":"5","item_count":"3","idx":"22"},{"item":"5","item_count":"3","idx":"22"},7]})", true, {"22"}},
        {R"({"status":"FAIL","msg":"x"})", false, {}},
        {R"({"status":"SUCCESS"})", false, {}},
        {R"({"status":"SUCCESS","data":{}})", false, {}},
        {"not json", false, {}},
        {"[1,2]", false, {}},
    };
    for (const Case& c : cases) {
        auto list = PostManager::ParseList(c.text);
        ASSERT_EQ(list.has_value(), c.list) << c.text;
        if (!list) continue;
        std::vector<std::string> ids;
        for (const PostRecord& r : *list) ids.push_back(r.idx);
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    auto list = PostManager::ParseList(R"({"status":"SUCCESS","data":[{"item":"abc","item_count":"3","idx":"1"}]})");
    ASSERT_TRUE(list && list->size() == 1);
    // An unreadable item code does not drop the record as an unreadable count does. The record
    // stays, with code -1.
    EXPECT_EQ((*list)[0].item, -1);
}

// Confirmed filters the mails a claim was sent for by the ids in the reply. A reply without
// "claimed" confirms all of them, "17,20" leaves out 18, and the unknown id 99 adds nothing.
TEST(PostReplies, OnlyTheIdsAClaimNamesAreConfirmed) {
    const std::vector<PostRecord> snapshot{{"a", 5, 1, "17", ""}, {"b", 2, 1, "18", ""}, {"c", 0, 1, "20", ""}};
    struct Case {
        const char* reply;
        std::vector<std::string> confirmed;
    };
    for (const Case& c : {Case{R"({"status":"SUCCESS","msg":""})", {"17", "18", "20"}},
                          Case{R"({"status":"SUCCESS","msg":"","claimed":"17,20"})", {"17", "20"}},
                          Case{R"({"status":"SUCCESS","msg":"","claimed":"99"})", {}}}) {
        auto reply = PostManager::ParseClaim(c.reply);
        ASSERT_TRUE(reply && reply->success) << c.reply;
        std::vector<std::string> ids;
        for (const PostRecord& r : PostManager::Confirmed(snapshot, *reply)) ids.push_back(r.idx);
        EXPECT_EQ(ids, c.confirmed) << c.reply;
    }
    // Text that cannot be parsed gives no value at all, while a refusal is a proper reply with
    // success false and a message that can be shown.
    EXPECT_FALSE(PostManager::ParseClaim("oops"));
    auto refused = PostManager::ParseClaim(R"({"status":"FAIL","msg":"없음"})");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->msg, "없음");
}

}  // namespace
