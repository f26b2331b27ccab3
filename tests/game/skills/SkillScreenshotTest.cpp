// A boss fight of a player with the orb, black hole and missile skills and four summons, drawn
// offscreen with the creatures beside the character and an orb volley in flight. The picture is
// kept in the build tree for a look.

#include "support/BattleWorldFixture.h"

#include "skills/BallShooter.h"
#include "skills/SkillController.h"
#include "skills/CurveProjectle.h"
#include "skills/SummonController.h"

#include "core/ObjectPoolManager.h"

#include "engine/render/Renderer.h"

#include <filesystem>

TEST(SkillScreenshot, ABossFightWithFourCreaturesAndAVolleyOut) {
    BattleWorldFixture f(5);
    PlayerData& pd = f.record();
    for (int s : {2, 11, 13}) pd.SkillDatas[static_cast<std::size_t>(s)].isOwn = true;
    pd.skillPreset_1 = {2, 11, 13, -1};
    pd.summonSkillIndex = 4;
    pd.equipSummon = {0, 1, 2, 3};
    engine::Renderer& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen video driver";
    f.Enter();
    f.Run(2.0);
    f.game->stageDieMonsterCount = DataController::GetStageClearCount(pd.nomalStageIndex);
    f.map().StageBossButton();
    f.Run(1.2);
    ASSERT_TRUE(f.game->isBossMonsterSpawn);
    EXPECT_EQ(f.tw.world().FindObjectsOfType<SummonController>().size(), 4u);
    BallShooter::Instance()->Shot(12);
    f.Run(0.3);
    EXPECT_GT(ObjectPoolManager::Instance()->GetActiveCount(CurveProjectle::kTemplate), 0);

    // Framed on the fight: the character, the boss and the creatures between them.
    std::vector<Monster*> bosses = f.Living(true);
    ASSERT_EQ(bosses.size(), 1u);
    const float left = SkillController::CharacterPosition().x, right = bosses[0]->transform().position().x;
    screen.viewCenter = {(left + right) / 2, 2};
    screen.RenderFrame(f.tw.world());
    const std::filesystem::path file = "skills_boss_fight.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}
