#include "CostumeFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The costume screen drawn offscreen with costume 3 worn and its detail open over the lists, the
// preview character in a staff skin and an aura skin. The picture goes to $SCREENSHOT_DIR when it
// is set, else to the test's own folder.
TEST_F(CostumeFixture, TheCostumeScreenWithTheDetailOfAWornCostumeIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    Own(0, 0, 12);
    Own(0, 3, 41);
    Own(1, 1, 3);
    Record().equipCostumeName = "3";
    Record().staffSkinIndex = 2;
    Record().StaffDatas[5].isOwn = true;
    Record().auraSkinIndex = 9;
    Record().AuraDatas[8].isOwn = true;
    Record().gemData.costume_coin = 500;
    Record().gemData.ruby = 150000;
    f.dc->SetAbility();
    Open();
    Select(0, "3");
    Run(3.0);   // the power popup of the recomputation has gone
    EXPECT_EQ(Text(m->CostumeNameText), "10서클 로바너 <size=24>Lv.41</size>");
    EXPECT_EQ(m->previewParts(), (std::vector<std::string>{"costume/3", "weapon/1", "book/-1"}));
    EXPECT_TRUE(m->AuraObjects[2]->activeSelf());
    auto pixels = screen.ReadPixels();
    ASSERT_TRUE(pixels);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "costume_screen.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
