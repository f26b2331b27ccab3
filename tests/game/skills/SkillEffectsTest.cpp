/*
 * Lets skill effects strike real monsters and compares the hp lost, the number of objects shown,
 * the sounds and the camera shake with the expected values. A test sets the transcend level where
 * it matters, places foes, casts or spawns the effect and then steps the world, since strikes come
 * later than the cast. Expected losses are products of hits, the level's multiplier, SkillDamage
 * and the fixture's PerRoll, so they follow the skill tables. Effects adds the managers for sound,
 * toasts and camera to the battle fixture and must be complete before the first cast.
 */
#include "StrikeFixture.h"

#include "battle/CameraManager.h"
#include "battle/FollowCamera.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "core/SoundManager.h"
#include "skills/DevilTonado.h"
#include "skills/DragonBeam.h"
#include "skills/DragonBlast.h"
#include "skills/DragonRoar.h"
#include "skills/MateorObject.h"
#include "skills/RangeSkill2.h"
#include "skills/RangeSkill3.h"
#include "skills/SkillDamage.h"
#include "skills/SkillTargets.h"
#include "skills/ThunderBall.h"
#include "skills/WolfClaw.h"

#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The effects' fixture: real monsters, plus the sounds (silent clips), the toasts and the camera
// whose shake the effects set.
struct Effects : StrikeFixture {
    SoundManager& sound = tw.Add<SoundManager>("SoundManager");
    NotificationManager& toasts = tw.Add<NotificationManager>("NotificationManager");
    CameraManager* camera = nullptr;
    FollowCamera* view = nullptr;

    Effects() {
        // A clip of its own for each index lets Sounded tell by address which one was played.
        for (int i = 0; i < 20; ++i) {
            sound.SkillClips.push_back(engine::AudioClip::Silent("skill" + std::to_string(i), 1));
            sound.clips.push_back(engine::AudioClip::Silent("clip" + std::to_string(i), 1));
        }
        view = &tw.Add<FollowCamera>("VirtualCamera");
        // Created inactive, so that VirtualCamera is set before the component wakes.
        engine::GameObject& o = engine::GameObject::Create("CameraManager", nullptr, false);
        camera = &o.AddComponent<CameraManager>();
        camera->VirtualCamera = view;
        o.SetActive(true);
        Step();
    }
    void Cast(int skill) { (skills->*SkillController::CastOf(skill))(); }
    void Level(int skill, int t) { record().SkillDatas[static_cast<std::size_t>(skill)].transcendLevel = t; }
    // Compares each source's last clip by address; a source that has since played another clip no
    // longer counts.
    bool Sounded(int skillSound) const {
        for (const auto& s : sound.audioSources)
            if (s && s->lastClip() == sound.SkillClips[static_cast<std::size_t>(skillSound)].get()) return true;
        return false;
    }
    int Shown(const char* templateName) { return ObjectPoolManager::Instance()->GetActiveCount(templateName); }
    // Objects of that template shown since the last frame.
    int Spawned(const char* templateName) {
        // A timer at 0 belongs to an object shown in this frame. Ask once after each step: a
        // skipped frame loses its objects, a second call counts them twice.
        int n = 0;
        for (ObjectPoolTimer* t : Live<ObjectPoolTimer>())
            if (t->gameObject().name() == templateName && t->_elapsedTime == 0) ++n;
        return n;
    }
    // One hit of skill i's full factor.
    static double Roll(int skill) { return SkillDamage::Per(skill) * PerRoll(); }
    template <class T>
    T* Spawn(const char* templateName, engine::Vector3 at) {
        engine::GameObject* o = ObjectPoolManager::Instance()->Spawn(templateName);
        // Placed before it is activated, so that whatever runs on activation already sees the
        // right position.
        o->transform().SetPosition(at);
        o->SetActive(true);
        return o->GetComponent<T>();
    }
    float Shake() const { return view->noise.m_AmplitudeGain; }
};

}  // namespace

TEST(SkillEffects, BoltsAndLasersStrikeEachTargetWithTheirLevelsCounts) {
    struct Case {
        int skill, t, bosses, monsters;
        const char* shown;
        int struck, hits;
        float multiplier;
    };
    // The laser strikes 2 targets 8 times at level 0; at level 3 it takes 5 of the 7 foes with 12
    // hits at 1.5, so each loses 18 base rolls. Lightning goes from 4 targets to 8.
    for (const Case& c : std::vector<Case>{{3, 0, 0, 2, "ScrollLaserObject", 2, 8, 1},
                                           {3, 3, 1, 6, "ScrollLaserObject", 5, 12, 1.5f},
                                           {1, 0, 0, 6, "LightningSkillObject", 4, 4, 1},
                                           {1, 3, 1, 10, "LightningSkillObject", 8, 8, 1.5f}}) {
        Effects f;
        f.Level(c.skill, c.t);
        std::vector<Monster*> foes;
        for (int i = 0; i < c.bosses; ++i) foes.push_back(&f.Foe(13, {-4, 0}));
        for (int i = 0; i < c.monsters; ++i) foes.push_back(&f.Foe(8, {-6.0f + 1.5f * static_cast<float>(i), 0}));
        f.Cast(c.skill);
        // Counted once before the first step, as an object shown by the cast itself has a timer
        // above 0 after it.
        int shown = f.Spawned(c.shown);
        for (int frame = 0; frame < 2 * 60; ++frame) {
            f.Step();
            shown += f.Spawned(c.shown);
        }
        EXPECT_TRUE(f.Sounded(c.skill == 1 ? 6 : 8)) << c.skill;
        EXPECT_EQ(shown, c.struck) << c.skill << " " << c.t;
        int struck = 0;
        for (Monster* m : foes) {
            // Which monsters are picked is left open; the test counts the struck ones and checks
            // the loss of those.
            if (f.Lost(*m) == 0) continue;
            ++struck;
            EXPECT_NEAR(f.Lost(*m) / (c.hits * c.multiplier * SkillDamage::Base(c.skill) * Effects::PerRoll()), 1, 1e-5)
                << c.skill << " " << c.t;
        }
        EXPECT_EQ(struck, c.struck) << c.skill << " " << c.t;
        for (int i = 0; i < c.bosses; ++i) EXPECT_GT(f.Lost(*foes[static_cast<std::size_t>(i)]), 0);   // bosses first
    }
}

TEST(SkillEffects, WithNoTargetTheLaserSaysSoAndTheLightningStaysSilent) {
    Effects f;
    f.Foe(8, {30, 0});                                  // far outside both boxes
    f.Cast(1);
    f.Cast(3);
    f.Run(1);
    EXPECT_EQ(f.toasts.noti_string, "주변에 몬스터가 없습니다.");
    EXPECT_FALSE(f.Sounded(6));
    EXPECT_FALSE(f.Sounded(8));
    EXPECT_EQ(f.Shown("LightningSkillObject") + f.Shown("ScrollLaserObject"), 0);
}

TEST(SkillEffects, AShockBoltKeepsItsBossesFirstAndAHiddenBoltStrikesNothing) {
    struct Case {
        int limit, bosses;
        bool hidden;
        int bossesStruck, monstersStruck;
    };
    // Limit 3 with two bosses leaves one monster; limit 1 still strikes both bosses and no
    // monster; without bosses three of the four monsters are struck.
    for (const Case& c : std::vector<Case>{{3, 2, false, 2, 1}, {1, 2, false, 2, 0}, {3, 0, false, 0, 3}, {3, 2, true, 0, 0}}) {
        Effects f;
        std::vector<Monster*> bosses, monsters;
        for (int i = 0; i < c.bosses; ++i) bosses.push_back(&f.Foe(13, {0.5f * static_cast<float>(i), 0}));
        for (int i = 0; i < 4; ++i) monsters.push_back(&f.Foe(8, {-1.5f + static_cast<float>(i), 0}));
        auto* bolt = f.Spawn<RangeSkill2>("BigLightningSkill", {0, 0, 0});
        bolt->MaxMonsterCount = c.limit;
        bolt->StartAttack(true, std::nullopt);
        if (c.hidden) {
            // The bolt has started but not struck yet; hiding it here has to drop the strike that
            // is still due.
            f.Step();
            bolt->gameObject().SetActive(false);
        }
        f.Run(1);
        auto count = [](const std::vector<Monster*>& list) {
            return static_cast<int>(std::count_if(list.begin(), list.end(), [](Monster* m) { return StrikeFixture::Lost(*m) > 0; }));
        };
        EXPECT_EQ(count(bosses), c.bossesStruck) << c.limit << "/" << c.bosses << "/" << c.hidden;
        EXPECT_EQ(count(monsters), c.monstersStruck) << c.limit << "/" << c.bosses << "/" << c.hidden;
    }
}

// Each effect at its place struck once: hits x the level's multiplier of B(i).
TEST(SkillEffects, EachStrikeCarriesItsLevelsMultiplier) {
    struct Case {
        int skill, t;
        float multiplier;
        int hits;
    };
    // The product is what counts: the claw at level 3 costs 4 x 2 = 8 base rolls, at level 0
    // three, and skill 5 goes from 8 x 1.5 = 12 to 12 x 1.5 = 18 between levels 1 and 2.
    const std::vector<Case> cases{
        {0, 1, 1, 4}, {0, 3, 2, 4},                    // the claw: "WolfClaw2" from level 1
        {0, 0, 1, 3}, {5, 1, 1.5f, 8}, {5, 2, 1.5f, 12}, {7, 1, 2, 10}, {7, 3, 3, 10},
        {10, 2, 1, 2}, {10, 3, 2, 2}, {9, 1, 1.5f, 3},
    };
    for (const Case& c : cases) {
        Effects f;
        f.Level(c.skill, c.t);
        const engine::Vector2 at = c.skill == 0 ? engine::Vector2{5.8f, 0} : engine::Vector2{2.5f, 0};
        Monster& m = f.Foe(8, at);
        if (c.skill == 10) {
            // A cast would drop many meteors at points of their own; one placed on the foe gives a
            // single impact to measure.
            f.Spawn<MateorObject>("Mateor", {at.x, at.y, 0})->Mateor();
        } else {
            f.Cast(c.skill);
        }
        if (c.skill == 0) {
            EXPECT_EQ(f.Shown(c.t == 0 ? "WolfClaw" : "WolfClaw2"), 1) << c.t;
        }
        f.Run(2.2);
        // The tolerance grows with the loss; if nothing is lost it shrinks to 1e-6, so a miss
        // cannot pass.
        EXPECT_NEAR(f.Lost(m), c.hits * c.multiplier * SkillDamage::Base(c.skill) * Effects::PerRoll(),
                    1e-3 * f.Lost(m) + 1e-6)
            << "skill " << c.skill << " level " << c.t;
    }
}

TEST(SkillEffects, RoarsAndMeteorImpactsShakeTheCameraOnceEach) {
    struct Case {
        int skill;
        float gain, seconds;
    };
    for (const Case& c : std::vector<Case>{{7, 0.05f, 0.5f}, {10, 0.03f, 0.1f}}) {
        Effects f;
        Monster& m = f.Foe(8, {2, 0});
        if (c.skill == 10)
            f.Spawn<MateorObject>("Mateor", {2, 0, 0})->Mateor();
        else
            f.Cast(7);
        double struckAt = -1, calmAt = -1;
        int shakes = 0;
        float last = 0;
        for (int frame = 0; frame < 3 * 60; ++frame) {
            f.Step();
            // A shake counts when the gain leaves 0, so one that lasts for many frames is counted
            // once.
            if (f.Shake() > 0 && last == 0) {
                ++shakes;
                EXPECT_FLOAT_EQ(f.Shake(), c.gain);
                struckAt = frame;
                EXPECT_GT(f.Lost(m), 0) << "the shake comes with the strike";
            }
            // The last return to 0 is kept; with a single shake its distance to struckAt is the
            // duration, 0.5 s or about 30 frames for the roar.
            if (f.Shake() == 0 && last > 0) calmAt = frame;
            last = f.Shake();
        }
        EXPECT_EQ(shakes, 1) << c.skill;
        EXPECT_NEAR((calmAt - struckAt) / 60, c.seconds, 2.0 / 60) << c.skill;
    }
}

TEST(SkillEffects, TheRoarLightsBeamsOverGroundPausingAfterTheFirstAndEveryFifthPoint) {
    for (float width : {40.0f, 10.0f}) {
        Effects f;
        const float centre = width > 20 ? 0 : -5;               // all the points, or some on the left
        engine::GameObject& g = engine::GameObject::Create("Ground");
        g.layer = SkillTargets::kGroundLayer;
        g.transform().localPosition = {centre, -0.5f, 0};
        // The narrow ground reaches from x -10 to 0, so points on the right have nothing beneath
        // them.
        g.AddComponent<engine::BoxCollider2D>(engine::Vector2{width, 1});
        f.Foe(8, {2, 0});
        f.Cast(7);
        auto* roar = f.Live<DragonRoar>().front();
        ASSERT_EQ(roar->DragonBeams.size(), 12u);
        int grounded = 0;
        for (DragonBeam* b : roar->DragonBeams) {
            const float x = b->transform().position().x;
            if (std::abs(x - centre) < width / 2) ++grounded;
        }
        std::vector<int> shown{f.Shown("LaserBeam")};
        for (int frame = 0; frame < 10; ++frame) {
            f.Step();
            // Recorded on change only, so the list shows the steps of the count and not how many
            // frames each lasts.
            if (f.Shown("LaserBeam") != shown.back()) shown.push_back(f.Shown("LaserBeam"));
        }
        if (width > 20) {
            EXPECT_EQ(shown, (std::vector<int>{1, 6, 11, 12}));     // waits after the 1st, 6th and 11th
        } else {
            EXPECT_EQ(shown.back(), grounded);
            EXPECT_LT(grounded, 12);
        }
    }
}

TEST(SkillEffects, AJudgmentStrikesFiveTimesInFullAndARecastStartsItAgain) {
    for (bool recast : {false, true}) {
        Effects f;
        Monster& m = f.Foe(8, {1, 0});
        auto* judgment = f.Spawn<RangeSkill3>("DevilJudgment", {1, 0, 0});
        judgment->Cast();
        std::vector<double> at;
        double lost = 0;
        for (int frame = 1; frame <= 138; ++frame) {     // 2.3 s, inside the judgment's time
            if (recast && frame == 42) judgment->Cast();   // 0.7 s: after the first strike
            f.Step();
            // A drop must be one whole strike, so two strikes falling in one frame or a partial
            // one fail here.
            if (f.Lost(m) > lost) {
                EXPECT_NEAR(f.Lost(m) - lost, judgment->MaxHitCount * Effects::Roll(12), 1e-3) << frame;
                lost = f.Lost(m);
                at.push_back(frame / 60.0);
            }
        }
        // Strikes come 0.5 s after the cast and then 0.4 s apart. The recast at 0.7 s starts over:
        // 0.7 + 0.5 = 1.2, then 1.6 and 2.0; its fourth, at 2.4, lies past the 2.3 s watched.
        const std::vector<double> expected = recast ? std::vector<double>{0.5, 1.2, 1.6, 2.0}
                                                    : std::vector<double>{0.5, 0.9, 1.3, 1.7, 2.1};
        ASSERT_EQ(at.size(), expected.size()) << recast;
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 1.5 / 60) << recast << " " << i;
    }
}

TEST(SkillEffects, TheThunderBallStrikesOnEveryEntryWhileItFlies) {
    Effects f;
    Monster& near = f.Foe(8, {3, 0});                   // passed going out and coming back
    Monster& end = f.Foe(8, {7.5f, 0});                 // where the ball turns: one stay
    Monster& behind = f.Foe(8, {-3, 0});
    f.Cast(8);
    f.Run(1.5);
    const int hits = f.skills->ThunderBallAni->transform().Find("Ball")->gameObject().GetComponent<ThunderBall>()->MaxHitCount;
    // A pass out and a pass back are two entries. At the turning point the ball stays inside one
    // foe, which makes one entry and one strike.
    EXPECT_NEAR(f.Lost(near), 2 * hits * Effects::Roll(8), 1e-3);
    EXPECT_NEAR(f.Lost(end), hits * Effects::Roll(8), 1e-3);
    EXPECT_EQ(f.Lost(behind), 0);
    // Once the ball has landed a monster walking into it takes nothing.
    Monster& late = f.Foe(8, {0, 0});
    f.Run(0.5);
    EXPECT_EQ(f.Lost(late), 0);
    EXPECT_TRUE(f.Sounded(13));
}

// The strikes of a moving box land where the path has carried the attack point at each event:
// a monster stands at each of those points, and one just above the path is never struck.
TEST(SkillEffects, TornadoAndBlastStrikeWhereTheirPathsAreAtEachEvent) {
    struct Case {
        int skill, t;
        bool left;
        int sides;
    };
    // Skill 6 uses another path from level 1 and has two effects at level 3; the left-facing cases
    // check that the path is mirrored too.
    for (const Case& c : std::vector<Case>{{9, 0, false, 1}, {9, 0, true, 1}, {6, 0, false, 1}, {6, 1, true, 1}, {6, 3, false, 2}}) {
        Effects f;
        f.Level(c.skill, c.t);
        if (c.left) f.character->transform().localScale = {-1, 1, 1};
        // Where the path is at each event, from the effect's own data.
        const char* state = c.skill == 9 ? "TonadoAttack" : c.t == 0 ? "MoveAttackPosition" : "MoveAttackPosition2";
        f.Cast(c.skill);
        std::vector<Monster*> onPath;
        Monster* above = nullptr;
        std::size_t effects = 0;
        int hits = 0;
        auto place = [&](engine::Component& e, engine::Animator& path, int maxHits) {
            ++effects;
            hits = maxHits;
            const engine::AnimatorState* s = path.controller()->Find(state);
            ASSERT_TRUE(s);
            for (const auto& event : s->clip.events) {
                // The curve gives a point local to the effect; TransformPoint brings in place and
                // mirroring, so a left-facing effect yields points on the left.
                const engine::Vector3 p = e.transform().TransformPoint(s->paths[0].At(event.time));
                onPath.push_back(&f.Foe(8, {p.x, p.y - 1}));
            }
            const engine::Vector3 top = e.transform().TransformPoint(s->paths[0].At(s->clip.events[0].time));
            above = &f.Foe(8, {top.x, top.y + 5});
        };
        // Foes are placed after the cast, because the points depend on where the effects spawned,
        // and before the first step, so that no event has passed yet.
        for (DevilTonado* e : f.Live<DevilTonado>()) place(*e, *e->PositionAni, e->MaxHitCount);
        for (DragonBlast* e : f.Live<DragonBlast>()) place(*e, *e->PositionAni, e->MaxHitCount);
        ASSERT_EQ(effects, static_cast<std::size_t>(c.sides));
        f.Run(2);
        // Exactly one strike each: a foe at one event's point must stay clear of the boxes of the
        // others.
        for (Monster* m : onPath)
            EXPECT_NEAR(f.Lost(*m), hits * Effects::Roll(c.skill), 1e-3)
                << "skill " << c.skill << " at " << m->transform().position().x;
        EXPECT_EQ(f.Lost(*above), 0);
    }
}
