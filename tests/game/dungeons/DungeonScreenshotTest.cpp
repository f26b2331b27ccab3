#include "DungeonFixture.h"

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

}  // namespace
