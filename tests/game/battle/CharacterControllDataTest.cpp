// The character's target choice, chase step, attack cycle and look.

#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "battle/TransformBasedMovementFix.h"
#include "skills/SkillController.h"

#include "engine/Transform.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/path/PathAgent.h"
#include "engine/path/PathMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace {

// A flat floor with a path graph, ground under it, the skill controller with its teleport
// points, and the character alone at the origin.
struct ChaseFixture {
    // The world is built by hand instead of through BattleWorldFixture, so no monsters spawn and a
    // test decides what the character chases.
    ChaseFixture() {
        tw.Add<GameController>("GameController");
        engine::GameObject& map = engine::GameObject::Create("Map");
        engine::PathGraph graph;
        graph.AddSegment({-30, 0}, {30, 0});
        map.AddComponent<engine::PathMap>().SetGraph(std::move(graph));
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.layer = 15;
        // The box is 1 unit high and centred at -0.5, so its top lies at y 0, level with the path
        // segment, and its 60 units of width cover the same -30 to 30.
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.AddComponent<engine::BoxCollider2D>(engine::Vector2{60, 1});
        skills = &tw.Add<SkillController>("SkillController");

        // The character stays inactive until its components and both teleport points are in place.
        // Activating it earlier would let it start against a half-wired skill controller.
        engine::GameObject& c = engine::GameObject::Create("Character", nullptr, false);
        c.layer = 9;
        agent = &c.AddComponent<engine::PathAgent>();
        c.AddComponent<TransformBasedMovementFix>();
        character = &c.AddComponent<CharacterControllData>();
        engine::GameObject& right = engine::GameObject::Create("Right", &c);
        // The teleport points are children of the character, so they move along with it and a near
        // teleport shifts it by 3 units from wherever it stands.
        right.transform().localPosition = {3, 1, 0};
        engine::GameObject& left = engine::GameObject::Create("Left", &c);
        left.transform().localPosition = {-3, 1, 0};
        skills->RightTeleportPosition = &right.transform();
        skills->LeftTeleportPosition = &left.transform();
        c.SetActive(true);
        tw.Step();
    }
    // Sets the target directly and skips the search. The target has no collider, and the returned
    // transform lets a test move it between frames.
    engine::Transform& Target(engine::Vector2 at) {
        engine::GameObject& t = engine::GameObject::Create("Target");
        t.transform().localPosition = {at.x, at.y, 0};
        character->TargetMonster = &t.transform();
        character->isTarget = true;
        return t.transform();
    }
    engine::Vector3 Position() const { return character->transform().position(); }

    TestWorld tw;
    // These pointers are borrowed from objects created in the world above; the fixture never
    // deletes them.
    SkillController* skills = nullptr;
    engine::PathAgent* agent = nullptr;
    CharacterControllData* character = nullptr;
};

}  // namespace

// ChooseTarget returns an index into the list it is given, so the query order matters. The first
// entry is the starting choice whatever its distance, and a later one replaces it only if it is
// nearer and also more than 1 unit away. For 6, 3, 4 the choice moves from 6 to 3, and 4 does not
// beat 3, which gives index 1.
TEST(CharacterTarget, ANearColliderIsChosenOnlyWhenItComesFirst) {
    struct Case {
        std::vector<float> distances;   // along x, in query order
        int chosen;
    };
    const std::vector<Case> cases = {
        {{0.8f, 3}, 0},        // the near one first stays chosen
        {{3, 0.8f}, 0},        // listed second it is never taken
        {{6, 3, 4}, 1},        // otherwise the nearest beyond 1 unit
        {{0.5f, 0.8f, 2}, 0},  // a first one within 1 unit is never beaten
        {{5}, 0},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        std::vector<engine::Collider2D*> found;
        for (float d : c.distances) {
            engine::GameObject& o = engine::GameObject::Create("m");
            o.transform().localPosition = {d, 0, 0};
            found.push_back(&o.AddComponent<engine::BoxCollider2D>(engine::Vector2{1, 1}));
        }
        EXPECT_EQ(CharacterControllData::ChooseTarget(found, {0, 0}), c.chosen) << "case " << c.distances.size();
    }
    // An empty query gives -1, so a caller has to test the result before using it as an index.
    EXPECT_EQ(CharacterControllData::ChooseTarget({}, {0, 0}), -1);
}

// A teleport uses up isReadyTeleport, so the loop arms it again before each step. Without that,
// only the first frame could show a jump.
TEST(CharacterChase, ATargetWithinHalfAUnitAsksForANearTeleportEveryFrame) {
    ChaseFixture f;
    engine::Transform& t = f.Target({0.3f, 0});
    for (int frame = 0; frame < 3; ++frame) {
        // Each frame the character lands 3 units off and the target is brought back to it.
        engine::Vector3 p = f.Position();
        // The target is placed at the character's current height, since the teleport points are 1
        // unit up and the character may have changed height. The gap is then just 0.3 along x.
        t.SetPosition({p.x + 0.3f, p.y, 0});
        f.skills->isReadyTeleport = true;
        f.tw.Step();
        EXPECT_FALSE(f.skills->isReadyTeleport) << "frame " << frame;
        // The absolute value accepts a landing at either teleport point, as the side is not what
        // this test is about.
        EXPECT_NEAR(std::fabs(f.Position().x - p.x), 3.0f, 1e-3f);
    }
}

// Reach has two limits, one on distance and one on height. A target at 4.9 is close enough and one
// at 6 is not, while a height difference of 0.5 is accepted and 0.6 is refused even at 2 units
// along x.
TEST(CharacterChase, ReachDecidesBetweenPathingAndAttacking) {
    struct Case {
        engine::Vector2 target;
        bool attacks;
    };
    const std::vector<Case> cases = {
        {{6, 0}, false},        // 6 >= travelStopRadius: a path is requested
        {{4.9f, 0}, true},      // in reach: stop and attack
        {{2, 0.6f}, false},     // near but 0.6 higher: out of reach
        {{-4.9f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        ChaseFixture f;
        f.Target(c.target);
        f.tw.Step();
        EXPECT_EQ(f.character->isAttack, c.attacks) << c.target.x << "," << c.target.y;
        // Attacking and following a path exclude each other here: a character in reach must have
        // dropped its path, and one out of reach must have requested one.
        EXPECT_EQ(f.agent->isFollowingPath(), !c.attacks) << c.target.x << "," << c.target.y;
    }
}

// With a horizontal gap of zero neither side is nearer, and the code settles on left. The height
// of 0.2 is within the limit, so the attack starts in the same frame as the turn.
TEST(CharacterChase, FacingRightWithTheTargetStraightAboveTurnsLeftToAttack) {
    ChaseFixture f;
    ASSERT_TRUE(f.character->isFaceRight);
    f.Target({0, 0.2f});
    f.tw.Step();
    EXPECT_TRUE(f.character->isAttack);
    EXPECT_FALSE(f.character->isFaceRight);
}

TEST(CharacterChase, TheAttackPhaseCyclesEveryPointNineSeconds) {
    ChaseFixture f;
    f.Target({2, 0});
    f.tw.Step();
    ASSERT_TRUE(f.character->isAttack);
    f.character->isTarget = false;          // let the phase run out alone
    // The phase began in the step above. After 0.85 s it is still inside its 0.9 s, and the
    // further 0.1 s brings it to 0.95 s, just past the end.
    f.tw.Run(0.85);
    EXPECT_TRUE(f.character->isAttack);
    f.tw.Run(0.1);
    EXPECT_FALSE(f.character->isAttack);
    f.character->isTarget = true;           // still in reach: the next phase starts at once
    f.tw.Step();
    EXPECT_TRUE(f.character->isAttack);
}

// Move walks to a point without any target. The event must be raised exactly once, even though the
// run goes on after the arrival, and the walking flag must be cleared by then.
TEST(CharacterChase, APlainWalkEndsWithMoveSuccess) {
    ChaseFixture f;
    int arrived = 0;
    struct Listener : engine::Component {
        int* n = nullptr;
        void Hear() { ++*n; }
    };
    auto& l = f.tw.Add<Listener>("listener");
    l.n = &arrived;
    EventManager::MoveSuccessEvent.Add(&l, &Listener::Hear);
    f.character->Move({4, 0});
    f.tw.Run(1.5);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(f.character->isNomalMove);
    EXPECT_NEAR(f.Position().x, 4.0f, 1e-3f);
    // The event is static and outlives this test, while the listener holds a pointer to the local
    // counter, so it has to be unsubscribed before the function returns.
    EventManager::MoveSuccessEvent.Remove(&l, &Listener::Hear);
}

TEST(CharacterLook, PartsAuraAndPetsFollowTheRecord) {
    BattleWorldFixture f;
    PlayerData& pd = f.record();
    pd.equipCostumeName = "3";
    pd.staffSkinIndex = 0;           // a skin index of 0 wears weapon "-1"
    pd.equipBookIndex = 30;          // past 24: 30 - 18
    // Aura index 16 is the first that uses object 4; index 15 would still light object 3.
    pd.equipAuraIndex = 16;
    pd.equipPets2 = {4, 7, 9, 11, 12, 13};
    f.Enter();
    auto* c = CharacterControllData::Instance();
    ASSERT_NE(c, nullptr);
    c->SetSkin();
    EXPECT_EQ(c->skinParts(), (std::vector<std::string>{"costume/3", "weapon/-1", "book/12"}));
    EXPECT_TRUE(c->AuraObjects[4]->activeSelf());
    EXPECT_FALSE(c->AuraObjects[3]->activeSelf());
    ASSERT_EQ(c->activePets.size(), 4u);   // six worn, four shown, in slots 0..3
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(c->activePets[k]->transform().parent(), c->petSlots[k]);
    EXPECT_EQ(c->activePets[0]->name(), "Pet_4");

    // A -1 marks an empty slot, and later pets do not move up to fill it. Pet 5 is therefore the
    // first entry in activePets but hangs on slot 1. The drop from four pets to one also shows
    // that SetSkin removes those worn before.
    pd.equipPets2 = {-1, 5, -1, -1};
    pd.equipCostumeName = "../secret";     // never reaches a resource path
    c->SetSkin();
    ASSERT_EQ(c->activePets.size(), 1u);
    EXPECT_EQ(c->activePets[0]->transform().parent(), c->petSlots[1]);
    // A costume name that is not accepted falls back to costume 0.
    EXPECT_EQ(c->skinParts()[0], "costume/0");
}

// For PartNumber the first argument wins unless it is negative, and gives its value minus one: 4
// becomes 3 and 0 becomes -1. Otherwise the second is used, where 23 and 24 lose 18 and become 5
// and 6, and -1 stays -1.
TEST(CharacterLook, PartNumbersAndAuraObjects) {
    EXPECT_EQ(CharacterControllData::PartNumber(0, 5), "-1");
    EXPECT_EQ(CharacterControllData::PartNumber(4, 5), "3");
    EXPECT_EQ(CharacterControllData::PartNumber(-1, -1), "-1");
    EXPECT_EQ(CharacterControllData::PartNumber(-1, 23), "5");
    EXPECT_EQ(CharacterControllData::PartNumber(-1, 24), "6");
    // The two arguments count differently. In the first, 0 means nothing is chosen and the step to
    // object 4 comes at 17; in the second, -1 means nothing and the step comes at 16.
    EXPECT_EQ(CharacterControllData::AuraObjectIndex(0, 16), 4);
    EXPECT_EQ(CharacterControllData::AuraObjectIndex(0, 15), 3);
    EXPECT_EQ(CharacterControllData::AuraObjectIndex(0, -1), -1);
    EXPECT_EQ(CharacterControllData::AuraObjectIndex(16, -1), 3);
    EXPECT_EQ(CharacterControllData::AuraObjectIndex(17, -1), 4);
}

TEST(CharacterSearch, WorldBossMapsNeverFindAnythingAndKeepPolling) {
    BattleWorldFixture f;
    // The map is set before the scene is entered, so the very first search already runs under the
    // world boss rule.
    f.game->nowMap = EnumManager::Maps::WorldBoss;
    f.Enter();
    auto* c = CharacterControllData::Instance();
    c->ReTarget();
    f.Run(1.0);
    EXPECT_FALSE(c->isTarget);
    // A search that finds nothing must stay alive and try again, so at least one routine is still
    // counted after a second.
    EXPECT_GE(c->searchRoutines(), 1);
    c->StopMotion();
    // One frame passes after StopMotion before the count is read, and by then no routine may be
    // left.
    f.Step();
    EXPECT_EQ(c->searchRoutines(), 0);
}

TEST(CharacterSearch, OnTheStageTheCharacterTargetsAMonsterAndReachesIt) {
    BattleWorldFixture f;
    f.Enter();
    SkillController::Instance()->gameObject().SetActive(false);   // no strikes: the target stays
    f.Run(1.0);
    auto* c = CharacterControllData::Instance();
    ASSERT_TRUE(c->isTarget);
    ASSERT_NE(c->TargetMonster, nullptr);
    f.Run(2.0);
    const float d = engine::Vector2::Distance(c->CharacterTransform->position().xy(), c->TargetMonster->position().xy());
    // One extra unit is allowed beyond the stop radius, because the target is a live monster that
    // can move between the character's steps.
    EXPECT_LT(d, c->travelStopRadius + 1);
}

TEST(CharacterSearch, AStageBossIsFoundFirstAndTheCharacterTeleportsBesideIt) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(1.0);
    auto* c = CharacterControllData::Instance();
    // The running chase is ended first, so that the ReTarget below starts a new search with the
    // boss already in the scene.
    c->StopMotion();
    c->CharacterTransform->SetPosition({3, 0, 0});
    auto* hp = CharacterHp::Instance();
    // Invincibility is switched on beforehand so that finding it off at the end shows that this
    // flow clears it.
    hp->invincibility = true;
    engine::GameObject& boss = engine::GameObject::Create("Boss");
    // Layer 13 is what sets the boss apart. The object has only a collider, yet it must be
    // preferred to the stage's monsters.
    boss.layer = 13;
    boss.transform().localPosition = {12, 0, 0};
    boss.AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 3});
    SkillController::Instance()->isReadyTeleport = true;
    c->ReTarget();
    f.Run(0.2);
    EXPECT_EQ(c->TargetMonster, &boss.transform());
    // The boss stands at x 12 and the character lands 5 units to its left, at 7, having started at
    // 3.
    EXPECT_NEAR(c->CharacterTransform->position().x, 7.0f, 1e-4f);   // from the right half
    EXPECT_FALSE(c->isFaceRight);
    EXPECT_FALSE(hp->invincibility);
}

TEST(CharacterLook, TheBossDeathSlowsTheCharacterForOneSecond) {
    BattleWorldFixture f;
    f.Enter();
    auto* c = CharacterControllData::Instance();
    EventManager::Instance().BossMonsterDie();
    // The slowdown applies inside the event call, before any frame runs; only the return to normal
    // speed takes time.
    EXPECT_FLOAT_EQ(c->CharacterAnimation->timeScale, 0.5f);
    f.Run(1.05);
    EXPECT_FLOAT_EQ(c->CharacterAnimation->timeScale, 1.0f);
}
