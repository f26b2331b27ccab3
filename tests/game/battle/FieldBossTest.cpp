/*
 * Checks the boss health bar that splits one pool of health into equal layers and shows the layers
 * left and how full the front one is. The tests fill the stage's kill count, call the boss through
 * the map's button and then read the bar, with a frame between a change and the check of its text.
 */
#include "support/BattleWorldFixture.h"

#include "battle/FieldBoss.h"
#include "core/EventManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <stdexcept>

TEST(FieldBoss, RemainderOfTheTopLayer) {
    EXPECT_EQ(FieldBoss::GetRemainder(7, 3), BigValue(1));
    EXPECT_EQ(FieldBoss::GetRemainder(6, 3), BigValue(0));
    // The exception is caught by hand so that its message can be compared as well as its type.
    try {
        FieldBoss::GetRemainder(6, 0);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Divisor cannot be zero.");
    }
}

TEST(FieldBoss, TheLayeredBarShowsWhileTheBossIsUpAndHidesWhenItEnds) {
    for (int ending = 0; ending < 3; ++ending) {
        BattleWorldFixture f;
        f.Enter();
        f.Run(0.6);
        FieldBoss& bar = *f.tw.world().FindObjectOfType<FieldBoss>();
        f.game->stageDieMonsterCount = 10;
        f.map().StageBossButton();
        ASSERT_TRUE(bar.BossHpPanel->activeSelf());
        f.Step();
        EXPECT_EQ(bar.HpCountText->text, "X 10");
        Monster& boss = *f.Living(true).front();
        // One and a half of ten layers leaves 8.5: the count rounds up to 9, the front layer is
        // half full, and its colour is index 8, one below the count, wrapped by the number of
        // colours.
        bar.GetDamaged(bar.singleHp * BigValue(1.5));
        f.Step();
        EXPECT_EQ(bar.HpCountText->text, "X 9");
        EXPECT_NEAR(bar.curHpBar->transform().localScale.x, 0.5f, 1e-4);
        EXPECT_EQ(bar.curHpBar->sprite, bar.HpColors[8 % bar.HpColors.size()]);
        if (ending == 0) f.Kill(boss);
        if (ending == 1) f.map().StageBossButton();   // flight
        if (ending == 2) EventManager::Instance().CharacterDie();
        EXPECT_FALSE(bar.BossHpPanel->activeSelf()) << ending;
    }
}

TEST(FieldBoss, ALayerCountBelowOneCountsAsOne) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    FieldBoss& bar = *f.tw.world().FindObjectOfType<FieldBoss>();
    // The count is set before the boss is called, because the layer size is worked out at that
    // point.
    bar.hpcount = 0;
    f.game->stageDieMonsterCount = 10;
    f.map().StageBossButton();
    EXPECT_EQ(bar.singleHp, bar.maxHp);
    f.Step();
    EXPECT_EQ(bar.HpCountText->text, "X 1");
}
