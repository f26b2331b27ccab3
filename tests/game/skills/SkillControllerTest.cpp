/*
 * Runs the controller's casting cycle in simulated time and looks at its queue, cooldowns, icons
 * and picked targets. Loadout fills the four buttons; ActivateSkillUseable switches casting on,
 * ready buttons enter SkillQueue, and a tick, first about a second later, lets the head cast if it
 * finds a target. A cast starts the button's cooldown and a gap of a second shared by the buttons.
 * The tests place their time steps just before and just after these moments, so changing a delay
 * in the controller shifts the numbers here.
 */
#include "SkillFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

TEST(SkillController, EmptySlotsQueueNothingAndShowTransparentIcons) {
    SkillFixture f;
    SkillController& s = f.Loadout({-1, -1, -1, -1});
    // With a target in reach and casting on, the empty slots are the one thing left to prevent a
    // cast.
    f.Target(8, {2, 0});
    s.ActivateSkillUseable();
    f.Run(3);
    EXPECT_TRUE(s.SkillQueue.empty());
    EXPECT_EQ(f.AllCasts(), 0);
    for (int i = 0; i < SkillController::kButtons; ++i) {
        const auto b = static_cast<std::size_t>(i);
        EXPECT_EQ(s.SkillImages[b]->color.a, 0) << i;
        EXPECT_EQ(s.SkillCooltimeImages[b]->fillAmount, 0) << i;
        EXPECT_EQ(s.BetweenCooltimeImages[b]->fillAmount, 0) << i;
        EXPECT_EQ(s.SkillCooltimeTexts[b]->text, "") << i;
    }
}

TEST(SkillController, CooldownLabelRoundsHalfToEvenInShortestForm) {
    struct Case {
        float seconds;
        const char* label;
    };
    // 2.25 and 2.75 are exact in binary and so real ties at one decimal: they go to the even
    // digit, 2.2 and 2.8. 11.96 becomes 12 with no trailing zero.
    for (const Case& c : std::vector<Case>{{2.25f, "2.2"}, {2.75f, "2.8"}, {4.5f, "4.5"}, {3.0f, "3"},
                                           {0.25f, "0.2"}, {0.04f, "0"}, {11.96f, "12"}})
        EXPECT_EQ(SkillController::CooltimeLabel(c.seconds), c.label) << c.seconds;
}

TEST(SkillController, CountingCooldownShowsItsFillAndLabel) {
    SkillFixture f;
    SkillController& s = f.Loadout({0, -1, -1, -1});
    s.useableSkill = true;
    const float full = SkillController::FullCooltime(0);
    ASSERT_GT(full, 3);
    s.ButtonCooltimes[0] = 2.27f;   // one fixed step (0.02 s) later: 2.25
    f.tw.Step(1);
    ASSERT_NEAR(s.ButtonCooltimes[0], 2.25f, 1e-4f);
    EXPECT_EQ(s.SkillCooltimeTexts[0]->text, "2.2");
    EXPECT_NEAR(s.SkillCooltimeImages[0]->fillAmount, 2.25f / full, 1e-4f);
}

TEST(SkillController, SkillsReadyDuringTheGapQueueAfterItInButtonOrder) {
    SkillFixture f;
    SkillController& s = f.Loadout({-1, 0, 1, -1});
    s.useableSkill = true;                 // cooldowns run; no cast tick
    s.betweenSkillCool = 1;
    s.ButtonCooltimes = {0, 0.5f, 0.3f, 0};   // button 2 is ready first
    // Both cooldowns have run out by now, at 0.3 and 0.5 s, but the gap still has 0.1 s to go.
    f.Run(0.9);
    EXPECT_TRUE(s.SkillQueue.empty());
    EXPECT_GT(s.BetweenCooltimeImages[1]->fillAmount, 0);    // ready, waiting for the gap
    f.Run(0.2);
    // Button order wins over the order of becoming ready, which would be 2, 1.
    EXPECT_EQ(f.QueuedButtons(), (std::vector<int>{1, 2}));
}

TEST(SkillController, HeadWithoutTargetGoesToTheBackAndTheNextCastsOnTheNextTick) {
    SkillFixture f;
    SkillController& s = f.Loadout({0, 1, -1, -1});   // the claw strikes ahead, the bolt all round
    f.Target(8, {-5, 0});                              // behind the character
    s.ActivateSkillUseable();
    f.Run(1.05);                                       // the first tick: the claw finds nobody
    EXPECT_EQ(f.QueuedButtons(), (std::vector<int>{1, 0}));
    EXPECT_EQ(f.Casts(0) + f.Casts(1), 0);
    // A turn without a target costs no cooldown: the button moves to the back of the queue and
    // stays ready.
    EXPECT_EQ(s.ButtonCooltimes[0], 0);
    f.Run(0.1);
    EXPECT_EQ(f.Casts(1), 1);
    EXPECT_EQ(f.Casts(0), 0);
    EXPECT_EQ(f.QueuedButtons(), (std::vector<int>{0}));
    EXPECT_NEAR(s.ButtonCooltimes[1], SkillController::FullCooltime(1), 0.1f);
    // The cast set the gap back to a full second, of which less than a tenth has passed.
    EXPECT_GT(s.betweenSkillCool, 0.9f);
}

TEST(SkillController, NoSecondCastWithinOneSecondOfACast) {
    SkillFixture f;
    SkillController& s = f.Loadout({1, 3, -1, -1});
    f.Target(8, {2, 0});
    s.ActivateSkillUseable();
    // The first tick casts skill 1 at about 1 s; skill 3 must still wait at 1.95 s and be out at
    // 2.15 s.
    f.Run(1.05);
    EXPECT_EQ(f.Casts(1), 1);
    f.Run(0.9);
    EXPECT_EQ(f.Casts(3), 0);
    f.Run(0.2);
    EXPECT_EQ(f.Casts(3), 1);
}

TEST(SkillController, EveryOneOfTheFourteenSkillsCastsThroughTheCycle) {
    SkillFixture f;
    f.record().skillPreset_2 = {4, 5, 6, 7};
    f.record().skillPreset_3 = {8, 9, 10, 11};
    SkillController& s = f.Loadout({0, 1, 2, 3});
    f.Target(8, {2, 0});                               // inside every skill's check box
    s.ActivateSkillUseable();
    for (int preset : {0, 1, 2, 3}) {
        // Three presets of four buttons hold skills 0 to 11. For the last round preset 0 is
        // rewritten with 12 and 13, and 3 % 3 selects it again.
        if (preset == 3) f.record().skillPreset_1 = {12, 13, -1, -1};
        s.SelectPreset(preset % 3);
        s.ResetSkillCooltime();                        // the change's full cooldowns would outlast the run
        f.Run(5);
    }
    for (int i = 0; i < SkillController::kSkills; ++i) EXPECT_GE(f.Casts(i), 1) << "skill " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(s.SkillImages[static_cast<std::size_t>(i)]->color, engine::Color::white());
}

TEST(SkillController, PresetChangeRestartsFullCooldownsAndTheStartGivesNone) {
    SkillFixture f;
    f.record().skillPreset_2 = {2, -1, 3, -1};
    f.dc->cooldown = 0.5f;
    SkillController& s = f.Loadout({0, 1, -1, -1});
    EXPECT_EQ(s.ButtonCooltimes, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(s.SelectPresetPanels[0]->activeSelf());
    s.SelectPreset(1);
    EXPECT_EQ(f.record().combinePresetDatas[0].skillPresetIndex, 1);
    // dc->cooldown scales the table's time: at 0.5 a 10 s skill is ready after 5 s.
    EXPECT_FLOAT_EQ(s.ButtonCooltimes[0], GameData::skillInfo()[2].cooltime * 0.5f);
    EXPECT_FLOAT_EQ(s.ButtonCooltimes[2], GameData::skillInfo()[3].cooltime * 0.5f);
    EXPECT_EQ(s.SkillImages[0]->sprite, "UI/SkillIcon/2");
    EXPECT_EQ(s.SkillImages[1]->color.a, 0);
    EXPECT_FALSE(s.SelectPresetPanels[0]->activeSelf());
    EXPECT_TRUE(s.SelectPresetPanels[1]->activeSelf());
    s.SelectPreset(7);                                  // no such preset: nothing changes
    EXPECT_EQ(f.record().combinePresetDatas[0].skillPresetIndex, 1);
}

TEST(SkillController, QueuedEntryOfAnEarlierLoadoutStillCastsAndCoolsItsButton) {
    SkillFixture f;
    f.record().skillPreset_2 = {-1, 5, -1, -1};
    SkillController& s = f.Loadout({-1, 1, -1, -1});
    f.Target(8, {2, 0});
    s.ActivateSkillUseable();
    // Long enough to queue the button, far too short for the first tick.
    f.tw.Step(2);
    ASSERT_EQ(f.QueuedButtons(), (std::vector<int>{1}));
    s.SelectPreset(1);
    ASSERT_FLOAT_EQ(s.ButtonCooltimes[1], SkillController::FullCooltime(5));
    f.Run(1.1);
    // The entry keeps the skill it was queued with; looking it up through the button now would
    // cast 5.
    EXPECT_EQ(f.Casts(1), 1);
    EXPECT_NEAR(s.ButtonCooltimes[1], SkillController::FullCooltime(1), 0.5f);   // not skill 5's 18 s
}

TEST(SkillController, CancelEmptiesTheQueueAndTheCooldownsUntilTheNextActivation) {
    SkillFixture f;
    SkillController& s = f.Loadout({0, 1, 2, 3});
    f.Target(8, {2, 0});
    s.ActivateSkillUseable();
    f.Run(1.5);
    // The first tick cast button 0 and the gap holds the others back, so queue and cooldown both
    // have something to clear.
    ASSERT_EQ(f.Casts(0), 1);
    ASSERT_FALSE(s.SkillQueue.empty());
    s.CancelSkill();
    EXPECT_TRUE(s.SkillQueue.empty());
    EXPECT_FALSE(s.useableSkill);
    EXPECT_EQ(s.betweenSkillCool, 0);
    EXPECT_EQ(s.ButtonCooltimes, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.SkillCooltimeTexts[0]->text, "");
    EXPECT_TRUE(s.ThunderBallAni->IsInState("Effect"));
    // Sent to the end of its state, so the ball's animation has nothing left to play.
    EXPECT_GE(s.ThunderBallAni->normalizedTime(), 1);
    EXPECT_EQ(s.SkillBackground->color, engine::Color::clear());
    f.Run(3);
    EXPECT_EQ(f.AllCasts(), 1);
    EXPECT_TRUE(s.SkillQueue.empty());
    s.ActivateSkillUseable();
    f.tw.Step(2);
    EXPECT_EQ(f.QueuedButtons(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SkillController, DelayedActivationComesAfterHalfASecondAndTheFirstTickASecondLater) {
    SkillFixture f;
    SkillController& s = f.Loadout({1, -1, -1, -1});
    f.Target(8, {2, 0});
    s.DelaySkillActivate();
    f.Run(0.3);
    s.DelaySkillActivate();                            // starts the half second again
    // This ends 0.75 s after the first call, past its half second, but 0.45 s after the second,
    // which is what counts.
    f.Run(0.45);
    EXPECT_FALSE(s.useableSkill);
    f.Run(0.1);
    EXPECT_TRUE(s.useableSkill);
    // Casting came on at 0.8 s, so the first tick is due at 1.8 s; this stops at 1.7 s.
    f.Run(0.85);
    EXPECT_EQ(f.Casts(1), 0);
    f.Run(0.1);
    EXPECT_EQ(f.Casts(1), 1);
}

TEST(SkillController, NoCastBeforeCastingIsSwitchedOn) {
    SkillFixture f;
    SkillController& s = f.Loadout({1, -1, -1, -1});
    f.Target(8, {2, 0});
    s.UseSkill();                                      // casting not switched on yet
    f.tw.Step(1);
    // The step between the two calls gives a ready button the chance to enter the queue; even so
    // nothing may be cast.
    s.UseSkill();
    EXPECT_EQ(f.Casts(1), 0);
}

TEST(SkillController, CheckTakesBossesFirstAndFacesTheBoxAhead) {
    SkillFixture f;
    SkillController& s = f.Loadout({-1, -1, -1, -1});
    engine::Collider2D& boss = f.Target(13, {-3, 0});
    EXPECT_TRUE(s.CheckMonster(20, 8, 0, false));       // a boss alone is enough
    EXPECT_EQ(s.hitMonsters.size(), 1u);
    EXPECT_TRUE(s.hitMonsters[0] == &boss);
    EXPECT_FALSE(s.CheckMonster(5, 3, 0, true));        // ahead (right): the boss stands behind
    f.character->transform().localScale = {-1, 1, 1};
    EXPECT_TRUE(s.CheckMonster(5, 3, 0, true));
    EXPECT_EQ(s.transform().localScale.x, -1);
    // Without bosses the check takes one monster.
    SkillFixture g;
    SkillController& t = g.Loadout({-1, -1, -1, -1});
    for (float x : {1.0f, 2.0f, 3.0f}) g.Target(8, {x, 0});
    EXPECT_TRUE(t.CheckMonster(20, 8, 0, false));
    // One is picked, yet monsters still lists the three in the box.
    EXPECT_EQ(t.hitMonsters.size(), 1u);
    EXPECT_EQ(t.monsters.size(), 3u);
}

TEST(SkillController, PickPutsEveryBossAheadOfTheShuffledMonsters) {
    struct Case {
        int bosses, monsters, max;
        std::size_t picked;
    };
    // Bosses are never cut by the limit, and monsters fill what it leaves: 2 bosses with limit 3
    // take one monster, with limit 1 none.
    for (const Case& c : std::vector<Case>{{2, 4, 3, 3}, {2, 4, 1, 2}, {0, 4, 3, 3}, {0, 2, 5, 2}, {3, 0, 2, 3}}) {
        SkillFixture f;
        SkillController& s = f.Loadout({-1, -1, -1, -1});
        for (int i = 0; i < c.bosses; ++i) f.Target(13, {-2.0f + static_cast<float>(i), 0});
        for (int i = 0; i < c.monsters; ++i) f.Target(8, {1.0f + static_cast<float>(i), 0});
        s.GetRangeMonster(20, 8, 0, c.max);
        ASSERT_EQ(s.hitMonsters.size(), c.picked) << c.bosses << "/" << c.monsters << "/" << c.max;
        for (std::size_t i = 0; i < s.hitMonsters.size(); ++i)
            EXPECT_EQ(s.hitMonsters[i]->gameObject().layer, i < static_cast<std::size_t>(c.bosses) ? 13 : 8);
        EXPECT_EQ(s.monsters.size(), static_cast<std::size_t>(c.monsters));
    }
}
