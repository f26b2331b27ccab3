/*
 * Checks when spawn points fill, refill and stay empty, and which boss a stage calls. A point
 * holds its monster as a child, so the child count tells whether it is occupied. When the body
 * leaves, the point schedules the next monster for 5 s later, unless the boss has been called by
 * then. The tests run the world past these times and look at the points and at the active objects
 * of the pool.
 */
#include "support/BattleWorldFixture.h"

#include "battle/BossMonsterSpawn.h"
#include "skills/SkillController.h"

namespace {

std::vector<MonsterSpawn*> Points(BattleWorldFixture& f) {
    return f.map().mapRoots[0]->GetComponentsInChildren<MonsterSpawn>();
}

}  // namespace

TEST(MonsterSpawn, TheBossKindIsThatOfTheStageTheClearReaches) {
    struct Case {
        int stage, offset, kind;
    };
    // Tens of stages pick one of 30 kinds, counted from 1 and then repeated: 41 + 9 = 50 gives 5 +
    // 1 = 6, while 205 + 99 = 304 gives 30, which wraps to kind 1.
    for (const Case& c : std::vector<Case>{{0, 0, 1}, {9, 0, 1}, {10, 0, 2}, {41, 9, 6}, {205, 99, 1}, {299, 0, 30},
                                           {300, 0, 1}})
        EXPECT_EQ(BossMonsterSpawn::BossKind(c.stage, c.offset), c.kind) << c.stage << "+" << c.offset;
}

TEST(MonsterSpawn, TheBossTemplateFollowsTheFastSwitch) {
    BattleWorldFixture f;
    f.record().nomalStageIndex = f.record().maxStageIndex = 205;
    f.Enter();
    f.Run(0.6);
    // The fast switch looks 99 stages ahead, so from 205 the boss has the kind and the health of
    // stage 304. Without it the kind would be 21.
    f.map().isStage100 = true;
    f.game->stageDieMonsterCount = DataController::GetStageClearCount(205);
    f.map().StageBossButton();
    ASSERT_EQ(f.Living(true).size(), 1u);
    EXPECT_EQ(f.Living(true).front()->gameObject().name(), "b1");
    EXPECT_EQ(f.Living(true).front()->hp, DataController::GetMonsterHp(304, true));
}

TEST(MonsterSpawn, ADeadMonsterIsReplacedFiveSecondsAfterItLeavesThePoint) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    MonsterSpawn& point = *Points(f).front();
    ASSERT_EQ(point.transform().childCount(), 1);
    Monster& m = *point.monster;
    f.Kill(m);   // one sub-hit shown for 0.1 s, then 1 s until the body goes
    int frames = 0;
    // The body leaves after 0.1 s + 1 s = 1.1 s, about 66 frames. The limit of 600 frames ends the
    // loop if it never goes.
    while (point.transform().childCount() == 1 && frames < 600) {
        f.Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 1.1, 0.05);
    // The two runs end just before and just after the 5 s mark, so a refill that is early or late
    // fails.
    f.Run(4.9);
    EXPECT_EQ(point.transform().childCount(), 0);
    f.Run(0.2);
    ASSERT_EQ(point.transform().childCount(), 1);
    EXPECT_FALSE(point.monster->isDead);
}

TEST(MonsterSpawn, AfterTheBossCallNoPointRefills) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    f.Kill(*f.Living().front());
    f.Run(1.5);   // gone from its point; the refill is pending
    f.game->stageDieMonsterCount = 10;
    f.map().StageBossButton();
    // Longer than the 5 s wait, so the refill that was pending at the boss call has come due and
    // must have done nothing.
    f.Run(6.0);
    for (MonsterSpawn* p : Points(f)) EXPECT_EQ(p->transform().childCount(), 0);
    EXPECT_TRUE(f.Living().empty());
}

TEST(MonsterSpawn, APointWithoutGroundGivesItsMonsterBackAndTriesAgain) {
    BattleWorldFixture f;
    f.Enter();
    SkillController::Instance()->gameObject().SetActive(false);   // nobody fights: the count is the points'
    MonsterSpawn& point = *Points(f).front();
    const engine::Vector3 home = point.transform().localPosition;
    // Raised 40 units, the point finds no ground below it. Its monster goes back to the pool,
    // leaving 9 of 10 active, and a new SetMonster call is pending.
    point.transform().localPosition = {0, 40, 0};
    f.Run(0.6);
    EXPECT_EQ(point.transform().childCount(), 0);
    EXPECT_EQ(f.ActiveCount("m1"), 9);
    EXPECT_TRUE(point.IsInvoking("SetMonster"));
    // Put back before that call comes due, so the next try finds ground and the tenth monster
    // appears within 5 s.
    point.transform().localPosition = home;
    f.Run(5.0);
    EXPECT_EQ(point.transform().childCount(), 1);
    EXPECT_EQ(f.ActiveCount("m1"), 10);
}
