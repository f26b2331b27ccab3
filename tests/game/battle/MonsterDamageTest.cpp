/*
 * Checks what a hit does to a monster, from the damage formula to the rewards of a kill. A hit
 * weighs penetration against defence, applies attack, factors and the critical tier, and takes the
 * total from the monster's health and from the boss bar or promotion trial that mirrors it. A kill
 * then counts for the stage, raises the mission counters, sends experience and drops items. The
 * tests set the player's figures after entering the battle and call the monster directly, so the
 * results do not hang on the character's own fighting.
 */
#include "support/BattleWorldFixture.h"

#include "battle/DamageText.h"
#include "core/EventManager.h"
#include "dungeons/PromotionManager.h"
#include "skills/SkillController.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Slider.h"

#include <map>

namespace {

// One monster of stage 0 (defence 10) with a deterministic roll and no critical hits.
struct DamageBench {
    BattleWorldFixture f;
    Monster* m = nullptr;

    // Every factor is set to 1 and every critical rate to 0, so a test that changes one figure
    // sees its effect alone. The wait of 0.6 s lets the monsters appear before one is taken, and
    // the large health keeps it alive through any hit of these tests.
    DamageBench() {
        f.Enter();
        f.Run(0.6);
        m = f.Living().front();
        DataController& dc = *f.dc;
        dc.atk = BigValue(1000);
        dc.atk_vol = 1;
        dc.extraDmg = dc.bossDmg = dc.basicDmg = dc.skillDmg = BigValue(1);
        dc.lastDmg = 1;
        dc.criPer_1 = dc.criPer_2 = dc.criPer_3 = dc.criPer_4 = dc.criPer_5 = 0;
        m->hp = m->nowHp = BigValue(1e9);
    }
    // Brings the first tiers to their highest level and sets the others back to 0, so calls on the
    // same bench may come in any order without levels left over.
    void Maxed(int tiers) {
        PlayerData& pd = f.record();
        int* levels[4] = {&pd.goldCriPerLv_1, &pd.goldCriPerLv_2, &pd.goldCriPerLv_3, &pd.goldCriPerLv_4};
        for (int t = 0; t < 4; ++t)
            *levels[t] = t < tiers ? f.dc->StatInfoObjs.at("criRate_" + std::to_string(t + 1)).maxlv : 0;
    }
};

}  // namespace

// The ratio p is penetration / defence. At 5 / 10 = 0.5 the damage is 1000 * 0.5 = 500; at 4.99 /
// 10 it falls to the floor of 10 and the alert shows. Above 10 the ratio counts as 10, so 100 and
// 200 both give 10000.
TEST(MonsterDamage, PenetrationRatioDecidesTheDamageAndTheAlert) {
    struct Case {
        double penetration;
        double damage;
        bool alert;
    };
    // Defence 10 at stage 0, attack 1000, every factor 1.
    for (const Case& c : std::vector<Case>{{5, 500, false},          // p = 0.5: the full formula
                                           {4.99, 10, true},         // just below: 10, alert
                                           {10, 1000, false},
                                           {100, 10000, false},      // p = 10
                                           {200, 10000, false},      // p = 20 counts as 10
                                           {0.001, 10, true}}) {
        // A new bench for each case, as an alert opened by one case would otherwise still be
        // showing in the next.
        DamageBench b;
        ASSERT_EQ(b.m->def, BigValue(10));
        b.f.dc->penetration = BigValue(c.penetration);
        // Three sub-hits are asked for and the return value is their sum, hence the expected
        // damage times 3.
        BigValue total = b.m->DamageText(1, 3, 0.1f, true, 0, 0);
        EXPECT_NEAR(total.ToDouble(), c.damage * 3, 1e-6) << c.penetration;
        EXPECT_EQ(b.f.ui().PenetAlert->activeSelf(), c.alert) << c.penetration;
    }
}

// Penetration equal to the defence gives a ratio of 1 and drops out. Attack 2 would do 2 damage
// and is raised to 10.
TEST(MonsterDamage, TheFloorIsTenAndTheFactorsMultiply) {
    DamageBench b;
    b.f.dc->penetration = BigValue(10);
    b.f.dc->atk = BigValue(2);
    EXPECT_EQ(b.m->DamageText(1, 1, 0.1f, true, 0, 0), BigValue(10));
    b.f.dc->atk = BigValue(100);
    b.f.dc->extraDmg = BigValue(2);
    b.f.dc->basicDmg = BigValue(3);
    b.f.dc->skillDmg = BigValue(5);
    // The flag chooses between the two kinds of factor: true takes basicDmg, 100 * 0.5 * 2 * 3 =
    // 300, and false takes skillDmg, 100 * 0.5 * 2 * 5 = 500. Using different factors shows that
    // the other one stays out.
    EXPECT_NEAR(b.m->DamageText(0.5f, 1, 0.1f, true, 0, 0).ToDouble(), 100 * 0.5 * 2 * 3, 1e-9);
    EXPECT_NEAR(b.m->DamageText(0.5f, 1, 0.1f, false, 0, 100).ToDouble(), 100 * 0.5 * 2 * 5, 1e-9);
}

TEST(MonsterDamage, TheCriticalLadderClimbsOneTierAboveTheLastMaxedOne) {
    struct Case {
        int maxed;
        int staff;
        float roll;
        int tier;
    };
    DamageBench b;
    DataController& dc = *b.f.dc;
    dc.criPer_1 = 30;
    dc.criPer_2 = 20;
    dc.criPer_3 = 10;
    dc.criPer_4 = 5;
    dc.criPer_5 = 2;
    // With n tiers maxed, a roll below the rate of tier n + 1 gives that tier and any higher roll
    // gives n. With one maxed, 19 is under criPer_2 = 20 and gives 2, while 50 gives 1. The fifth
    // tier also needs staff 40: roll 1 is under its rate of 2, yet staff 39 stays at 4.
    for (const Case& c : std::vector<Case>{{0, -1, 29, 1},  {0, -1, 31, 0},  {1, -1, 19, 2}, {1, -1, 50, 1},
                                           {2, -1, 9, 3},   {2, -1, 50, 2},  {3, -1, 4, 4},  {3, -1, 50, 3},
                                           {4, 39, 1, 4},   {4, 40, 1, 5},   {4, 40, 3, 4}}) {
        // CriticalTier is given the roll alone and takes levels, rates and staff from the shared
        // player data, so these must be in place before the call.
        b.Maxed(c.maxed);
        b.f.record().equipStaffIndex = c.staff;
        EXPECT_EQ(Monster::CriticalTier(c.roll), c.tier) << c.maxed << " maxed, staff " << c.staff << ", roll " << c.roll;
    }
}

TEST(MonsterDamage, ACriticalTierMultipliesByItsOwnFactorAlone) {
    DamageBench b;
    DataController& dc = *b.f.dc;
    dc.penetration = BigValue(10);
    // Different factors tell the cases apart: tier 2 alone gives 7 per hit, while stacking both
    // tiers would give 14.
    dc.criDmg_1 = 2;
    dc.criDmg_2 = 7;
    dc.criPer_2 = 100;   // tier 1 maxed, every roll climbs to tier 2
    b.Maxed(1);
    EXPECT_NEAR(b.m->DamageText(1, 4, 0.1f, true, 0, 0).ToDouble(), 4 * 1000 * 7, 1e-6);
    b.f.Run(0.35);   // the four numbers come 0.1 s apart, each with a critical hit effect
    EXPECT_EQ(b.f.ActiveCount("HitEffect2"), 4);
    EXPECT_EQ(b.f.ActiveCount("HitEffect1"), 0);
    const ::DamageText* number = b.f.tw.world().FindObjectOfType<::DamageText>();
    ASSERT_NE(number, nullptr);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests that
    // the label begins with the sprite of tier 2.
    EXPECT_EQ(number->label.rfind("<sprite name=\"c2\">", 0), 0u) << number->label;
}

// Skill 112 is the one that weakens; 111 goes through the same hits as a control and must do full
// damage throughout.
TEST(MonsterDamage, TheSixthJudgmentHitWithinThreeSecondsOfTheFifthDoesHalf) {
    for (int skill : {112, 111}) {
        DamageBench b;
        b.f.dc->penetration = BigValue(10);
        std::vector<double> hits;
        // The loss is measured on the monster's health, so this covers the whole path of a hit and
        // not just the formula.
        auto hit = [&] {
            BigValue before = b.m->nowHp;
            b.m->MonsterHit(1, 1, 0.1f, false, 0, skill, 0);
            hits.push_back((before - b.m->nowHp).ToDouble());
        };
        for (int i = 0; i < 6; ++i) hit();
        // The seventh hit falls 2.5 s after the fifth and is still halved. It does not extend the
        // window: the eighth comes 0.6 s after it, but 3.1 s after the fifth, and does full damage
        // again.
        b.f.Run(2.5);
        hit();
        b.f.Run(0.6);   // 3 s after the fifth: the count starts again
        hit();
        const double full = 1000;
        std::vector<double> expected(8, full);
        // Indexes 5 and 6 are the sixth and seventh hits.
        if (skill == 112) expected[5] = expected[6] = full / 2;
        ASSERT_EQ(hits.size(), expected.size());
        for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i], expected[i], 1e-6) << skill << " hit " << i;
    }
}

// Guards against paying twice for one monster, since a body stays for a while after death and
// further hits can reach it.
TEST(MonsterDamage, AHitOnADeadMonsterChangesNothing) {
    DamageBench b;
    b.f.Kill(*b.m);
    ASSERT_TRUE(b.m->isDead);
    const BigValue hp = b.m->nowHp;
    const int count = b.f.game->stageDieMonsterCount;
    b.f.Kill(*b.m);
    EXPECT_EQ(b.m->nowHp, hp);
    EXPECT_EQ(b.f.game->stageDieMonsterCount, count);
}

namespace {
struct ExpListener {
    // Keeps each amount in order, so a second grant for the same kill would show as a second
    // entry.
    std::vector<double> amounts;
    void OnExp(double v) { amounts.push_back(v); }
};
}  // namespace

TEST(MonsterDamage, ANormalKillCountsGrantsExperienceAndFeedsTheCounters) {
    BattleWorldFixture f;
    // The mission state is set before Enter, so the battle starts with it.
    f.record().tutorialLevel = 2;   // the guide mission of the moment counts kills
    f.record().tutorialCount = 0;
    f.Enter();
    f.Run(0.6);
    f.game->isHotTime = true;
    ExpListener exp;
    EventManager::GetExpEvent.Add(&exp, &ExpListener::OnExp);
    Monster& m = *f.Living().front();
    m.isTarget = true;
    f.Kill(m);
    // The event is static and outlives this test while the listener is a local, so it must be
    // removed before the function ends or the next grant would call a dead object.
    EventManager::GetExpEvent.Remove(&exp, &ExpListener::OnExp);

    EXPECT_EQ(f.game->stageDieMonsterCount, 1);
    // One grant, doubled by hot time.
    EXPECT_EQ(exp.amounts, std::vector<double>{DataController::GetMonsterExp(0) * 2});
    EXPECT_EQ(f.record().monsterCollections[0], 1);
    EXPECT_EQ(f.record().randomEventMonsterCount, 1);
    EXPECT_EQ(f.record().dailyMissionCount[1], 1);
    EXPECT_EQ(f.record().repeatMissionCount[0], 1);
    EXPECT_EQ(f.record().repeatMissionCount[6], 1);
    EXPECT_EQ(f.record().guildMissionCount[3], 1);
    EXPECT_EQ(f.record().tutorialCount, 1);
    EXPECT_FALSE(m.isTarget);
    // A killed monster's object moves to layer 7 and gives up being the target at the same moment,
    // before its body leaves the field.
    EXPECT_EQ(m.gameObject().layer, 7);
    ASSERT_FALSE(f.Drops().empty());
    EXPECT_EQ(f.Drops().front()->itemName, "gold");
}

// Ten kills clear stage 0. The stage count stays there, but the collection entry and the drops
// still come, so hunting on with the boss not called is still paid.
TEST(MonsterDamage, AKillBeyondTheClearCountStillRewardsButCountsNoMore) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    f.game->stageDieMonsterCount = 10;
    f.record().randomEventCount = 5;   // the day's draws are used up
    f.Kill(*f.Living().front());
    EXPECT_EQ(f.game->stageDieMonsterCount, 10);
    EXPECT_EQ(f.record().randomEventMonsterCount, 0);
    EXPECT_EQ(f.record().monsterCollections[0], 1);
    EXPECT_FALSE(f.Drops().empty());
}

TEST(MonsterDamage, SoulOrbsDropFromStage500AtFivePerHundredKills) {
    for (int stage : {499, 500}) {
        BattleWorldFixture f(11);
        f.Enter();
        f.Run(0.6);
        // The stage is changed after the monsters have appeared, so both cases differ just in what
        // GetItem reads when it is called.
        f.record().nomalStageIndex = stage;
        Monster& m = *f.Living().front();
        int orbs = 0;
        // GetItem is called without a kill, so one monster serves for all draws. No frame runs
        // inside the loop, so no orb can reach the character and go back to its pool, and the
        // difference in active orbs is what this call dropped.
        for (int i = 0; i < 2000; ++i) {
            const int before = f.ActiveCount("MonsterSoulObj");
            m.GetItem();
            orbs += f.ActiveCount("MonsterSoulObj") - before;
        }
        if (stage == 499)
            EXPECT_EQ(orbs, 0);
        else
            EXPECT_NEAR(orbs, 100, 30);
    }
}

// The slots are listed from left to right, 40 apart in sideways force. Three drops use 3, 0, 4,
// which is -40, 0, 40; four use 5, 1, 2, 6, which is -60, -20, 20, 60. An odd count has slot 0 in
// the middle, an even one leaves it out, and 7 and 9 continue the same rule.
TEST(MonsterDamage, DropsSpreadInTheirPatternAndBeyondSix) {
    const std::map<int, std::vector<int>> table{{1, {0}},
                                                {2, {1, 2}},
                                                {3, {3, 0, 4}},
                                                {4, {5, 1, 2, 6}},
                                                {5, {7, 3, 0, 4, 8}},
                                                {6, {9, 5, 1, 2, 6, 10}},
                                                {7, {11, 7, 3, 0, 4, 8, 12}},
                                                {9, {15, 11, 7, 3, 0, 4, 8, 12, 16}}};
    for (const auto& [count, slots] : table) EXPECT_EQ(Monster::SpreadSlots(count), slots) << count;
}

TEST(MonsterDamage, CertainDropsComeInListOrderWithTheirSlots) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    f.dc->skinAbilityDropStone = 101;   // above any roll
    f.dc->skinAbilityDropDice = 101;
    f.Living().front()->GetItem();
    const std::vector<DropItem*> drops = f.Drops();
    // Other items may drop by chance behind the three certain ones, so at least three are
    // required. The slots depend on the total, so they are compared only when there are exactly
    // three.
    ASSERT_GE(drops.size(), 3u);
    std::vector<std::string> first{drops[0]->itemName, drops[1]->itemName, drops[2]->itemName};
    EXPECT_EQ(first, (std::vector<std::string>{"gold", "stone", "dice"}));
    if (drops.size() == 3) {
        EXPECT_EQ(drops[0]->ForceVector, DropItem::SlotForce(3));
        EXPECT_EQ(drops[1]->ForceVector, DropItem::SlotForce(0));
        EXPECT_EQ(drops[2]->ForceVector, DropItem::SlotForce(4));
    }
}

TEST(MonsterDamage, WordDropsNeedACurrentEventDay) {
    BattleWorldFixture f(5);
    f.Enter();
    f.Run(0.6);
    ConfigData config;
    config.event_2 = *DateTime::FromParts(2030, 1, 1);
    f.game->configData = config;
    f.clock->currentTime = DateTime::FromParts(2026, 6, 1);
    Monster& m = *f.Living().front();
    // Counts word drops over 1000 calls. The pool is emptied after each call, so a drop is not
    // counted again in the next round.
    auto words = [&] {
        int n = 0;
        for (int i = 0; i < 1000; ++i) {
            m.GetItem();
            for (DropItem* d : f.Drops()) n += d->itemName.rfind("word_", 0) == 0;
            f.pools->DespawnPool("DropItem", false);
        }
        return n;
    };
    f.record().event_attendance2 = -1;   // no current day
    EXPECT_EQ(words(), 0);
    // The same index, 3, is the current day here and the claimed reward below, so claiming that
    // day's reward is what stops the words.
    f.record().event_attendance2 = 3;
    EXPECT_GT(words(), 0);
    f.record().event_attendanceCheck2_re[3] = true;   // today's reward claimed
    EXPECT_EQ(words(), 0);
}

TEST(MonsterDamage, TheStageBossBarFollowsEveryHit) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    f.game->stageDieMonsterCount = 10;
    f.map().StageBossButton();
    Monster& boss = *f.Living(true).front();
    f.dc->atk = BigValue(10);
    f.dc->penetration = BigValue(100);
    const BigValue before = f.map().curHp;
    boss.MonsterHit(1, 2, 0.1f, true, 0, 0, 0);
    // The boss starts at full health, so hp - nowHp is just the total of this hit, and the map's
    // own figure must fall by the same amount.
    EXPECT_EQ(f.map().curHp, before - (boss.hp - boss.nowHp));
    EXPECT_LT(f.map().MonsterCountSlider->value(), 1.0f);
}

TEST(MonsterDamage, TheSkillRelayHitsTheStruckMonsterFromTheCharactersSide) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    Monster& m = *f.Living().front();   // left of the character at the origin
    // The large health lets the monster outlive both hits, as a death would put another motion in
    // place of the recoil.
    m.hp = m.nowHp = BigValue(1e9);
    auto* col = m.gameObject().GetComponent<engine::BoxCollider2D>();
    // No position is passed, so the side comes from where the character stands. The summon call
    // below passes its own x of -50 instead, which is left of the monster, and the recoil turns to
    // the other side.
    SkillController::Instance()->SetDamage(col, 1, 2, 0.1f, true, 0, 0);
    EXPECT_LT(m.nowHp, m.hp);
    EXPECT_EQ(m.motion, 4);   // hit from the right, recoils left
    SkillController::Instance()->SetSummonDamage(col, 1, 1, 0.1f, false, 0, 100, -50);
    EXPECT_EQ(m.motion, 3);
}

TEST(MonsterDamage, AnEndedPromotionTrialIgnoresHitsAndARunningOneTakesTheirTotal) {
    BattleWorldFixture f;
    f.game->nowMap = EnumManager::Maps::PromotionMap;
    f.Enter();
    PromotionManager& trial = *PromotionManager::Instance();
    trial.maxHp = trial.curHp = BigValue(1e6);
    engine::GameObject* o = f.pools->Spawn("b1");
    Monster& m = *o->GetComponent<Monster>();
    m.SetMonsterInfo(true);
    f.dc->atk = BigValue(100);
    f.dc->penetration = BigValue(1e9);
    m.MonsterHit(1, 1, 0.1f, true, 0, 0, 0);
    EXPECT_EQ(trial.curHp, BigValue(1e6) - (m.hp - m.nowHp));
    // Once the trial has ended even the monster's own health must stay put, not just the trial's.
    trial.isGameEnd = true;
    const BigValue hp = m.nowHp;
    m.MonsterHit(1, 1, 0.1f, true, 0, 0, 0);
    EXPECT_EQ(m.nowHp, hp);
}
