#include "DungeonFixture.h"

#include "battle/CharacterHp.h"
#include "dungeons/DungeonRun.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The mine's lobby drawn offscreen with three levels cleared and fast start on: its next level,
// the current and the next reward, the toggle. The picture goes to $SCREENSHOT_DIR when it is
// set, else to the test's own folder.
TEST(DungeonScreenshot, TheMineLobbyWithItsNextLevelRewardsAndFastStartIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().stoneDungeonIndex = 3;
    f.record().gemData.stoneKey = 4;
    f.Enter();
    KeyDungeonPanel& mine = f.OpenLobby("StoneDungeonPanel");
    DungeonFixture::PressToggle(mine);
    f.Run(1.0);
    EXPECT_TRUE(mine.FastToggle->isOn());
    EXPECT_EQ(KeyDungeons::EntryRow(0), 12);
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "dungeon_mine_lobby.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// A mine run a few seconds in, drawn offscreen: its title, clock and kill bar over the fight (the
// character kept alive, so the fight is still on).
TEST(DungeonScreenshot, AMineRunWithItsClockAndKillBarIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().gemData.stoneKey = 3;
    f.EnterOn(EnumManager::Maps::ReinforceStoneDungeon);
    if (auto* hp = CharacterHp::Instance()) hp->invincibility = true;
    f.Run(4.0);
    auto* run = f.tw.world().FindObjectOfType<DungeonRun>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->StageInfoText->text, "강화석 던전 1단계");
    EXPECT_FALSE(run->isEndGame);
    EXPECT_FALSE(run->TimeText->text.empty());
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "dungeon_mine_run.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
