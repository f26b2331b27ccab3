#include "game/battle/StageFixture.h"

#include "core/EventManager.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

TEST(StageLoop, SpawnPointsFillHalfASecondAfterTheSetUp) {
    StageFixture f;
    f.Enter();
    EXPECT_EQ(f.game->nowMap, EnumManager::Maps::NomalStage);
    EXPECT_TRUE(f.Living().empty());
    f.Run(0.6);
    EXPECT_EQ(f.Living().size(), 10u);
    EXPECT_EQ(f.map().StageText->text, "무너진 신전 1 - 1");
    EXPECT_EQ(f.map().MonsterCountText->text, "0 / 10");
}
