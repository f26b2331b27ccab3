/*
 * Casts skills straight on the controller and counts what appears: how many objects, of which
 * template, facing where, at which frame. Transcend levels, the map, the facing and the foes are
 * set first, then the cast runs, then the world is stepped far enough for delayed spawns to come
 * out while earlier ones are still live. A new fixture for each case keeps objects of one case out
 * of the next count. The last test leaves casting aside and checks the damage factor that level
 * and pet give a skill.
 */
#include "StrikeFixture.h"

#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "skills/BallShooter.h"
#include "skills/Blackhole.h"
#include "skills/CurveProjectle.h"
#include "skills/DevilTonado.h"
#include "skills/DimensionShooter.h"
#include "skills/DragonBlast.h"
#include "skills/MateorObject.h"
#include "skills/MissileProjectle.h"
#include "skills/RangeSkill2.h"
#include "skills/RangeSkill3.h"
#include "skills/SkillDamage.h"
#include "skills/WolfClaw.h"

#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <set>

namespace {

// CastOf gives a pointer to the controller's member function, called here directly, so neither the
// queue nor the gap between casts delays it.
void CastSkill(StrikeFixture& f, int skill) { (f.skills->*SkillController::CastOf(skill))(); }

void FaceLeft(StrikeFixture& f) { f.character->transform().localScale = {-1, 1, 1}; }

// Ground under the meteor points.
void Ground() {
    engine::GameObject& g = engine::GameObject::Create("Ground");
    g.layer = 15;
    // One unit high and centred half a unit down, the box has its top at y 0 and reaches from x
    // -20 to 20.
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<engine::BoxCollider2D>(engine::Vector2{40, 1});
}

template <class T>
std::multiset<float> Facings(StrikeFixture& f) {
    std::multiset<float> out;
    for (T* e : f.Live<T>()) out.insert(e->transform().localScale.x);
    return out;
}

}  // namespace

TEST(SkillCasts, BlastAndTornadoFireBothWaysFromTheirTranscendLevel) {
    struct Case {
        int skill, t;
        std::multiset<float> facings;
    };
    // Skill 6 gains the second side at level 3, skill 9 at level 2; below that the one effect
    // follows the character, who faces left, hence -1.
    const std::vector<Case> cases{
        {6, 0, {-1}}, {6, 2, {-1}}, {6, 3, {-1, 1}}, {6, 9, {-1, 1}},
        {9, 1, {-1}}, {9, 2, {-1, 1}}, {9, 3, {-1, 1}}, {9, -1, {-1}},
    };
    for (const Case& c : cases) {
        StrikeFixture f;
        FaceLeft(f);
        f.record().SkillDatas[static_cast<std::size_t>(c.skill)].transcendLevel = c.t;
        CastSkill(f, c.skill);
        const auto facings = c.skill == 6 ? Facings<DragonBlast>(f) : Facings<DevilTonado>(f);
        EXPECT_EQ(facings, c.facings) << "skill " << c.skill << " level " << c.t;
    }
}

TEST(SkillCasts, VolleysAndTemplatesFollowTheTranscendLevelReadAsZeroToThree) {
    struct Case {
        int t;
        int orbs, missiles;
        const char* claw;
    };
    // Levels outside 0 to 3 count as the nearest end: -1 gives the 6 orbs and 8 missiles of level
    // 0, and 5 the 12 and 15 of level 3.
    for (const Case& c : std::vector<Case>{{-1, 6, 8, "WolfClaw"}, {0, 6, 8, "WolfClaw"}, {1, 9, 11, "WolfClaw2"},
                                           {2, 9, 11, "WolfClaw2"}, {3, 12, 15, "WolfClaw2"}, {5, 12, 15, "WolfClaw2"}}) {
        StrikeFixture f;
        StrikeFixture::NoContacts();
        // Sixteen foes, from x -8 to 7, so that the largest volley of 15 cannot run short of
        // targets.
        for (int i = 0; i < 16; ++i) f.Foe(8, {-8.0f + static_cast<float>(i), 0});
        for (int s : {0, 2, 13}) f.record().SkillDatas[static_cast<std::size_t>(s)].transcendLevel = c.t;
        CastSkill(f, 2);
        CastSkill(f, 13);
        CastSkill(f, 0);
        f.Run(0.55);
        EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount(CurveProjectle::kTemplate), c.orbs) << c.t;
        EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount(MissileProjectle::kTemplate), c.missiles) << c.t;
        EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount(c.claw), 1) << c.t;
    }
}

TEST(SkillCasts, TheBlackHoleOpensOnTheFacingsSideTurnedAboutX) {
    for (bool left : {false, true}) {
        StrikeFixture f;
        if (left) FaceLeft(f);
        CastSkill(f, 11);
        const auto holes = f.Live<Blackhole>();
        ASSERT_EQ(holes.size(), 1u);
        const engine::Transform* side = left ? f.skills->LeftBlackholeTransform : f.skills->RightBlackholeTransform;
        EXPECT_NEAR(holes[0]->transform().position().x, side->position().x, 1e-4);
        EXPECT_EQ(holes[0]->transform().localEulerAngles.x, -90);
    }
}

TEST(SkillCasts, JudgmentsGoRoundTheBossesElseOncePerKeptMonster) {
    struct Case {
        EnumManager::Maps map;
        int bosses, monsters, t;
        std::size_t judgments, distinct;
        bool allOnBoss;
    };
    // In NomalStage one boss draws all three judgments; without a boss two monsters get one each.
    // In GuildDungeon the boss counts as one target among four, so four places are hit.
    const std::vector<Case> cases{
        {EnumManager::Maps::NomalStage, 1, 3, 0, 3, 1, true},
        {EnumManager::Maps::NomalStage, 0, 2, 3, 2, 2, false},
        {EnumManager::Maps::GuildDungeon, 1, 3, 3, 4, 4, false},
        {EnumManager::Maps::NomalStage, 0, 0, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        StrikeFixture f;
        GameController::Instance()->nowMap = c.map;
        std::vector<float> bossX;
        for (int i = 0; i < c.bosses; ++i) bossX.push_back(f.Foe(13, {5, 0}).transform().position().x);
        for (int i = 0; i < c.monsters; ++i) f.Foe(8, {-6.0f + 2 * static_cast<float>(i), 0});
        f.record().SkillDatas[12].transcendLevel = c.t;
        CastSkill(f, 12);
        f.Run(1.2);
        const auto judgments = f.Live<RangeSkill3>();
        EXPECT_EQ(judgments.size(), c.judgments) << static_cast<int>(c.map) << " " << c.monsters;
        // The foes stand at different x, so the number of different x among the judgments is the
        // number of targets used.
        std::set<float> places;
        for (RangeSkill3* j : judgments) {
            places.insert(j->transform().position().x);
            if (c.allOnBoss) {
                EXPECT_EQ(j->transform().position().x, bossX[0]);
            }
        }
        EXPECT_EQ(places.size(), c.distinct);
    }
}

TEST(SkillCasts, MeteorsFallATenthApartOnGroundPointsAndWithoutGroundNoneFalls) {
    for (bool ground : {true, false}) {
        StrikeFixture f;
        if (ground) Ground();
        f.record().SkillDatas[10].transcendLevel = 2;
        f.tw.Step(2);                                          // the points test their ground
        CastSkill(f, 10);
        std::vector<int> frames;
        // A timer still at 0 marks a meteor spawned in this frame, so asking once a frame counts
        // each one once.
        auto spawnedNow = [&](int frame) {
            for (MateorObject* m : f.Live<MateorObject>())
                if (m->gameObject().GetComponent<ObjectPoolTimer>()->_elapsedTime == 0) frames.push_back(frame);
        };
        spawnedNow(0);
        // 45 meteors 6 frames apart end at frame 44 x 6 = 264; running on to 360 would show a
        // 46th.
        for (int i = 1; i <= 6 * 60; ++i) {
            f.tw.Step(1);
            spawnedNow(i);
        }
        if (!ground) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 45u);
        EXPECT_EQ(frames.front(), 0);                          // the first at once
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 6) << i;
        for (MateorObject* m : f.Live<MateorObject>()) EXPECT_NEAR(m->transform().position().y, -0.05f, 1e-4);
    }
}

TEST(SkillCasts, ACancelStopsTheMeteorRoutine) {
    StrikeFixture f;
    Ground();
    f.tw.Step(2);
    CastSkill(f, 10);
    f.Run(0.5);
    f.skills->CancelSkill();
    f.Step(1);
    // At a tenth of a second apart a running routine would drop about ten more in this time.
    f.Run(1.0);
    EXPECT_TRUE(f.Live<MateorObject>().empty());
}

TEST(SkillCasts, ShockWaveSendsOneBoltPerPickedTargetATenthApart) {
    StrikeFixture f;
    for (float x : {-3.0f, 2.0f, 6.0f}) f.Foe(8, {x, 0});
    CastSkill(f, 4);
    EXPECT_EQ(f.Live<RangeSkill2>().size(), 1u);
    f.Run(0.25);
    EXPECT_EQ(f.Live<RangeSkill2>().size(), 3u);
}

TEST(SkillCasts, TheRoarDarkensTheBackgroundAndLightsItAgainUnlessTheScreenIsWideAlready) {
    for (float current : {1.0f, 1.5f}) {
        StrikeFixture f;
        DataController::set_BaseScreenSize(1.0f);
        DataController::set_CurrentScreenSize(current);
        f.Foe(8, {3, 0});
        CastSkill(f, 7);
        f.Run(0.6);
        const float dark = f.skills->SkillBackground->color.a;
        f.Run(2.0);
        if (current < 1.4f) {
            EXPECT_FLOAT_EQ(dark, 100.0f / 255);
        } else {
            EXPECT_EQ(dark, 0);
        }
        EXPECT_EQ(f.skills->SkillBackground->color.a, 0);
    }
}

TEST(SkillDamage, PetsMultiplyByTheirLevelAndALevelZeroPetChangesNothing) {
    SkillFixture f;
    // Pet levels set in one round stay for the next, so the check without a pet also fails if two
    // skills share one.
    for (int i = 0; i < SkillDamage::kSkills; ++i) {
        const auto& row = GameData::skillInfo()[static_cast<std::size_t>(i)];
        f.record().SkillDatas[static_cast<std::size_t>(i)].level = 4;
        const float plain = row.useValue + row.addValue * 4;
        EXPECT_FLOAT_EQ(SkillDamage::Base(i), plain) << i;
        const auto p = static_cast<std::size_t>(SkillDamage::PetIndex(i));
        f.record().PetDatas[p].level = 2;
        const float v = GameData::petInfo()[p].ownAddValue2;
        // At pet level 2 the value enters twice as a factor: 1.1 would give 1.21 times the plain
        // factor.
        EXPECT_FLOAT_EQ(SkillDamage::Base(i), plain * v * v) << i;
    }
    EXPECT_EQ(SkillDamage::PetIndex(6), 18);
    EXPECT_EQ(SkillDamage::PetIndex(7), 20);
}
