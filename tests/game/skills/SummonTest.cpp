/*
 * Checks the summoned creatures from their call to their fights. Most tests use the bare field of
 * StrikeFixture: the record names the grades, the spawn event brings the creatures out of the
 * pool, and strikes are measured as hit points lost by a monster that stands still. There, attacks
 * are started and events fired by hand, or left to the creature's trigger as frames run. The last
 * test needs a real stage, because wandering and chasing depend on the game state and on the
 * character's target.
 */
#include "StrikeFixture.h"
#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"
#include "core/ObjectPoolManager.h"
#include "skills/RangeSkill.h"
#include "skills/SummonController.h"
#include "skills/SummonSkill.h"

#include "engine/path/PathAgent.h"

namespace {

// Counts the pooled creatures of one grade now in use, so a creature of the wrong grade does not
// pass for the right one.
int Active(int grade) { return ObjectPoolManager::Instance()->GetActiveCount(SummonSkill::TemplateName(grade)); }

// Puts a single creature in slot 0 and empties the others, then calls it through the event. No
// time runs here, so the creature is still fading in when it is returned.
SummonController& Call(StrikeFixture& f, int grade) {
    f.record().equipSummon = {grade, -1, -1, -1};
    EventManager::Instance().SpawnSummon();
    auto creatures = f.Live<SummonController>();
    EXPECT_EQ(creatures.size(), 1u);
    return *creatures.back();
}

}  // namespace

TEST(Summons, EachSlotCallsTheCreatureOfItsGradeAndEmptyOrUnknownSlotsCallNone) {
    StrikeFixture f;
    // Two of the four slots hold a usable grade: -1 marks an empty slot and 20 has no creature.
    // Hence two creatures in all.
    f.record().equipSummon = {3, -1, 0, 20};
    EventManager::Instance().SpawnSummon();
    EXPECT_EQ(Active(3), 1);
    EXPECT_EQ(Active(0), 1);
    EXPECT_EQ(f.Live<SummonController>().size(), 2u);
    for (SummonController* c : f.Live<SummonController>()) {
        EXPECT_FALSE(c->isSpawn);
        EXPECT_EQ(c->CharacterAnimation->skeleton().color.a, 0);
    }
    f.Run(1.3);                                              // 0.2 s, then about a second of fading in
    for (SummonController* c : f.Live<SummonController>()) {
        EXPECT_TRUE(c->isSpawn);
        EXPECT_EQ(c->CharacterAnimation->skeleton().color.a, 1);
    }
    EventManager::Instance().DespawnSummon();
    EXPECT_TRUE(f.Live<SummonController>().empty());
}

TEST(Summons, StrikesReadThePlayersGradeWithTheEventsHitIndexAndHalveEf3FromGradeTen) {
    struct Case {
        int creature, playerGrade;
        const char* event;
        float share;
    };
    // Creature and player grades differ in every row, so damage taken from the creature's grade
    // would show. The two ef3 rows share creature 8 and differ only in the player's grade: 12
    // halves the hit, 9 does not.
    for (const Case& c : std::vector<Case>{{0, 12, "OnCollistion_0", 1}, {8, 12, "ef3", 0.5f}, {8, 9, "ef3", 1}, {13, 3, "SummonAttack13", 1}}) {
        StrikeFixture f;
        f.record().summonSkillIndex = c.playerGrade;
        f.record().summonSkillLevel = 7;
        SummonController& s = Call(f, c.creature);
        Monster& m = f.Foe(8, {1.5f, 0});
        s.StartAttack(true);
        ASSERT_EQ(s.hitMonsters.size(), 1u);
        s.Strike(c.event);
        const double f_g = static_cast<double>(RangeSkill::DamageFactor(c.playerGrade, 7) * c.share);
        // The loss is rolls x factor x 20, where 20 is the x10 for no defence times the basic
        // damage of 2. The tolerance grows with the factor, since larger hits carry larger
        // rounding errors.
        EXPECT_NEAR(StrikeFixture::Lost(m), s.MaxHitCount * f_g * StrikeFixture::PerBasicRoll(), 1e-3 * f_g) << c.event;
    }
}

TEST(Summons, AStopHoldsTheCreatureASecondWhileItsStrikesStillLandWithoutEffects) {
    StrikeFixture f;
    SummonController& s = Call(f, 0);
    // Lets the fade-in finish before the monster appears, so the attack can start within the next
    // two frames.
    f.Run(1.3);
    Monster& m = f.Foe(8, {-0.5f, 0});                        // in its trigger and ahead of it
    f.Step(2);                                                // the trigger starts an attack
    EXPECT_TRUE(s.isAttack);
    EventManager::Instance().StopMotion();
    EXPECT_TRUE(s.isStopAttack);
    EXPECT_TRUE(s.CharacterNavAgent->isIdle());
    s.Strike("OnCollistion_0");
    EXPECT_GT(StrikeFixture::Lost(m), 0);
    EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount("ef_0"), 0);
    // The stop is bracketed: it still holds after 0.9 s and has ended by 1.1 s. The same strike
    // then shows its effect, which it did not during the stop.
    f.Run(0.9);
    EXPECT_TRUE(s.isStopAttack);
    f.Run(0.2);
    EXPECT_FALSE(s.isStopAttack);
    s.Strike("OnCollistion_0");
    EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount("ef_0"), 1);
}

TEST(Summons, AttacksOfOneCreatureStartAtLeastASecondApart) {
    StrikeFixture f;
    SummonController& s = Call(f, 2);
    f.Foe(8, {-0.5f, 0});
    std::vector<int> starts;
    bool was = false;
    // 240 frames are four seconds at 60 frames a second.
    for (int i = 0; i < 240; ++i) {
        f.Step(1);
        // Records the frame at which isAttack turns from false to true, so one long attack counts
        // as one start.
        if (s.isAttack && !was) starts.push_back(i);
        was = s.isAttack;
    }
    // Three starts give at least two gaps to measure; with fewer, the loop below could pass almost
    // unchecked.
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 60) << i;
}

TEST(Summons, OnTheStageTheyWanderUntilTheBossIsUpThenChaseTheCharactersTarget) {
    BattleWorldFixture f;
    f.record().equipSummon = {1, -1, -1, -1};
    f.Enter();
    f.Run(2.0);
    std::vector<SummonController*> creatures = f.tw.world().FindObjectsOfType<SummonController>();
    ASSERT_EQ(creatures.size(), 1u);
    SummonController& s = *creatures[0];
    engine::PathAgent& agent = *s.CharacterNavAgent;
    EXPECT_TRUE(s.isSpawn);
    // Wandering: random destinations, whatever the character targets.
    int moving = 0;
    for (int i = 0; i < 300; ++i) {
        f.Step(1);
        if (agent.isFollowingPath()) ++moving;
    }
    EXPECT_GT(moving, 0);
    std::vector<Monster*> living = f.Living();
    ASSERT_FALSE(living.empty());
    // The monster farthest from the creature is chosen, so that closeness by chance is less likely
    // to pass for a chase.
    Monster* far = living.front();
    for (Monster* m : living)
        if (std::fabs(m->transform().position().x - s.transform().position().x) >
            std::fabs(far->transform().position().x - s.transform().position().x))
            far = m;
    // Only the flag is set and no boss is called; the creature has to change its behaviour on the
    // flag.
    f.game->isBossMonsterSpawn = true;
    CharacterControllData* character = CharacterControllData::Instance();
    bool chased = false;
    for (int i = 0; i < 600 && !chased; ++i) {
        // Set again before each frame, so the target stays the same even if the character picks
        // another one during the step.
        character->TargetMonster = &far->transform();
        f.Step(1);
        const engine::Vector2 target = far->transform().position().xy();
        // Either sign of a chase will do: the creature is already close enough to the target, or
        // its path leads to a point near it.
        chased = engine::Vector2::Distance(s.transform().position().xy(), target) <= s.closeEnoughRadius ||
                 engine::Vector2::Distance(agent.destination(), target) <= s.travelStopRadius;
    }
    EXPECT_TRUE(chased);
}
