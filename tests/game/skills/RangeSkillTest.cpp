/*
 * Takes strike objects from the pool by grade and checks whom they pick, what a strike event costs
 * a monster and when the object goes back. StartAttack turns the box to one side and fills
 * hitMonsters; Strike then works on that list by event name, so a test either calls the two in
 * that order or fills the list by hand. The damage test needs a real Monster with hp and runs in a
 * battle world; the others make do with SkillFixture.
 */
#include "SkillFixture.h"
#include "support/BattleWorldFixture.h"

#include "core/ObjectPoolManager.h"
#include "skills/RangeSkill.h"

#include "engine/physics/BoxCollider2D.h"

namespace {

RangeSkill& SpawnStrike(int grade) {
    engine::GameObject* o = ObjectPoolManager::Instance()->Spawn(RangeSkill::TemplateName(grade));
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<RangeSkill>();
}

}  // namespace

TEST(RangeSkill, BoxTakesEveryBossAndOneMonsterFewerThanItsCount) {
    struct Case {
        int bosses, monsters;
        std::size_t picked;
    };
    // With a count of 3, one boss leaves room for two monsters (1 + 2 = 3) and two bosses still
    // leave two (2 + 2 = 4); with no boss the full three monsters are taken.
    for (const Case& c : std::vector<Case>{{1, 4, 3}, {2, 4, 4}, {3, 1, 4}, {0, 4, 3}, {0, 2, 2}, {1, 0, 1}, {0, 0, 0}}) {
        SkillFixture f;
        f.Loadout({-1, -1, -1, -1});
        for (int i = 0; i < c.bosses; ++i) f.Target(13, {1.0f + static_cast<float>(i), 0});
        for (int i = 0; i < c.monsters; ++i) f.Target(8, {1.5f + static_cast<float>(i), 0});
        f.Target(8, {-2, 0});                              // behind: outside the forward box
        RangeSkill& strike = SpawnStrike(4);
        strike.MaxMonsterCount = 3;
        strike.StartAttack(true);
        ASSERT_EQ(strike.hitMonsters.size(), c.picked) << c.bosses << " bosses, " << c.monsters << " monsters";
        for (std::size_t i = 0; i < strike.hitMonsters.size(); ++i)
            EXPECT_EQ(strike.hitMonsters[i]->gameObject().layer, i < static_cast<std::size_t>(c.bosses) ? 13 : 8);
        // monsters keeps those of layer 8 found in the box, picked or not, so four stay listed
        // when two or three are picked; the one behind must not be counted.
        EXPECT_EQ(strike.monsters.size(), static_cast<std::size_t>(c.monsters));
    }
}

TEST(RangeSkill, ForwardBoxTurnsWithTheFacing) {
    SkillFixture f;
    f.Loadout({-1, -1, -1, -1});
    f.Target(8, {-2, 0});
    RangeSkill& strike = SpawnStrike(0);
    strike.StartAttack(true);
    EXPECT_TRUE(strike.hitMonsters.empty());
    EXPECT_EQ(strike.transform().localScale.x, 1);
    // The same object starts again on the other side, so the list has to be built anew from the
    // mirrored box.
    strike.StartAttack(false);
    EXPECT_EQ(strike.hitMonsters.size(), 1u);
    EXPECT_EQ(strike.transform().localScale.x, -1);
    EXPECT_LT(strike.AttackPosition->position().x, 0);
}

TEST(RangeSkill, EachStrikeEventDealsItsOwnGradesRowAsABasicHit) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    Monster* m = f.Living().front();
    DataController& dc = *f.dc;
    dc.atk = BigValue(1);
    dc.atk_vol = 1;
    dc.penetration = BigValue(1e9);                        // fully penetrated: x10
    dc.extraDmg = dc.bossDmg = BigValue(1);
    dc.basicDmg = BigValue(2);
    // Has to stay out of the result: were it applied as well, the losses below would be five times
    // too large.
    dc.skillDmg = BigValue(5);
    dc.lastDmg = 1;
    dc.criPer_1 = dc.criPer_2 = dc.criPer_3 = dc.criPer_4 = dc.criPer_5 = 0;
    f.record().summonSkillLevel = 3;
    f.record().summonSkillIndex = 13;                      // the event decides, not the current grade
    // Ordered by grade: position k is also the row of summonSkillInfo that the event must use.
    const char* events[14] = {"OnCollistion_0", "OnCollistion_1", "OnCollistion_2", "OnCollistion_3", "OnCollistion_4",
                              "OnCollistion_5", "ef",             "ef2",            "ef3",            "ef4",
                              "SummonAttack10", "SummonAttack11", "SummonAttack12", "SummonAttack13"};
    RangeSkill& strike = *ObjectPoolManager::Instance()->Spawn("NomalSkill_0")->GetComponent<RangeSkill>();
    strike.MaxHitCount = 2;
    strike.hitMonsters = {m->gameObject().GetComponent<engine::BoxCollider2D>()};
    for (int k = 0; k < 14; ++k) {
        // Refilled before each event so that the difference below is the loss of one strike alone.
        m->hp = m->nowHp = BigValue(1e12);
        strike.Strike(events[k]);
        const SummonSkillInfoObj& row = GameData::summonSkillInfo()[static_cast<std::size_t>(k)];
        const double f_k = row.useValue + row.addValue * 3.0f;
        // Two hits, x10 for penetration, x2 for basicDmg: a row factor of 1.5 would cost 60.
        EXPECT_NEAR((BigValue(1e12) - m->nowHp).ToDouble(), 2 * 10 * 2 * f_k, 1e-3) << events[k];
    }
    m->hp = m->nowHp = BigValue(1e12);
    strike.Strike("OnCollistion_7");                       // no such grade: nothing
    EXPECT_EQ(m->nowHp, BigValue(1e12));
}

TEST(RangeSkill, AtSummonLevelZeroARollDealsTheRowsBaseFactor) {
    SkillFixture f;
    for (int k = 0; k < 14; ++k)
        EXPECT_FLOAT_EQ(RangeSkill::DamageFactor(k, 0), GameData::summonSkillInfo()[static_cast<std::size_t>(k)].useValue);
    // One past the last row, 13, gives a factor of 0 instead of a row.
    EXPECT_EQ(RangeSkill::DamageFactor(14, 0), 0);
}

TEST(RangeSkill, LowGradeStrikesShowTheirHitEffectsMirroredAsTheGradeWants) {
    SkillFixture f;
    f.Loadout({-1, -1, -1, -1});
    f.Target(8, {2, 0});
    RangeSkill& strike = SpawnStrike(2);
    strike.StartAttack(true);
    strike.Strike("OnCollistion_2");
    engine::GameObject* effect = f.tw.world().Find("ef_2");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().localScale.x, -1);       // facing right shows it mirrored
    EXPECT_EQ(effect->transform().position().z, -20);
    strike.Strike("ef");                                  // grades 6 and up show none
    EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount("ef_2"), 1);
}

TEST(RangeSkill, TheTemplatesStrikeOnTheirOwnAnimationAndGoBackToThePool) {
    SkillFixture f;
    f.Loadout({-1, -1, -1, -1});
    for (int grade : {0, 3, 7, 12}) {
        f.record().summonSkillIndex = grade;
        RangeSkill& strike = SpawnStrike(grade);
        strike.StartAttack(true);
        EXPECT_TRUE(strike.animation->gameObject().activeInHierarchy()) << grade;
        // The test neither strikes nor despawns by hand; 1.2 s has to be enough for the animation
        // to play out and give the object back.
        f.Run(1.2);
        EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount(RangeSkill::TemplateName(grade)), 0) << grade;
    }
}
