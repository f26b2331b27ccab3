#include "CompanionFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The aura screen drawn offscreen with aura 13 worn: the 32 cells, its detail and the integrated
// level. The picture goes to $SCREENSHOT_DIR when it is set (to look at it), else to the test's
// own folder.
TEST_F(CompanionFixture, TheAuraScreenWithItsWornAuraIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Build();
    auto& screen_ = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen_.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    for (int i = 0; i < 14; ++i) Own(Aura(i), 3 * i, i % 5);
    Own(Aura(13), 20, 6).AdvencedUpLevel = 1;
    Record().equipAuraIndex = 13;
    Aura(13).isUse = true;
    Record().gemData.auraStone = 123456;
    dc->SetAbility();
    OpenAura();
    w.Run(3.0);   // the power popup of the recomputation has gone
    EXPECT_EQ(aura->selectAuraIndex, 13);
    EXPECT_EQ(Text(aura->NameText), aura->Row(13)->equipName + " <size=28>Lv.20</size>");
    auto pixels = screen_.ReadPixels();
    ASSERT_TRUE(pixels);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "aura_screen.png";
    ASSERT_TRUE(screen_.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
