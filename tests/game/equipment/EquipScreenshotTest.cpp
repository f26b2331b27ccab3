#include "EquipFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The equipment screen drawn offscreen with a staff selected. The picture goes to
// $SCREENSHOT_DIR when it is set (to look at it), else to the test's own folder.
TEST_F(EquipFixture, TheScreenWithAStaffSelectedIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Build();
    auto& screen_ = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen_.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    for (int i = 0; i < 14; ++i) Own(0, i, 5 * i, i % 5);
    Own(0, 13, 40, 6).AdvencedUpLevel = 1;
    Record().equipStaffIndex = 13;
    Entry(0, 13).isUse = true;
    Record().gemData.reinforceStone = 123456;
    dc->SetAbility();
    Open(0, 13);
    w.Step(2);
    auto pixels = screen_.ReadPixels();
    ASSERT_TRUE(pixels);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "equipment_staff.png";
    ASSERT_TRUE(screen_.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
