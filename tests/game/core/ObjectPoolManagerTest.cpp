/*
 * Covers how pooled objects go out and come back. Spawn hands them out by name; they return
 * through their own timer, an EventManager event, Despawn or the bulk DespawnAll. The fixture
 * prepares two kinds, timed effects and interface rows, each with a template and a pool under one
 * name. Objects that react to an event listen only while they are out, which is why some tests
 * also check that the event's listener list is empty.
 */
#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "core/UI_PoolItem.h"

#include "engine/GameObject.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;

namespace {

struct Fixture {
    TestWorld w;
    ObjectPoolManager& pools = w.Add<ObjectPoolManager>("ObjectPoolManager");

    // A template whose timer has the given lifetime and skill flag.
    void Effect(const std::string& name, float lifeTime, bool isSkill) {
        // The lambda captures by value because it is stored and run whenever the pool needs a new
        // object, after the arguments of this call are gone.
        w.world().RegisterTemplate(name, [=](GameObject* parent) -> GameObject& {
            auto& o = GameObject::Create(name, parent);
            auto& t = o.AddComponent<ObjectPoolTimer>();
            t.lifeTime = lifeTime;
            t.isSkill = isSkill;
            return o;
        });
        pools.AddPool({.name = name});
    }
    void Row(const std::string& name) {
        w.world().RegisterTemplate(name, [=](GameObject* parent) -> GameObject& {
            auto& o = GameObject::Create(name, parent);
            o.AddComponent<UI_PoolItem>();
            return o;
        });
        // The isUI mark is what lets DespawnAll(false) pass over these rows.
        pools.AddPool({.name = name, .isUI = true});
    }
};

}  // namespace

TEST(ObjectPoolTimer, ReturnsOnTheFirstFrameWithMoreThanItsLifetimeAndLivesAFullLifetimeAgain) {
    Fixture f;
    f.Effect("HitEffect1", 1.0f, false);
    f.w.Step();
    // The second round spawns again after a return, so a timer that kept its old elapsed time
    // would end too early there.
    for (int round = 0; round < 2; ++round) {
        GameObject* o = f.pools.Spawn("HitEffect1");
        ASSERT_NE(o, nullptr);
        // Sixty steps make one second, which only equals the lifetime; the return needs strictly
        // more, so it comes on step 61.
        f.w.Step(60);                        // exactly 1.0 s: not more
        EXPECT_TRUE(o->activeSelf()) << round;
        f.w.Step();
        EXPECT_FALSE(o->activeSelf()) << round;
        EXPECT_EQ(o->GetComponent<ObjectPoolTimer>()->_elapsedTime, 0);
    }
}

TEST(ObjectPoolTimer, LifetimeStandsStillWhileTheGameIsPaused) {
    Fixture f;
    f.Effect("HitEffect1", 0.5f, false);
    GameObject* o = f.pools.Spawn("HitEffect1");
    engine::Time::SetTimeScale(0);
    // Two seconds of frames are four times the lifetime, yet at time scale 0 none of it counts.
    // Once the scale is back at 1, 0.6 s is enough.
    f.w.Run(2);
    EXPECT_TRUE(o->activeSelf());
    engine::Time::SetTimeScale(1);
    f.w.Run(0.6);
    EXPECT_FALSE(o->activeSelf());
}

TEST(ObjectPoolTimer, PushSkillObjectReturnsOnlySkillEffects) {
    Fixture f;
    // Lifetimes of ten seconds keep the timers out of the way, so any return here comes from the
    // event or from Despawn.
    f.Effect("WolfClaw", 10, true);
    f.Effect("DamageText", 10, false);
    GameObject* skill = f.pools.Spawn("WolfClaw");
    GameObject* text = f.pools.Spawn("DamageText");
    GameObject* returned = f.pools.Spawn("WolfClaw");
    f.pools.Despawn(returned);
    f.w.Step();
    EventManager::Instance().PushSkillObject();
    EXPECT_FALSE(skill->activeSelf());
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(EventManager::PushSkillObjectEvent.size(), 0u);   // returned effects stop listening

    // An effect that is spawned again has to start listening again, or the second push would miss
    // it.
    GameObject* again = f.pools.Spawn("WolfClaw");
    EventManager::Instance().PushSkillObject();
    EXPECT_FALSE(again->activeSelf());
}

TEST(ObjectPoolManager, DespawnAllFalseLeavesInterfacePoolsAndTrueReturnsThem) {
    Fixture f;
    f.Effect("m1", 100, false);
    f.Row("RewardItem");
    auto& panel = GameObject::Create("RewardPanel");
    GameObject* monster = f.pools.Spawn("m1");
    GameObject* cell = f.pools.Spawn("RewardItem", &panel);
    f.pools.DespawnAll(false);
    EXPECT_FALSE(monster->activeSelf());
    EXPECT_TRUE(cell->activeSelf());
    // The cell stays under the panel it was spawned into, so a bulk return of the other pools does
    // not disturb an open panel.
    EXPECT_EQ(cell->parent(), &panel);
    f.pools.DespawnAll(true);
    EXPECT_FALSE(cell->activeSelf());
}

TEST(ObjectPoolManager, CloseUIReturnsEveryActiveInterfaceItem) {
    Fixture f;
    f.Row("ShopListItem");
    auto& list = GameObject::Create("List");
    GameObject* a = f.pools.Spawn("ShopListItem", &list);
    GameObject* b = f.pools.Spawn("ShopListItem", &list);
    // Each row stops listening as it returns, so the list shrinks while the event is being raised.
    // Two rows are the least that would reveal a skipped listener.
    EventManager::Instance().CloseUI();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(EventManager::CloseUIEvent.size(), 0u);
}

TEST(ObjectPoolManager, UnknownNamesAndAMissingPoolComponentGiveNothing) {
    Fixture f;
    EXPECT_EQ(f.pools.Spawn("DropItem"), nullptr);
    EXPECT_FALSE(f.pools.Despawn(nullptr));
    auto& stranger = GameObject::Create("stranger");
    // An object that came from no pool is refused with false.
    EXPECT_FALSE(f.pools.Despawn(&stranger));

    // The destruction is followed by a step before the checks. From then on the manager has no
    // pool component, and its calls must answer with null, false or 0.
    GameObject::Destroy(f.pools.pool());
    f.w.Step();
    EXPECT_EQ(f.pools.Spawn("DropItem"), nullptr);
    EXPECT_FALSE(f.pools.Despawn(&stranger));
    EXPECT_EQ(f.pools.GetActiveCount("DropItem"), 0);
    // Nothing is asserted here: the call passes by returning without a pool to work on.
    f.pools.DespawnAll(true);
}

TEST(ObjectPoolManager, InitializeSpawnMakesAPoolAtRunTime) {
    Fixture f;
    f.w.world().RegisterTemplate("Teleport", [](GameObject* p) -> GameObject& { return GameObject::Create("Teleport", p); });
    // The 2 is the maximum and the 1 the number made at once: one object is available, a second is
    // created on demand, and the third request gets null.
    EXPECT_TRUE(f.pools.InitializeSpawn("Teleport", 2, 1));
    EXPECT_EQ(f.pools.GetAvailableCount("Teleport"), 1);
    EXPECT_NE(f.pools.Spawn("Teleport"), nullptr);
    EXPECT_NE(f.pools.Spawn("Teleport"), nullptr);
    EXPECT_EQ(f.pools.Spawn("Teleport"), nullptr);      // the maximum fails
    // The name already has a pool, so a second set-up is refused, even with a larger maximum.
    EXPECT_FALSE(f.pools.InitializeSpawn("Teleport", 5, 1));
}
