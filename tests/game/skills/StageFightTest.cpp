// The whole chain on the headless stage: the character's attack animation strikes through the
// basic attack, monsters die, the boss falls and the stage is cleared and saved.

#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"
#include "skills/SkillController.h"

// After Enter, nothing but game time drives the fight. Ten seconds must bring the first kills,
// then runs of one second go on, at most 120 of them, until maxStageIndex reaches 2.
TEST(StageFight, TheCharacterClearsTheFirstStages) {
    BattleWorldFixture f({.server = true});
    f.record().isAutoBoss = true;      // the boss is called as soon as the count is reached
    f.Enter();
    f.Run(10);
    EXPECT_GT(f.game->stageDieMonsterCount, 0);
    for (int i = 0; i < 120 && f.record().maxStageIndex < 2; ++i) f.Run(1);
    EXPECT_GE(f.record().maxStageIndex, 2);
    EXPECT_GE(f.Uploads("stage_clear"), 2);
}

TEST(StageFight, TheBasicAttackFollowsTheSummonGrade) {
    BattleWorldFixture f;
    f.record().summonSkillIndex = 9;
    f.record().isAutoBoss = true;
    f.Enter();
    // Stops at the first kill, so the 30 seconds are a ceiling and not a fixed wait.
    for (int i = 0; i < 30 && f.game->stageDieMonsterCount == 0; ++i) f.Run(1);
    EXPECT_GT(f.game->stageDieMonsterCount, 0);
}

TEST(StageFight, TheCharactersStopEmptiesTheQueueAndTheCooldowns) {
    BattleWorldFixture f;
    f.record().skillPreset_1 = {0, 1, -1, -1};
    f.Enter();
    SkillController& s = *SkillController::Instance();
    f.Run(2.5);
    // Set by hand so that one cooldown is surely running. With four zeros beforehand, the check
    // after the stop would prove nothing.
    s.ButtonCooltimes[0] = 3;
    ASSERT_TRUE(s.useableSkill);
    CharacterControllData::Instance()->StopMotion();
    EXPECT_FALSE(s.useableSkill);
    EXPECT_TRUE(s.SkillQueue.empty());
    EXPECT_EQ(s.ButtonCooltimes, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST(StageFight, TeleportsLandOnGroundAndAreReadyAgainAfterTheirCool) {
    struct Case {
        float x;
        float landX;
        bool facesRight;
    };
    // Each start gets a fresh battle, so no cooldown or position carries over. From x 0 and -2 the
    // character lands at -7 facing right, from x 3 at 7 facing left, so it looks back toward the
    // middle each time.
    for (const Case& c : std::vector<Case>{{0, -7, true}, {3, 7, false}, {-2, -7, true}}) {
        BattleWorldFixture f;
        f.Enter();
        SkillController& s = *SkillController::Instance();
        CharacterControllData& character = *CharacterControllData::Instance();
        character.CharacterTransform->SetPosition({c.x, 0, 0});
        s.isReadyTeleport = true;
        s.BossTeleport();
        EXPECT_FLOAT_EQ(character.CharacterTransform->position().x, c.landX) << c.x;
        EXPECT_EQ(character.isFaceRight, c.facesRight) << c.x;
        EXPECT_TRUE(s.useableSkill);
        EXPECT_FALSE(s.isReadyTeleport);
        // The two runs bracket the cooldown: still closed after 0.65 s, open again by 0.75 s.
        f.Run(0.65);
        EXPECT_FALSE(s.isReadyTeleport);
        f.Run(0.1);
        EXPECT_TRUE(s.isReadyTeleport);
    }
}

TEST(StageFight, StepBackTeleportTriesItsSideFirstAndKeepsReadyWithoutGround) {
    BattleWorldFixture f;
    f.Enter();
    SkillController& s = *SkillController::Instance();
    CharacterControllData& character = *CharacterControllData::Instance();
    character.StopMotion();
    character.CharacterTransform->SetPosition({0, 0, 0});
    s.NearMonsterTeleport2(2);                              // the right anchor first
    EXPECT_NEAR(character.CharacterTransform->position().x, 3, 1e-3f);
    EXPECT_FALSE(s.isReadyTeleport);
    // No frame runs from here to the end, so the ready flag expected last cannot come from time
    // passing. It has to survive both the unknown side 3 and the try without ground.
    s.SetTeleportCool();
    s.NearMonsterTeleport2(3);                              // no such side: nothing
    EXPECT_NEAR(character.CharacterTransform->position().x, 3, 1e-3f);
    character.CharacterTransform->SetPosition({0, 60, 0});  // far above every ground
    s.NearMonsterTeleport2(1);
    EXPECT_NEAR(character.CharacterTransform->position().y, 60, 1e-3f);
    EXPECT_TRUE(s.isReadyTeleport);
}

TEST(StageFight, NoCastWhileTheCharacterIsDeadAndTheQueueKeepsItsEntries) {
    BattleWorldFixture f;
    f.record().skillPreset_1 = {1, -1, -1, -1};
    f.Enter();
    SkillController& s = *SkillController::Instance();
    f.Run(1.0);
    // Only the flag is set, without a real death. Casting is then enabled again, so the dead
    // character is what must hold skill 1 back: no cast is counted and its entry stays queued.
    CharacterControllData::Instance()->isDie = true;
    s.ActivateSkillUseable();
    f.Run(1.5);
    EXPECT_EQ(f.game->skillCastsOf[1], 0);
    EXPECT_EQ(s.SkillQueue.size(), 1u);
}
