// The stage and world-boss boards drawn offscreen with the own row and three rows of the list.
// The pictures go to $SCREENSHOT_DIR when it is set, else to the tests' output folder.

#include "community/StageRanking.h"
#include "community/WorldBossRanking.h"

#include "support/BattleWorldFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Each test feeds the loopback server fixed replies, opens a board and saves one picture. The
// checks cover only the row count and the file, so a layout change does not fail here.
class RankingScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip inside SetUp also keeps the test body from running, so the bodies may take a font
        // and a renderer for granted.
        if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
        screen = &engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
        // The mode is read back because the renderer attached may not be the one that was asked
        // for.
        if (screen->mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
        f.Enter();
        f.Settle();
        f.record().rank = "2";
        f.record().worldBossRank = "2";
        f.record().level = 57;
        // Rank 2, level 57 and stage 318 repeat the second row of the stage reply, so the own row
        // and the list show the same player.
        f.record().maxStageIndex = 318;
    }
    void Show(engine::GameObject& board) {
        board.SetActive(true);
        f.Settle();
        f.Run(0.6);
    }
    void Save(const char* name) {
        ASSERT_TRUE(screen->ReadPixels());
        const char* dir = std::getenv("SCREENSHOT_DIR");
        // An empty SCREENSHOT_DIR counts as unset, since the test on *dir rejects a string of
        // length zero.
        const auto file = (dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(GAME_TEST_OUTPUT_DIR)) / name;
        ASSERT_TRUE(screen->SaveScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }

    BattleWorldFixture f{BattleOptions{.server = true}};
    engine::Renderer* screen = nullptr;
};

TEST_F(RankingScreenshot, TheStageBoardWithTheOwnRowAndThreeRowsIsDrawn) {
    // A reply is the list's time, a '*', then rows that each end in '%' with their fields split by
    // '@'.
    f.server().SetFault("get_stage_rank.php",
                        gameserver::Fault{.status = 200,
                                          .body = "2026-12-21 10:00:00*1@불꽃마법사@412@skin1@80%2@테스터@318@0@57%"
                                                  "3@얼음여왕@305@skin2@61%"});
    StageRanking& board = *f.tw.world().FindObjectOfType<StageRanking>(true);
    Show(board.transform().parent()->gameObject());
    ASSERT_EQ(board.RankItems.size(), 3u);
    Save("ranking_stage_board.png");
}

TEST_F(RankingScreenshot, TheWorldBossBoardWithTheOwnRowAndThreeRowsIsDrawn) {
    // 8.75 and 11 are the mantissa and exponent of the second list row below.
    f.record().bossMaxDamage = BigValue::FromParts(8.75, 11);
    f.server().SetFault("get_dragon_my_rank.php", gameserver::Fault{.status = 200, .body = "2"});
    f.server().SetFault("get_dragon_rank.php",
                        gameserver::Fault{.status = 200,
                                          .body = "2026-12-21 10:00:00*1@불꽃마법사@1.5@12@skin1@80%"
                                                  "2@테스터@8.75@11@0@57%3@얼음여왕@4.2@9@skin2@61%"});
    WorldBossRanking& board = *f.tw.world().FindObjectOfType<WorldBossRanking>(true);
    // The board is a window of its own inside the ranking panel, so the parent is shown first and
    // then the board.
    Show(board.transform().parent()->gameObject());
    Show(board.gameObject());
    ASSERT_EQ(board.RankItems.size(), 3u);
    Save("ranking_worldboss_board.png");
}

}  // namespace
