/*
 * Checks the world-boss board, which loads in two steps: it asks for the player's own rank first
 * and for the list only when that reply is usable. The tests set both replies with AnswerRank and
 * AnswerList, open the window and compare the rows, the own row, the player record and the toast.
 * Both requests are tied to the server time reading, so a fresh fetch needs Close, NextReading and
 * Open. Unlike the stage board, a failed fetch here tells the player with a toast.
 */
#include "community/WorldBossRankItem.h"
#include "community/WorldBossRanking.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "dungeons/WorldBossManager.h"

#include "support/RankingBoardFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The toast for a failure of either request, and also for an own rank that cannot be read.
constexpr const char* kUnstable = "인터넷이 불안정합니다. 잠시후에 다시 시도해주세요.";

// The world-boss board of the ranking menu against the loopback server.
class WorldBossBoard : public RankingBoardFixture {
protected:
    // The world-boss window sits inside the ranking menu. Opening the menu here gets the stage
    // board's fetch and loading panel out of the way before a test starts to measure its own.
    void SetUp() override {
        RankingBoardFixture::SetUp();
        // The ranking menu is open; its stage board has fetched.
        Panel().SetActive(true);
        f.Settle();
        f.Run(0.6);
    }
    WorldBossRanking& board() { return *f.tw.world().FindObjectOfType<WorldBossRanking>(true); }
    engine::GameObject& Window() { return board().gameObject(); }
    engine::GameObject& Panel() { return Window().transform().parent()->gameObject(); }
    void Open() {
        Window().SetActive(true);
        f.Settle();
        f.Run(0.6);   // the loading panel's minimum
    }
    void Close() { Window().SetActive(false); }
    void AnswerRank(const std::string& body, int status = 200) { Answer("get_dragon_my_rank.php", body, status); }
    void AnswerList(const std::string& body, int status = 200) { Answer(WorldBossRanking::kScript, body, status); }
    static std::string Rows(int n, int first = 1) {
        std::string out;
        for (int i = first; i < first + n; ++i)
            out += std::to_string(i) + "@닉" + std::to_string(i) + "@1.5@" + std::to_string(i) + "@skin0@" +
                   std::to_string(i) + "%";
        return out;
    }
    std::vector<std::string> RankTexts() {
        std::vector<std::string> out;
        for (engine::GameObject* row : board().RankItems)
            out.push_back(row->GetComponent<WorldBossRankItem>()->RankText->text);
        return out;
    }
    int RankAsks() { return Requests("get_dragon_my_rank.php"); }
    int ListAsks() { return Requests(WorldBossRanking::kScript); }
    // Holds the text of the latest toast and keeps it, so a test has to clear it before it can
    // tell a new toast from an old one.
    std::string Toast() { return NotificationManager::Instance()->noti_string; }
    void ClearToast() { NotificationManager::Instance()->noti_string.clear(); }
};

TEST_F(WorldBossBoard, RowsShowRankScoreInKoreanUnitsAndTheTiersReward) {
    engine::GameObject* o = ObjectPoolManager::Instance()->Spawn("WorldBossRankItem_1", board().Contents);
    ASSERT_NE(o, nullptr);
    auto& row = *o->GetComponent<WorldBossRankItem>();
    struct Case {
        std::string rank, rankText, reward;
    };
    // Ranks 7001 and 9999 share one reward band, and 12000 is still paid, although the stage board
    // gives no tier at 10000. Rank 0 is read as a number and gets a reward, while "-" and "x1" are
    // not and get a dash.
    const std::vector<Case> cases{
        {"1", "1위", "X  150,000"},     {"7001", "7001위", "X  22,500"}, {"9999", "9999위", "X  22,500"},
        {"12000", "12000위", "X  4,000"}, {"0", "0위", "X  75,000"},      {"-", "-위", "-"},
        {"x1", "x1위", "-"},   // no rank: no reward, no crash
    };
    for (const Case& c : cases) {
        row.UpdateUI(c.rank, "<color=red>닉</color>", "12", BigValue::FromParts(1.5, 12), "../x");
        EXPECT_EQ(row.RankText->text, c.rankText) << c.rank;
        EXPECT_EQ(row.RewardCountText->text, c.reward) << c.rank;
    }
    // 1.5 with exponent 12 is 1,500,000,000,000. One 조 is ten to the twelfth and one 억 ten to the
    // eighth, which leaves 5000억 after the first 조.
    EXPECT_EQ(row.TotalScoreText->text, "1조 5000억");
    EXPECT_EQ(row.LevelText->text, "Lv.12");
    EXPECT_EQ(row.SkinImage->sprite, "CharacterImage/0");
    EXPECT_EQ(row.NicknameText->text.find("<color"), std::string::npos);   // shown as text, not a tag
}

TEST_F(WorldBossBoard, ListRowsBuildTheirScoreFromMantissaAndExponentAndBrokenRowsAreLeftOut) {
    AnswerRank("2");
    // Row 2 has a mantissa that is no number and row 3 has five fields in place of six. Both are
    // dropped while the rows around them stay.
    AnswerList("T1*1@용사@1.5@12@skin1@80%2@마법사@abc@3@skin0@70%3@궁수@9.5@3@skin2%4@기사@2@4@skin0@60%");
    Open();
    // The ranks are the ones sent and are not counted anew, so a gap remains where the broken rows
    // were.
    ASSERT_EQ(RankTexts(), (std::vector<std::string>{"1위", "4위"}));
    const auto& first = *board().RankItems[0]->GetComponent<WorldBossRankItem>();
    EXPECT_EQ(first.TotalScoreText->text, "1조 5000억");
    EXPECT_EQ(first.LevelText->text, "Lv.80");
    EXPECT_EQ(first.NicknameText->text, "용사");
    EXPECT_EQ(first.SkinImage->sprite, "CharacterImage/skin1");
    // 2 with exponent 4 is 20,000, or 2만. The space at the end belongs to the text that the
    // formatter gives when no smaller unit follows.
    EXPECT_EQ(board().RankItems[1]->GetComponent<WorldBossRankItem>()->TotalScoreText->text, "2만 ");

    // 25 rows: ten, then twenty and all on two pulls past the end.
    NextReading();
    AnswerList("T2*" + Rows(25));
    Close();
    Open();
    EXPECT_EQ(board().RankItems.size(), 10u);
    EXPECT_EQ(f.ActiveCount("WorldBossRankItem_0"), 5);
    // The last 25 is a pull at the full list, which must neither add rows nor start over.
    for (std::size_t shown : {20u, 25u, 25u}) {
        Pull(board());
        EXPECT_EQ(board().RankItems.size(), shown);
    }
}

TEST_F(WorldBossBoard, AResetEmptiesTheOwnRowAndARankReplyIsShown) {
    f.record().worldBossRank = "5";
    f.record().bossMaxDamage = BigValue(1000);
    f.record().worldBossCount = 3;
    f.record().level = 41;
    // This reply stands in the place of a rank and says that the season's score is gone. The
    // record values set above are all different from what the reset leaves, so each change can be
    // seen.
    AnswerRank("RESET_SCORE");
    AnswerList("T1*");
    // Open would already have handled the reply. Activating the window alone leaves a moment in
    // which the own row is filled from the record.
    Window().SetActive(true);
    const WorldBossRankItem& own = *board().myRankItem;
    EXPECT_EQ(own.RankText->text, "5위");   // the record's, until the reply
    EXPECT_EQ(own.RewardCountText->text, "X  75,000");
    f.Settle();
    f.Run(0.6);
    // The reset clears rank, score and reward in the row but leaves the level, which is not part
    // of the season.
    EXPECT_EQ(own.RankText->text, "-위");
    EXPECT_EQ(own.TotalScoreText->text, "0");
    EXPECT_EQ(own.RewardCountText->text, "-");
    EXPECT_EQ(own.LevelText->text, "Lv.41");
    EXPECT_EQ(f.record().worldBossCount, 10);   // the shared handler refills the entries
    EXPECT_TRUE(board().RankItems.empty());

    Close();
    NextReading();
    // The list reply is still "T1*" from above, so only the own row changes with this opening.
    AnswerRank("3");
    Open();
    EXPECT_EQ(f.record().worldBossRank, "3");
    EXPECT_EQ(own.RankText->text, "3위");
    EXPECT_EQ(own.RewardCountText->text, "X  100,000");
}

TEST_F(WorldBossBoard, OneFetchPerServerTimeReadingAndUnchangedListsKeepTheRows) {
    AnswerRank("1");
    AnswerList("T1*" + Rows(3));
    Open();
    EXPECT_EQ(RankTexts(), (std::vector<std::string>{"1위", "2위", "3위"}));
    const std::vector<engine::GameObject*> shown = board().RankItems;
    Close();
    Open();
    EXPECT_EQ(RankAsks(), 1);   // the same reading: neither request, the rows stay
    EXPECT_EQ(ListAsks(), 1);
    EXPECT_EQ(board().RankItems, shown);

    // The own rank keeps answering "1", so each opening gets as far as the list. The middle reply
    // has new rows under the old time and is ignored for that reason.
    for (const std::string& reply : {std::string("skip"), "T1*" + Rows(2, 7), std::string("FAIL")}) {
        Close();
        NextReading();
        AnswerList(reply);
        Open();
        EXPECT_EQ(board().RankItems, shown) << reply;
    }
    // One opening that fetched and three more with a new reading. Both counts agree because a good
    // own rank is always followed here by the list.
    EXPECT_EQ(RankAsks(), 4);
    EXPECT_EQ(ListAsks(), 4);
}

TEST_F(WorldBossBoard, FailuresToastKeepTheRowsAndHoldTheLoadingPanelHalfASecond) {
    AnswerRank("1");
    AnswerList("T1*" + Rows(2));
    Open();
    engine::GameObject& loading = *f.ui().Panel(EnumManager::UI_Panels::LoadingPanel);
    struct Case {
        const char* what;
        int rankStatus;
        std::string rankBody;
        int listStatus;
        int listAsks;   // list requests the opening adds
    };
    // The last number shows the order of the requests: when the own rank fails or is unreadable
    // the list is not asked for at all, and when the list fails it has been asked for once.
    const std::vector<Case> cases{
        {"own rank fails", 500, "", 200, 0},
        {"own rank is no rank", 200, "abc", 200, 0},
        {"list fails", 200, "1", 500, 1},
    };
    for (const Case& c : cases) {
        Close();
        NextReading();
        ClearToast();
        AnswerRank(c.rankBody, c.rankStatus);
        // A list with a new time and rank 9. Were it applied after a bad own rank, the row check
        // below would show 9위.
        AnswerList("T9*" + Rows(1, 9), c.listStatus);
        // The counter runs on through all the cases, so each one compares against its own start.
        const int before = ListAsks();
        Window().SetActive(true);
        f.Settle();
        EXPECT_TRUE(loading.activeSelf()) << c.what;
        // The failure is known after Settle, yet the loading panel stays for its half second: up
        // at 0.3, down at 0.6.
        f.Run(0.3);
        EXPECT_TRUE(loading.activeSelf()) << c.what;
        f.Run(0.3);
        EXPECT_FALSE(loading.activeSelf()) << c.what;
        EXPECT_EQ(Toast(), kUnstable) << c.what;
        EXPECT_EQ(ListAsks() - before, c.listAsks) << c.what;
        EXPECT_EQ(RankTexts(), (std::vector<std::string>{"1위", "2위"})) << c.what;
        // "abc" must not be written into the record, which keeps the rank of the last good reply.
        EXPECT_EQ(f.record().worldBossRank, "1") << c.what;
        EXPECT_FALSE(WebRequestManager::Instance()->isDisconnect) << c.what;   // no reconnect panel
    }
    // A failed opening asks again only at the next reading.
    const int asks = RankAsks();
    Close();
    Open();
    // The reading counts as used even when its fetch failed, so reopening the window does not send
    // the requests again and again.
    EXPECT_EQ(RankAsks(), asks);
    // Closed while fetching: the loading panel goes down with it.
    Close();
    NextReading();
    Window().SetActive(true);
    Close();
    EXPECT_FALSE(loading.activeSelf());
}

TEST_F(WorldBossBoard, TheRankingPanelsButtonOpensTheStandInsListOfThePeriod) {
    engine::GameObject& panel = Panel();
    // Looks only below the given object and takes the first button of that name, inactive ones
    // included. It returns false when there is none, so the ASSERT around it also catches a
    // renamed button.
    auto press = [&](engine::GameObject& under, const std::string& name) {
        for (engine::Button* button : under.GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject().name() == name) return button->Press();
        return false;
    };
    ASSERT_TRUE(press(panel, "WorldBossRankingButton"));
    f.Settle();
    f.Run(0.6);
    EXPECT_TRUE(Window().activeSelf());
    EXPECT_EQ(f.record().worldBossRank, "-");   // the period's first ask: a reset
    EXPECT_TRUE(board().RankItems.empty());
    ASSERT_TRUE(press(Window(), "CloseButton"));
    EXPECT_FALSE(Window().activeSelf());
    // Closing the window leaves the ranking menu behind it open.
    EXPECT_TRUE(panel.activeSelf());

    // The best damage has to be in the record before PostBest sends it. The row and the own rank
    // further down come from this post.
    f.record().bossMaxDamage = BigValue::FromParts(1.5, 12);
    WorldBossManager::PostBest({}, {});
    f.Settle();
    f.server().AdvanceTime(std::chrono::seconds(120));   // past the list's rebuild
    // Moving the server's clock is not enough. Without a new reading the button would show the
    // window with its old, empty list.
    NextReading();
    ASSERT_TRUE(press(panel, "WorldBossRankingButton"));
    f.Settle();
    f.Run(0.6);
    EXPECT_EQ(f.record().worldBossRank, "1");
    ASSERT_EQ(RankTexts(), std::vector<std::string>{"1위"});
    const auto& row = *board().RankItems[0]->GetComponent<WorldBossRankItem>();
    EXPECT_EQ(row.TotalScoreText->text, "1조 5000억");
    EXPECT_EQ(row.NicknameText->text, "테스터");
    EXPECT_EQ(row.RewardCountText->text, "X  150,000");
    EXPECT_EQ(board().myRankItem->RankText->text, "1위");
    // Follows the rows on show, which is the single one here.
    EXPECT_EQ(WorldBossRanking::shownRows, 1);
}

}  // namespace
