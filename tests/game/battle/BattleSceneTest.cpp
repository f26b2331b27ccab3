#include "support/BattleWorldFixture.h"

#include "startup/BattleInterface.h"
#include "startup/UIManager.h"

#include "engine/ui/Slider.h"

// The stage inside the battle scene's own interface: its links reach the real interface root.
TEST(BattleScene, TheStageDrivesTheInterfaceRoot) {
    BattleWorldFixture f;
    f.tw.world().Scenes().Register(GameScenes::Battle, "battle", [] {
        BattleInterface::Build();
        BattleWorld::Build();
    });
    f.Enter();
    f.Run(0.6);
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui);
    ASSERT_FALSE(ui->MainUI.empty());
    EXPECT_TRUE(ui->MainUI[0]->activeSelf());
    ASSERT_EQ(f.Living().size(), 10u);

    Monster& m = *f.Living().front();
    f.dc->penetration = BigValue(1);   // far below half the defence
    m.MonsterHit(1, 1, 0.1f, true, 0, 0, 0);
    ASSERT_TRUE(ui->PenetAlert);
    EXPECT_TRUE(ui->PenetAlert->activeSelf());
    ASSERT_TRUE(ui->MonsterHpCanvas);
    EXPECT_EQ(m.HpSlider->transform().parent(), &ui->MonsterHpCanvas->transform());
    f.Kill(m);
    EXPECT_FALSE(ui->PenetAlert->activeSelf());
}
