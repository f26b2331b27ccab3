/*
 * Checks the timing, damage, targeting and cancelling of the black hole skill on a simulated
 * field. Watch spawns and casts one from the pool, advances the game frame by frame and turns
 * jumps in a monster's lost health into a list of strike times, which the tests compare with the
 * expected beat.
 */
#include "StrikeFixture.h"

#include "core/ObjectPoolManager.h"
#include "skills/Blackhole.h"
#include "skills/SkillDamage.h"

namespace {

// Casts a black hole at the origin and notes the game time of every strike on `m`.
struct Timeline {
    std::vector<double> strikes;
    // Stays at -1 until the end particle is first seen active, so a cast that never closes fails
    // the time comparison.
    double closing = -1;
};

// Hits landing in the same frame count as one strike, since a strike is noted when the loss grew
// during that frame. Times are frame numbers over 60.
Timeline Watch(StrikeFixture& f, Monster& m, double seconds, Blackhole** out = nullptr) {
    engine::GameObject* o = ObjectPoolManager::Instance()->Spawn("BlackHole");
    o->transform().SetPosition({0, 0, 0});
    auto* hole = o->GetComponent<Blackhole>();
    if (out) *out = hole;
    hole->Cast();
    Timeline line;
    double lost = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i <= frames; ++i) {
        f.tw.Step(1);
        const double now = StrikeFixture::Lost(m);
        if (now > lost) line.strikes.push_back(i / 60.0);
        lost = now;
        if (line.closing < 0 && hole->endParticle && hole->endParticle->activeSelf()) line.closing = i / 60.0;
    }
    return line;
}

}  // namespace

TEST(Blackhole, StrikesTenToTwentyTimesOnAFifthOfASecondBeatAndClosesAfterTheLast) {
    struct Case {
        int t;
        std::size_t strikes;
        double last, closing;
        float transcend;
    };
    // The first strike comes at 0.8 and the rest 0.2 apart, so ten strikes end at 0.8 + 9 x 0.2 =
    // 2.6 and the hole closes one beat later, at 2.8. Transcend levels outside 0 to 3 act like the
    // nearest end: 7 as 3, -2 as 0.
    for (const Case& c : std::vector<Case>{{0, 10, 2.6, 2.8, 1}, {1, 15, 3.6, 3.8, 1}, {2, 15, 3.6, 3.8, 1.5f},
                                           {3, 20, 4.6, 4.8, 1.5f}, {7, 20, 4.6, 4.8, 1.5f}, {-2, 10, 2.6, 2.8, 1}}) {
        StrikeFixture f;
        f.record().SkillDatas[11].transcendLevel = c.t;
        Monster& m = f.Foe(8, {1, 0});
        Blackhole* hole = nullptr;
        const Timeline line = Watch(f, m, 5.0, &hole);
        ASSERT_EQ(line.strikes.size(), c.strikes) << c.t;
        EXPECT_NEAR(line.strikes.front(), 0.8, 0.02) << c.t;
        EXPECT_NEAR(line.strikes.back(), c.last, 0.03) << c.t;
        EXPECT_NEAR(line.closing, c.closing, 0.03) << c.t;
        const double factor = static_cast<double>(SkillDamage::Base(11) * c.transcend);
        EXPECT_NEAR(StrikeFixture::Lost(m), static_cast<double>(c.strikes) * hole->MaxHitCount * factor * StrikeFixture::PerRoll(),
                    1e-3 * factor) << c.t;
    }
}

TEST(Blackhole, EachStrikeGathersAnewWithTheBossFirst) {
    StrikeFixture f;
    Monster& a = f.Foe(8, {-1, 0});
    Monster& boss = f.Foe(13, {1, 0});
    Monster& b = f.Foe(8, {2, 0});
    Blackhole* hole = nullptr;
    // Stops between the first strike at 0.8 and the second at 1.0, so the list is the first
    // strike's; the later 0.2 seconds bring in the second.
    Watch(f, a, 0.85, &hole);
    ASSERT_EQ(hole->monsters.size(), 3u);
    EXPECT_EQ(&hole->monsters[0]->gameObject(), &boss.gameObject());
    b.gameObject().transform().SetPosition({30, 0, 0});      // leaves the circle
    f.Run(0.2);
    EXPECT_EQ(hole->monsters.size(), 2u);
}

TEST(Blackhole, ACharacterStopEndsBothRoutines) {
    StrikeFixture f;
    Monster& m = f.Foe(8, {1, 0});
    Blackhole* hole = nullptr;
    Watch(f, m, 1.0, &hole);
    const double before = StrikeFixture::Lost(m);
    EXPECT_GT(before, 0);
    f.skills->CancelSkill();
    // Uncancelled, strikes would go on until at least 2.6, so an unchanged loss proves the
    // striking stopped, and the inactive end particle that the closing did too.
    f.Run(3.0);
    EXPECT_EQ(StrikeFixture::Lost(m), before);
    EXPECT_FALSE(hole->gameObject().activeSelf());
    EXPECT_FALSE(hole->endParticle->activeSelf());
}
