/*
 * Checks how ObjectPool hands out, takes back and limits instances of registered templates. A
 * Fixture supplies the world, a pool component and the template m1, whose instances carry a Probe
 * counting their callbacks. Tests add a pool, Spawn and Despawn through it, and compare pointers,
 * active flags and counts. Where an object is destroyed, a frame is stepped before the pool is
 * asked again.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/GameObject.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts its set-up calls, as a pooled monster or row would do its own.
struct Probe : Component {
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Members are set up in order of declaration: the world must stand before the pool's object is
// created in it. The constructor then registers the template, without which AddPool would refuse
// the name.
struct Fixture {
    TestWorld w;
    ObjectPool& pool = GameObject::Create("Pools").AddComponent<ObjectPool>();
    Fixture() {
        w.world().RegisterTemplate("m1", [](GameObject* parent) -> GameObject& {
            auto& o = GameObject::Create("m1", parent);
            o.AddComponent<Probe>();
            return o;
        });
    }
};

}  // namespace

TEST(ObjectPool, AnInstanceIsActiveExactlyWhileOutAndWakesOnFirstUse) {
    Fixture f;
    ASSERT_TRUE(f.pool.AddPool({.name = "m1", .startSize = 2}));
    EXPECT_EQ(f.pool.GetAvailableCount("m1"), 2);

    auto& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {5, 5, 0};
    GameObject* o = f.pool.Spawn("m1", &parent);
    ASSERT_NE(o, nullptr);
    auto* probe = o->GetComponent<Probe>();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->parent(), &parent);
    // Spawned without a position, it sits at the parent's origin: its local position is zero
    // although the parent is at (5, 5, 0).
    EXPECT_EQ(o->transform().localPosition, Vector3{});
    // One Awake and one OnEnable in all, so making the instance in advance did not already count
    // as a use.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(f.pool.GetActiveCount("m1"), 1);
    EXPECT_EQ(f.pool.GetAvailableCount("m1"), 1);

    EXPECT_TRUE(f.pool.Despawn(o));
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), &f.pool.gameObject());
    EXPECT_EQ(probe->disables, 1);
    EXPECT_TRUE(f.pool.Despawn(o));        // already in: stays in
    EXPECT_EQ(probe->disables, 1);
    EXPECT_EQ(f.pool.GetActiveCount("m1"), 0);

    GameObject* again = f.pool.Spawn("m1", nullptr, {1, 2, 0}, {});
    EXPECT_EQ(again->transform().position(), (Vector3{1, 2, 0}));
}

TEST(ObjectPool, EmptyAndMaximumBehaviours) {
    struct Case {
        PoolSettings settings;
        int spawns;
        // Counts calls that returned an object, not distinct objects: with ReuseOldest 5 spawns
        // succeed though the limit is 2.
        int given;
    };
    const Case cases[] = {
        {{.name = "m1", .startSize = 1}, 5, 5},                                                  // grow, no limit
        {{.name = "m1", .startSize = 1, .maxSize = 3}, 5, 3},                                   // grow, then fail at the max
        {{.name = "m1", .startSize = 2, .emptyBehavior = PoolEmptyBehavior::Fail}, 5, 2},       // never grows
        {{.name = "m1", .maxSize = 2, .maxBehavior = PoolMaxBehavior::ReuseOldest}, 5, 5},      // takes back the oldest
    };
    for (const auto& c : cases) {
        Fixture f;
        ASSERT_TRUE(f.pool.AddPool(c.settings));
        int given = 0;
        for (int i = 0; i < c.spawns; ++i) given += f.pool.Spawn("m1") != nullptr;
        EXPECT_EQ(given, c.given) << c.settings.maxSize;
        // Out plus waiting may not exceed what was given or made at the start: max(3, 1) = 3 in
        // the second case.
        EXPECT_LE(f.pool.GetActiveCount("m1") + f.pool.GetAvailableCount("m1"), std::max(c.given, c.settings.startSize));
    }
}

TEST(ObjectPool, AtItsLimitAPoolCountsOnlyTheInstancesThatStillExist) {
    for (PoolMaxBehavior behavior : {PoolMaxBehavior::Fail, PoolMaxBehavior::ReuseOldest}) {
        Fixture f;
        ASSERT_TRUE(f.pool.AddPool({.name = "m1", .maxSize = 2, .maxBehavior = behavior}));
        auto& panel = GameObject::Create("Panel");
        f.pool.Spawn("m1", &panel);
        GameObject* kept = f.pool.Spawn("m1");
        GameObject::Destroy(&panel);   // takes the first instance with it
        f.w.Step();
        // Two were handed out and one is gone, so under a limit of 2 there is room for one more: a
        // new object, not null and not the one still out.
        GameObject* fresh = f.pool.Spawn("m1");
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, kept);
        EXPECT_TRUE(kept->activeSelf());
        // Now two exist: the limit holds again.
        GameObject* more = f.pool.Spawn("m1");
        // Kept has been out longer than fresh, so ReuseOldest takes it.
        EXPECT_EQ(more, behavior == PoolMaxBehavior::Fail ? nullptr : kept);
    }
}

TEST(ObjectPool, UnknownNamesAndStrangersGiveNothing) {
    Fixture f;
    EXPECT_FALSE(f.pool.AddPool({.name = "nope"}));
    EXPECT_EQ(f.pool.Spawn("nope"), nullptr);
    EXPECT_EQ(f.pool.Spawn("m1"), nullptr);             // template exists, pool does not
    auto& stranger = GameObject::Create("stranger");
    EXPECT_FALSE(f.pool.Despawn(&stranger));
    EXPECT_FALSE(f.pool.Despawn(nullptr));
    EXPECT_TRUE(stranger.activeSelf());
}

TEST(ObjectPool, DespawnAllHonoursTheInterfaceFlagAndDestroyedInstancesDropOut) {
    Fixture f;
    f.w.world().RegisterTemplate("Row", [](GameObject* parent) -> GameObject& { return GameObject::Create("Row", parent); });
    f.pool.AddPool({.name = "m1"});
    f.pool.AddPool({.name = "Row", .isUI = true});
    auto& panel = GameObject::Create("Panel");
    GameObject* m = f.pool.Spawn("m1");
    GameObject* row = f.pool.Spawn("Row", &panel);
    // False spares pools marked isUI; true, further down, takes those in as well.
    f.pool.DespawnAll(false);
    EXPECT_FALSE(m->activeSelf());
    EXPECT_TRUE(row->activeSelf());
    f.pool.DespawnAll(true);
    EXPECT_FALSE(row->activeSelf());

    GameObject* lost = f.pool.Spawn("m1", &panel);
    GameObject::Destroy(&panel);
    f.w.Step();
    // Nobody despawned the lost instance; its destruction alone brings the count to 0.
    EXPECT_EQ(f.pool.GetActiveCount("m1"), 0);
    EXPECT_NE(f.pool.Spawn("m1"), nullptr);
    (void)lost;

    f.pool.Despawn(f.pool.Spawn("m1"), 0.5f);
    f.w.Run(0.4);
    // The instance spawned just before the delayed one is still out too. The delayed return is due
    // at 0.5 s, so at 0.4 both count and at 0.6 one is left.
    EXPECT_EQ(f.pool.GetActiveCount("m1"), 2);
    f.w.Run(0.2);
    EXPECT_EQ(f.pool.GetActiveCount("m1"), 1);

    GameObject* row2 = f.pool.Spawn("Row");
    f.pool.RemovePool("m1", false);
    EXPECT_FALSE(f.pool.HasPool("m1"));
    EXPECT_TRUE(f.pool.Despawn(row2));    // a pool added after the removed one still takes its own back
    EXPECT_FALSE(row2->activeSelf());
    GameObject* row3 = f.pool.Spawn("Row");   // and is still found by its name
    ASSERT_NE(row3, nullptr);
    ASSERT_NE(f.pool.PoolOf(row3), nullptr);
    EXPECT_EQ(*f.pool.PoolOf(row3), "Row");
    EXPECT_EQ(f.pool.Spawn("m1"), nullptr);
    f.pool.RemovePool("Row", false);
    // As with DespawnAll, false spares the interface pool, so it is still there.
    EXPECT_TRUE(f.pool.HasPool("Row"));
}

TEST(ObjectPool, AtItsLimitTheOldestStillOutMakesWayWhateverWentBackMeanwhile) {
    Fixture f;
    f.pool.AddPool({.name = "m1", .maxSize = 3, .maxBehavior = PoolMaxBehavior::ReuseOldest});
    GameObject* held = f.pool.Spawn("m1");   // stays out while hundreds come and go behind it
    // At most two are out during the loop, below the limit of 3, so held is not recalled by it.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(f.pool.Despawn(f.pool.Spawn("m1")));
    GameObject* a = f.pool.Spawn("m1");
    GameObject* b = f.pool.Spawn("m1");
    ASSERT_TRUE(f.pool.Despawn(a));
    GameObject* c = f.pool.Spawn("m1");       // a's place, handed out again
    EXPECT_EQ(c, a);
    // Order follows the latest hand-out, not creation: c is the same object as a, yet stands
    // behind b.
    EXPECT_EQ(f.pool.ActiveObjects("m1"), (std::vector<GameObject*>{held, b, c}));
    GameObject* d = f.pool.Spawn("m1");       // at the limit: the one held longest
    EXPECT_EQ(d, held);
    EXPECT_EQ(f.pool.ActiveObjects("m1"), (std::vector<GameObject*>{b, c, d}));
    // Held moved to the end when it was handed out again, so b is now the oldest.
    EXPECT_EQ(f.pool.Spawn("m1"), b);
    EXPECT_EQ(f.pool.GetActiveCount("m1"), 3);
    // Being taken back at the limit runs OnDisable like an ordinary return.
    EXPECT_EQ(held->GetComponent<Probe>()->disables, 1);
}
