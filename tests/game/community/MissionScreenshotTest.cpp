// The mission panel's daily tab drawn offscreen with a claimed, a claimable and an unfinished
// row. The picture goes to $SCREENSHOT_DIR when it is set, else to the test's own folder.

#include "support/InterfaceWorld.h"

#include "community/MissionManager.h"
#include "core/GameData.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

class MissionScreenshot : public InterfaceWorld {};

// Each row's button follows from the record: row 0 has its count and its claimed flag set, row 1
// stands exactly at its goal without the flag, and row 4 has 600 without having finished.
TEST_F(MissionScreenshot, TheDailyTabWithClaimedAndClaimableRowsIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    // Attach can hand back a renderer in another mode than the one asked for, so the mode is read
    // back and the test skipped, not failed, where offscreen drawing is unavailable.
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    PlayerData& p = DataController::playerData();
    p.dailyMissionCount[0] = 1;
    p.isGetDailyMission[0] = true;
    p.dailyAllMissionCount = 1;
    p.dailyMissionCount[1] = GameData::dailyMission()[1].goal;
    p.dailyMissionCount[4] = 600;
    engine::GameObject* panel = ui->Panel(EnumManager::UI_Panels::MissionPanel);
    panel->SetActive(true);
    // The rows are read only after a step with the panel active, and one more step runs before the
    // pixels are read.
    w.Step();
    const MissionManager& m = *panel->GetComponent<MissionManager>();
    EXPECT_TRUE(m.DailyMissions[0]->CompleteButtonObject->activeInHierarchy());
    EXPECT_TRUE(m.DailyMissions[1]->GetButtonObject->activeInHierarchy());
    EXPECT_TRUE(m.DailyMissions[4]->NavButtonObject->activeInHierarchy());
    w.Step();
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "mission_daily_tab.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // Only a lower bound on the size is checked; the picture itself is for a person to look at.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
