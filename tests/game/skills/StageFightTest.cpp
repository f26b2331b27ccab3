// The whole chain on the headless stage: the character's attack animation strikes through the
// basic attack, monsters die, the boss falls and the stage is cleared and saved.

#include "game/battle/StageFixture.h"

#include "skills/SkillController.h"

TEST(StageFight, TheCharacterClearsTheFirstStages) {
    StageFixture f;
    f.record().isAutoBoss = true;      // the boss is called as soon as the count is reached
    f.Enter();
    f.Run(10);
    EXPECT_GT(f.game->stageDieMonsterCount, 0);
    for (int i = 0; i < 120 && f.record().maxStageIndex < 2; ++i) f.Run(1);
    EXPECT_GE(f.record().maxStageIndex, 2);
    int clears = 0;
    for (const std::string& tag : f.links().saves) clears += tag == "stage_clear";
    EXPECT_GE(clears, 2);
}

TEST(StageFight, TheBasicAttackFollowsTheSummonGrade) {
    StageFixture f;
    f.record().summonSkillIndex = 9;
    f.record().isAutoBoss = true;
    f.Enter();
    for (int i = 0; i < 30 && f.game->stageDieMonsterCount == 0; ++i) f.Run(1);
    EXPECT_GT(f.game->stageDieMonsterCount, 0);
}
