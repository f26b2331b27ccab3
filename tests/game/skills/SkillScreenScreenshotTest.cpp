#include "support/SkillScreenFixture.h"

#include "engine/render/Renderer.h"

#include <filesystem>

namespace {

class SkillScreenShots : public SkillScreenFixture {};

// Two pictures to look at: the skill tab with its locked cards, and the summon tab.
TEST_F(SkillScreenShots, TheSkillTabWithLockedCardsAndTheSummonTab) {
    engine::Renderer& screen = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen video driver";
    record().maxStageIndex = 15;
    record().gemData.soulStone = 800;
    record().SkillDatas[0] = {true, 12, 1};
    record().SkillDatas[1] = {true, 3, 0};
    record().summonSkillIndex = 4;
    record().summonSkillLevel = 1200;
    record().gemData.summonStone = 50000;
    record().equipSummon = {0, 2, -1, -1};
    Build();
    OpenSkills(0);
    screen.RenderFrame(w.world());
    const std::filesystem::path dir = GAME_TEST_OUTPUT_DIR;
    ASSERT_TRUE(screen.SaveScreenshot(dir / "skill_tab.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "skill_tab.png"), 1000u);

    ASSERT_TRUE(Press("SkillTab1"));
    Run(2.5);   // the power popup of the stat recomputation has gone
    screen.RenderFrame(w.world());
    ASSERT_TRUE(screen.SaveScreenshot(dir / "summon_tab.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "summon_tab.png"), 1000u);
}

}  // namespace
