/*
 * Checks the orbs of BallShooter and the missiles of DimensionShooter from target choice to
 * damage. A shooter picks monsters inside a box and launches its volley one by one over time; each
 * projectile flies at its own enemy, returns to the pool on arrival and leaves a burst that deals
 * the damage. The early tests count projectiles in flight and their targets, the later ones
 * measure lost health.
 */
#include "StrikeFixture.h"

#include "core/ObjectPoolManager.h"
#include "skills/BallExplosion.h"
#include "skills/BallShooter.h"
#include "skills/CurveProjectle.h"
#include "skills/DimensionShooter.h"
#include "skills/MissileProjectle.h"
#include "skills/SkillDamage.h"

#include <set>

namespace {

int Active(const char* pool) { return ObjectPoolManager::Instance()->GetActiveCount(pool); }

// A multiset keeps repeats, so count tells how many projectiles share a target and size gives the
// whole volley in flight, orbs and missiles alike.
std::multiset<engine::GameObject*> Enemies(StrikeFixture& f) {
    std::multiset<engine::GameObject*> out;
    for (ProjectileFlight* p : f.Live<ProjectileFlight>()) out.insert(p->enemy.get());
    return out;
}

}  // namespace

TEST(Projectiles, WithoutABossEachChosenMonsterGetsOneOrbAndTheVolleyShrinks) {
    StrikeFixture f;
    std::vector<Monster*> foes;
    for (float x : {3.0f, 5.0f, -4.0f, 8.0f}) foes.push_back(&f.Foe(8, {x, 0}));
    f.Foe(8, {20, 0});                                       // outside the 25 x 20 box
    // An orb that strikes goes back to the pool and would drop out of the counts below, so
    // contacts are kept from happening.
    StrikeFixture::NoContacts();
    BallShooter::Instance()->Shot(9);
    EXPECT_EQ(Active(CurveProjectle::kTemplate), 1);         // the first at once
    // The gap comes from the nine orbs asked for, not the four launched: 0.5 / 9 is about 0.056
    // seconds, so the three remaining launches fit well within the 0.3 seconds run next.
    EXPECT_FLOAT_EQ(BallShooter::Instance()->delayTime, 0.5f / 9);
    f.Run(0.3);
    EXPECT_EQ(Active(CurveProjectle::kTemplate), 4);
    const auto enemies = Enemies(f);
    for (Monster* m : foes) EXPECT_EQ(enemies.count(&m->gameObject()), 1u);
}

TEST(Projectiles, WithBossesEveryLaunchGoesRoundTheShuffledBosses) {
    struct Case {
        int bosses, volley;
        bool missiles;
    };
    for (const Case& c : std::vector<Case>{{1, 6, false}, {2, 11, true}}) {
        StrikeFixture f;
        std::vector<Monster*> bosses;
        StrikeFixture::NoContacts();
        for (int i = 0; i < c.bosses; ++i) bosses.push_back(&f.Foe(13, {4.0f + 3 * static_cast<float>(i), 0}));
        for (float x : {2.0f, -3.0f}) f.Foe(8, {x, 0});
        if (c.missiles) DimensionShooter::Instance()->Shot(c.volley);
        else BallShooter::Instance()->Shot(c.volley);
        f.Run(0.6);
        const auto enemies = Enemies(f);
        ASSERT_EQ(enemies.size(), static_cast<std::size_t>(c.volley));
        if (c.missiles) {
            // The first launch (11 remain) aims at element 11 mod 2 of the shuffled pair.
            const auto& shuffled = DimensionShooter::Instance()->hitMonsters;
            // The target index is the number of launches remaining modulo the number of bosses,
            // here 11 mod 2 = 1. The two counts, 6 and 5, use up the volley of 11, so the ordinary
            // monsters get nothing.
            EXPECT_EQ(f.Live<MissileProjectle>().front()->enemy.get(), &shuffled[1]->gameObject());
            EXPECT_EQ(enemies.count(&shuffled[1]->gameObject()), 6u);   // 11, 9, ... 1 remaining
            EXPECT_EQ(enemies.count(&shuffled[0]->gameObject()), 5u);
        } else {
            EXPECT_EQ(enemies.count(&bosses[0]->gameObject()), 6u);
        }
    }
}

TEST(Projectiles, NoTargetInTheBoxLaunchesNothing) {
    StrikeFixture f;
    f.Foe(8, {30, 0});
    BallShooter::Instance()->Shot(6);
    DimensionShooter::Instance()->Shot(8);
    f.Run(0.6);
    EXPECT_EQ(Active(CurveProjectle::kTemplate) + Active(MissileProjectle::kTemplate), 0);
}

TEST(Projectiles, AnOrbStrikesItsEnemyByTranscendLevelAndAThirdOnABoss) {
    struct Case {
        int t, layer, hits;
        float transcend, target;
    };
    for (const Case& c : std::vector<Case>{{0, 8, 4, 1, 1}, {1, 8, 6, 1, 1}, {2, 8, 6, 1.5f, 1}, {3, 13, 8, 1.5f, 0.3f}}) {
        StrikeFixture f;
        f.record().SkillDatas[2].transcendLevel = c.t;
        f.record().SkillDatas[2].level = 3;
        Monster& m = f.Foe(c.layer, {6, 0});
        Monster& other = f.Foe(8, {6, 0});                    // touched too, but not its enemy
        // Layer 7 hides this monster while Shot picks its target, and layer 8 returns before the
        // orb arrives. It stands on the same spot, so its zero loss shows that the orb hurts its
        // own enemy and not whatever it touches.
        other.gameObject().layer = 7;                         // out of the box query
        BallShooter::Instance()->Shot(1);
        other.gameObject().layer = 8;
        for (int i = 0; i < 120 && StrikeFixture::Lost(m) == 0; ++i) f.Step(1);
        EXPECT_EQ(Active(CurveProjectle::kTemplate), 0) << "the orb goes back after its strike";
        EXPECT_EQ(Active(CurveProjectle::kBurst), 1) << c.t;
        // Gives hits still due time to land before the total is read. For the boss at transcend 3
        // that total is 8 x 1.5 x 0.3 = 3.6 times the base, against 4 times for a monster at
        // transcend 0.
        f.Run(1.0);
        const double factor = static_cast<double>(SkillDamage::Base(2) * c.transcend * c.target);
        EXPECT_NEAR(StrikeFixture::Lost(m), c.hits * factor * StrikeFixture::PerRoll(), 1e-3 * factor) << c.t;
        EXPECT_EQ(StrikeFixture::Lost(other), 0) << c.t;
        EXPECT_EQ(CurveProjectle::HitCount(c.t), c.hits);
        EXPECT_FLOAT_EQ(CurveProjectle::DelayTextTime(c.t), c.t == 0 ? 0.08f : c.t == 3 ? 0.06f : 0.07f);
    }
}

TEST(Projectiles, AnExplosionTakesAQuarterOffABossAndFifteenPercentOffEverythingOnTheRankedMap) {
    for (bool ranked : {false, true}) {
        StrikeFixture f;
        if (ranked) GameController::Instance()->nowMap = EnumManager::Maps::RealWorldBoss;
        f.record().SkillDatas[13].transcendLevel = 2;
        Monster& boss = f.Foe(13, {1, 0});
        std::vector<Monster*> monsters;
        for (float x : {-1.0f, 0.5f, 2.0f}) monsters.push_back(&f.Foe(8, {x, 0}));
        Monster& far = f.Foe(8, {9, 0});
        engine::GameObject* burst = ObjectPoolManager::Instance()->Spawn(MissileProjectle::kBurst);
        burst->transform().SetPosition({0.5f, 0.5f, 0});
        burst->GetComponent<BallExplosion>()->StartAttack();
        const double base = static_cast<double>(SkillDamage::Base(13)) * 1.5;
        const double rolls = 8 * StrikeFixture::PerRoll();
        // No frame runs after StartAttack, so the eight rolls must land within that call. On the
        // ranked map 0.85 replaces the boss factor of 0.75 and is not multiplied with it.
        EXPECT_NEAR(StrikeFixture::Lost(boss), base * (ranked ? 0.85 : 0.75) * rolls, 1e-3 * base);
        for (Monster* m : monsters) EXPECT_NEAR(StrikeFixture::Lost(*m), base * (ranked ? 0.85 : 1.0) * rolls, 1e-3 * base);
        EXPECT_EQ(StrikeFixture::Lost(far), 0);
    }
}

TEST(Projectiles, AMissileBurstsOnContactAndOverADeadEnemyStrikesNothing) {
    for (bool dies : {false, true}) {
        StrikeFixture f;
        Monster& target = f.Foe(8, {6, 0});
        Monster& beside = f.Foe(8, {6.5f, 0});
        beside.gameObject().layer = 7;                        // not chosen by the launcher
        DimensionShooter::Instance()->Shot(1);
        beside.gameObject().layer = 8;
        // Leaving layer 8 stands for death here. The missile must still return to the pool, but
        // the neighbour half a unit away, hittable again by now, must stay unhurt too, so the
        // whole burst is skipped and not just the hit on the target.
        if (dies) target.gameObject().layer = 7;              // died while the missile flies
        f.Run(3.0);
        EXPECT_EQ(Active(MissileProjectle::kTemplate), 0) << dies;
        EXPECT_EQ(StrikeFixture::Lost(beside) > 0, !dies) << dies;
        EXPECT_EQ(StrikeFixture::Lost(target) > 0, !dies) << dies;
    }
}
