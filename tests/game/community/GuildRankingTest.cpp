/*
 * Opens the guild ranking board from the guild panel and checks its rows, its pinned own-guild row
 * and how often it asks the server. The fixture replaces the ranking endpoint's reply with a
 * generated list and sets the player's guild directly in GuildManager, so a test chooses both
 * sides of the match by name. Opening the board then fetches, fills the first rows and pins the
 * own guild. A fetched list is kept for one reading, so a test that needs a new request must move
 * on with NextReading first.
 */
#include "community/GuildManager.h"
#include "community/GuildRankItem.h"
#include "community/GuildRanking.h"
#include "core/ObjectPoolManager.h"

#include "support/RankingBoardFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// The guild board behind the guild panel's button, against the loopback server.
class GuildBoard : public RankingBoardFixture {
protected:
    void SetUp() override {
        RankingBoardFixture::SetUp();
        // The board's button sits on the guild panel; its refresh answers first.
        f.ui().Panel(EnumManager::UI_Panels::GuildPanel)->SetActive(true);
        f.Settle();
    }
    GuildManager& guild() { return *GuildManager::Instance(); }
    // The argument lets the search find the board while it is closed, which is how several checks
    // meet it.
    GuildRanking& board() { return *f.tw.world().FindObjectOfType<GuildRanking>(true); }
    // Sets membership on the client only. The guild carries just a name, so a guild absent from
    // the list shows as level 1 with score 0.
    void Member(const std::string& name) {
        guild().isGuildMember = true;
        Guild own;
        own.gg_name = name;
        guild().MyGuild = own;
    }
    // Guild number i gets 10000 * i experience, score 1000 * i and rank i as a string, so guild 7
    // has 70000, 7000 and "7".
    void Answer(int rows, const std::string& skip = "") {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= rows; ++i) {
            std::string name = "길드" + std::to_string(i);
            if (name == skip) continue;
            list.push_back({{"gg_name", name}, {"gg_exp", 10000 * i}, {"score", 1000.0 * i}, {"reward", 0},
                            {"rank", std::to_string(i)}});
        }
        // A fault with status 200 is simply a fixed answer, and it also serves later openings in
        // the same test.
        f.server().SetFault("guild/get_guild_ranking.php",
                            gameserver::Fault{.status = 200, .body = nlohmann::json{{"rankingList", list}}.dump()});
    }
    void Open() {
        guild().OpenGuildRanking();
        f.Settle();
    }
    void Pull() { RankingBoardFixture::Pull(board()); }
    int Requests() { return f.server().RequestCount("guild/get_guild_ranking.php"); }
    // Joins what the row shows into one string, so a single comparison covers every label and the
    // badge.
    std::string Texts(const GuildRankItem& row) {
        return row.RankText->text + "|" + row.GuildName->text + "|" + row.LevelText->text + "|" +
               row.TotalScoreText->text + "|" + row.RewardCountText->text + "|" + row.SkinImage->sprite;
    }
};

TEST_F(GuildBoard, RewardsFollowTheRankBands) {
    engine::GameObject* o = ObjectPoolManager::Instance()->Spawn("GuildRankItem_0", board().Contents);
    ASSERT_NE(o, nullptr);
    auto& row = *o->GetComponent<GuildRankItem>();
    // The cases sit at the edges of the bands: 10 pays 50,000 and 11 pays 45,000, 50 pays 30,000
    // and 51 pays 25,000. A rank that is not wholly a number, such as "-" or "1등", shows a dash
    // even if it starts with a digit.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1", "X  150,000"}, {"3", "X  100,000"}, {"5", "X  75,000"},  {"10", "X  50,000"}, {"11", "X  45,000"},
        {"50", "X  30,000"}, {"51", "X  25,000"}, {"0", "X  75,000"},  {"-", "-"},          {"1등", "-"},
    };
    for (const auto& [rank, reward] : cases) {
        row.UpdateUI(rank, "<size=90>길드</size>", 0, 0, 0);
        EXPECT_EQ(row.RewardCountText->text, reward) << rank;
        // "위" is three bytes long in UTF-8, so the last three bytes are the last character.
        EXPECT_EQ(row.RankText->text.substr(row.RankText->text.size() - 3), "위") << rank;
        EXPECT_EQ(row.GuildName->text.find("<size"), std::string::npos);
    }
    // 22000 experience is exactly the start of level 3, and 15000000 is shown as 1500 units of 만
    // (ten thousand).
    row.UpdateUI("2", "길드", 22000, 15000000, 0);
    EXPECT_EQ(Texts(row), "2위|길드|Lv.3|1500만 |X  125,000|Guild/guild_128/3");
}

TEST_F(GuildBoard, AtMostAHundredRowsComeTenAtATime) {
    Member("길드7");
    Answer(250);
    Open();
    ASSERT_TRUE(board().gameObject().activeSelf());
    EXPECT_EQ(board().RankItems.size(), 10u);
    // Ten rows plus twelve pulls of ten would make 130, so the pulls run past the limit of 100
    // although the reply holds 250.
    for (int i = 0; i < 12; ++i) Pull();
    EXPECT_EQ(board().RankItems.size(), 100u);
    EXPECT_EQ(Texts(*board().myRankItem), "7위|길드7|Lv.5|7000|X  60,000|Guild/guild_128/5");
}

TEST_F(GuildBoard, AMissingOwnGuildPinsAnUnrankedRowAndNoGuildPinsAnEmptyOne) {
    Member("우리");
    Answer(3);
    Open();
    EXPECT_EQ(Texts(*board().myRankItem), "-위|우리|Lv.1|0|-|Guild/guild_128/1");
    EXPECT_EQ(board().RankItems.size(), 3u);

    board().CloseButton();
    guild().isGuildMember = false;
    guild().MyGuild.reset();
    // Without a new reading the board would reuse the list it already holds.
    NextReading();
    Open();
    EXPECT_EQ(board().myRankItem->RankText->text, "");
    // The badge is switched off as well, so the previous guild's picture does not stay on the
    // empty row.
    EXPECT_FALSE(board().myRankItem->SkinImage->gameObject().activeSelf());
    EXPECT_EQ(board().RankItems.size(), 3u);
}

TEST_F(GuildBoard, OneFetchPerReadingTheLockAndTransportFailures) {
    Answer(3);
    Open();
    board().CloseButton();
    Open();
    EXPECT_TRUE(board().gameObject().activeSelf());
    EXPECT_EQ(Requests(), 1);

    board().CloseButton();
    // A fetch is due again, so the unchanged count below is the lock's doing and not the kept
    // list's.
    NextReading();
    f.game->menuLock = {"guild"};
    Open();
    EXPECT_FALSE(board().gameObject().activeSelf());
    EXPECT_EQ(Requests(), 1);
    f.game->menuLock.clear();

    // A transport failure takes the loading panel down; the held list shows without asking again.
    f.server().SetFault("guild/get_guild_ranking.php", gameserver::Fault{.status = 500, .body = "", .times = 1});
    Open();
    EXPECT_FALSE(f.ui().Panel(EnumManager::UI_Panels::LoadingPanel)->activeSelf());
    EXPECT_FALSE(board().gameObject().activeSelf());
    // The failed request counts as the second; the locked opening sent none.
    EXPECT_EQ(Requests(), 2);
}

}  // namespace
