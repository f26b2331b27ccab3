/*
 * Opens the stage ranking board in the battle scene and checks its rows, paging and fetching
 * against canned server replies. Each test sets a reply with Answer, opens the panel, which
 * triggers the fetch, and reads the texts of the spawned rows. The board asks at most once per
 * server time reading, so a test that wants another request must close the board, call NextReading
 * and open it again. The list's own time, the part before '*', decides whether a reply replaces
 * the rows.
 */
#include "community/GuildManager.h"
#include "community/RankingManager.h"
#include "community/StageRankItem.h"
#include "community/StageRanking.h"
#include "core/ObjectPoolManager.h"

#include "support/RankingBoardFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ranking menu of the battle scene against the loopback server.
class StageBoard : public RankingBoardFixture {
protected:
    // The search has to find inactive objects too, because the tests reach for the board while its
    // panel is still closed.
    StageRanking& board() { return *f.tw.world().FindObjectOfType<StageRanking>(true); }
    engine::GameObject& Panel() { return board().transform().parent()->gameObject(); }
    // Showing the panel starts the fetch, Settle lets the reply arrive, and the run outlasts the
    // loading panel. Tests that look at the loading panel itself activate Panel() directly
    // instead.
    void Open() {
        Panel().SetActive(true);
        f.Settle();
        f.Run(0.6);   // the loading panel's minimum
    }
    void Close() { Panel().SetActive(false); }
    void Answer(const std::string& body, int status = 200) {
        RankingBoardFixture::Answer(StageRanking::kScript, body, status);
    }
    // Builds rows of rank, nickname, stage, skin and level. Rows(2, 7) gives
    // "7@닉7@7@skin0@7%8@닉8@8@skin0@8%". The caller adds the time and the '*' in front.
    static std::string Rows(int n, int first = 1) {
        std::string out;
        for (int i = first; i < first + n; ++i)
            out += std::to_string(i) + "@닉" + std::to_string(i) + "@" + std::to_string(i) + "@skin0@" + std::to_string(i) + "%";
        return out;
    }
    std::vector<std::string> RankTexts() {
        std::vector<std::string> out;
        for (engine::GameObject* row : board().RankItems) out.push_back(row->GetComponent<StageRankItem>()->RankText->text);
        return out;
    }
    void PullPastTheEnd() { Pull(board()); }
    int Requests() { return RankingBoardFixture::Requests(StageRanking::kScript); }
};

TEST_F(StageBoard, RowsShowRankStageTierAndBonus) {
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* o = pools->Spawn("RankingItem_1", board().Contents);
    ASSERT_NE(o, nullptr);
    auto& row = *o->GetComponent<StageRankItem>();
    struct Case {
        std::string rank, stage, skin;
        std::string rankText, stageText, bonus, tierSprite, skinSprite;
    };
    // Stages are stored from 0 and shown from 1, so "149" reads 150. Ranks 1, 4 and 7001 carry a
    // tier, while 10000 and ranks that are not numbers carry neither tier nor bonus. A skin of "0"
    // or "../x" falls back to CharacterImage/0, so text from the server cannot steer the sprite
    // path.
    const std::vector<Case> cases{
        {"7001", "149", "skin1", "7001위", "( 150 stage )", "경험치 획득량 증가 + 2%", "UI/Ranking/tier_0", "CharacterImage/skin1"},
        {"1", "0", "0", "1위", "( 1 stage )", "경험치 획득량 증가 + 30%", "UI/Ranking/tier_14", "CharacterImage/0"},
        {"4", "9", "../x", "4위", "( 10 stage )", "경험치 획득량 증가 + 24%", "UI/Ranking/tier_11", "CharacterImage/0"},
        {"10000", "5", "skin0", "10000위", "( 6 stage )", "-", "", "CharacterImage/skin0"},
        {"-", "5", "skin0", "-위", "( 6 stage )", "-", "", "CharacterImage/skin0"},
        {"x1", "oops", "skin0", "x1위", "-", "-", "", "CharacterImage/skin0"},   // no tier, no crash
    };
    for (const Case& c : cases) {
        // The row is reused for all cases. Clearing the sprite keeps the tier of the case before
        // from satisfying the check.
        row.TierImage->SetSprite("");
        row.UpdateUI(c.rank, "<color=red>닉</color>", "12", c.stage, c.skin);
        EXPECT_EQ(row.RankText->text, c.rankText) << c.rank;
        EXPECT_EQ(row.StageText->text, c.stageText) << c.rank;
        EXPECT_EQ(row.TierRewardText->text, c.bonus) << c.rank;
        EXPECT_EQ(row.TierImage->gameObject().activeSelf(), !c.tierSprite.empty()) << c.rank;
        if (!c.tierSprite.empty()) {
            EXPECT_EQ(row.TierImage->sprite, c.tierSprite) << c.rank;
        }
        EXPECT_EQ(row.SkinImage->sprite, c.skinSprite) << c.rank;
        EXPECT_EQ(row.LevelText->text, "Lv.12");
        EXPECT_EQ(row.NicknameText->text.find("<color"), std::string::npos);   // shown as text, not a tag
    }
    // The last case has the stage "oops", which is no number, so the stage info is a dash as well.
    EXPECT_EQ(row.StageInfoText->text, "-");
}

TEST_F(StageBoard, TheOwnRowOfAnUnrankedPlayerShowsNoRankAndNoTier) {
    f.record().level = 33;
    f.record().maxStageIndex = 149;
    Open();
    // The own row belongs to the board and is not respawned, so this reference still holds after
    // the board is closed and opened again.
    const StageRankItem& own = *board().myRankItem;
    EXPECT_EQ(own.RankText->text, "-위");
    EXPECT_EQ(own.TierRewardText->text, "-");
    EXPECT_FALSE(own.TierImage->gameObject().activeSelf());
    EXPECT_EQ(own.LevelText->text, "Lv.33");
    EXPECT_EQ(own.StageText->text, "( 150 stage )");
    EXPECT_EQ(own.NicknameText->text, "테스터");

    // A guild member's level carries the guild's name; the row is filled on every opening.
    Close();
    GuildManager& guild = *GuildManager::Instance();
    guild.isGuildMember = true;
    guild.MyGuild = Guild{};
    // The name contains markup on purpose: it has to arrive escaped, or a guild could style other
    // players' screens.
    guild.MyGuild->gg_name = "<b>별빛</b>";
    Open();
    EXPECT_EQ(own.LevelText->text, "Lv.33 | " + engine::RichText::Escape("<b>별빛</b>"));
}

TEST_F(StageBoard, RowsComeTenAtATimeAsTheListIsPulledPastItsEnd) {
    Answer("T1*" + Rows(25));
    Open();
    EXPECT_EQ(board().RankItems.size(), 10u);
    // Half of the first ten rows come from this pool, so the list does not draw all its rows from
    // one prefab.
    EXPECT_EQ(f.ActiveCount("RankingItem_0"), 5);
    PullPastTheEnd();
    EXPECT_EQ(board().RankItems.size(), 20u);
    PullPastTheEnd();
    EXPECT_EQ(board().RankItems.size(), 25u);
    // With 25 rows the steps are 10, 20 and 25. A further pull finds nothing left and must not add
    // rows twice.
    PullPastTheEnd();
    EXPECT_EQ(board().RankItems.size(), 25u);
    EXPECT_EQ(RankTexts().back(), "25위");
}

TEST_F(StageBoard, OneFetchPerServerTimeReadingAndUnchangedListsKeepTheRows) {
    Answer("T1*" + Rows(3));
    Open();
    EXPECT_EQ(RankTexts(), (std::vector<std::string>{"1위", "2위", "3위"}));
    // Keeps the row objects and not their texts, so the later comparisons also fail if equal rows
    // are spawned anew.
    const std::vector<engine::GameObject*> shown = board().RankItems;
    Close();
    Open();
    EXPECT_EQ(Requests(), 1);   // the same reading: no request, the rows stay
    EXPECT_EQ(board().RankItems, shown);

    // None of these may touch the rows. The second holds different rows but the known time T1,
    // which shows that the time is compared and not the content.
    for (const std::string& reply : {std::string("skip"), "T1*" + Rows(2, 7), std::string("FAIL"), std::string()}) {
        Close();
        NextReading();
        Answer(reply);
        Open();
        EXPECT_EQ(board().RankItems, shown) << reply;
    }
    // One request from the first opening and one for each of the four replies. Reopening at the
    // same reading added none.
    EXPECT_EQ(Requests(), 5);

    Close();
    NextReading();
    // The tail has no '@' fields, so it cannot be read as a row, yet it does not spoil the two
    // before it.
    Answer("T2*" + Rows(2, 7) + "broken row%");
    Open();
    EXPECT_EQ(RankTexts(), (std::vector<std::string>{"7위", "8위"}));   // a new list; the broken row is left out
    EXPECT_EQ(board().time, "T2");
}

TEST_F(StageBoard, TheLoadingPanelStaysHalfASecondAndAFailedFetchChangesNothing) {
    Answer("T1*" + Rows(2));
    Open();
    Answer("", 500);
    Close();
    NextReading();
    // Opened by hand because Open would run past the half second that is measured here.
    Panel().SetActive(true);
    f.Settle();
    engine::GameObject& loading = *f.ui().Panel(EnumManager::UI_Panels::LoadingPanel);
    EXPECT_TRUE(loading.activeSelf());
    f.Run(0.3);
    EXPECT_TRUE(loading.activeSelf());
    // The two runs add up to 0.6 seconds: the panel is still up at 0.3 and gone after the half
    // second, although the reply came at once.
    f.Run(0.3);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_EQ(RankTexts(), (std::vector<std::string>{"1위", "2위"}));
    EXPECT_FALSE(WebRequestManager::Instance()->isDisconnect);   // the board's own request: no reconnect panel
    // The time of the last good list is kept, so a failed fetch does not make the board forget
    // what it shows.
    EXPECT_EQ(board().time, "T1");
    // Closed while fetching: the loading panel goes down with it.
    Close();
    NextReading();
    Panel().SetActive(true);
    // No Settle comes between opening and closing, so the request is still under way.
    Close();
    EXPECT_FALSE(loading.activeSelf());
}

TEST_F(StageBoard, TheStandInsListReachesTheBoardWithTheDateSentBack) {
    f.record().maxStageIndex = 40;
    // Posts the stage to the server, so that the list below is made by the server and not by a
    // canned reply.
    RankingManager::Instance()->UpdateStageRank();
    f.Settle();
    // The server builds its list at intervals, and the clock has to pass one for the posted stage
    // to appear.
    f.server().AdvanceTime(std::chrono::seconds(120));
    Open();
    EXPECT_EQ(RankTexts(), std::vector<std::string>{"1위"});
    const std::string time = board().time;
    EXPECT_FALSE(time.empty());
    Close();
    NextReading();
    Open();   // the stand-in answers "skip" for its own list time
    // The second opening did ask. The unchanged rows therefore come from the reply and not from a
    // request that was left out.
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(board().time, time);
    EXPECT_EQ(RankTexts(), std::vector<std::string>{"1위"});
}

}  // namespace
