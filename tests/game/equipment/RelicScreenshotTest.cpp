#include "RelicFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The normal-relic tab drawn offscreen after a ten-draw, the reward popup closed. The picture
// goes to $SCREENSHOT_DIR when it is set (to look at it), else to the test's own folder.
TEST_F(RelicFixture, TheNormalTabAfterADrawIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Build();
    auto& screen_ = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen_.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    Record().gemData.ruby = 10000;
    Record().nomalRelicCounts[0] = 150;
    OpenRelics(0);
    ASSERT_TRUE(PressIn(relicPanel, "RelicGatchaButton"));
    RewardManager::Instance()->CloseButton();
    w.Step(2);
    auto pixels = screen_.ReadPixels();
    ASSERT_TRUE(pixels);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "relic_normal_tab.png";
    ASSERT_TRUE(screen_.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
