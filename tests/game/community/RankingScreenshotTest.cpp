// The stage board drawn offscreen with the own row and three rows of the list. The picture goes
// to $SCREENSHOT_DIR when it is set, else to the tests' output folder.

#include "community/StageRanking.h"

#include "support/BattleWorldFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

TEST(RankingScreenshot, TheStageBoardWithTheOwnRowAndThreeRowsIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    BattleWorldFixture f{BattleOptions{.server = true}};
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.Enter();
    f.Settle();
    f.record().rank = "2";
    f.record().level = 57;
    f.record().maxStageIndex = 318;
    f.server().SetFault("get_stage_rank.php",
                        gameserver::Fault{.status = 200,
                                          .body = "2026-12-21 10:00:00*1@불꽃마법사@412@skin1@80%2@테스터@318@0@57%"
                                                  "3@얼음여왕@305@skin2@61%"});
    StageRanking& board = *f.tw.world().FindObjectOfType<StageRanking>(true);
    board.transform().parent()->gameObject().SetActive(true);
    f.Settle();
    f.Run(0.6);
    ASSERT_EQ(board.RankItems.size(), 3u);
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(GAME_TEST_OUTPUT_DIR)) /
                      "ranking_stage_board.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
