/*
 * Pins down how Singleton finds and keeps its instance and how Wait shares its delay objects. A
 * lookup that finds an active component caches it, and the cached one is returned until it is
 * destroyed with its scene. Wait gives equal lengths the same object, which therefore has to
 * survive being awaited again and again.
 */
#include "support/TestWorld.h"

#include "core/Singleton.h"
#include "core/Wait.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three tests look up this one type, so an instance cached in one world must not be visible in the
// next.
class SceneManagerStandIn : public Singleton<SceneManagerStandIn> {};

TEST(Singleton, FindsNothingUntilAnActiveComponentExistsThenKeepsIt) {
    TestWorld w;
    EXPECT_EQ(SceneManagerStandIn::Instance(), nullptr);
    auto& o = engine::GameObject::Create("m", nullptr, false);
    auto& m = o.AddComponent<SceneManagerStandIn>();
    EXPECT_EQ(SceneManagerStandIn::Instance(), nullptr);  // inactive ones are not found
    o.SetActive(true);
    EXPECT_EQ(SceneManagerStandIn::Instance(), &m);
    o.SetActive(false);
    EXPECT_EQ(SceneManagerStandIn::Instance(), &m);  // cached, not searched again
}

TEST(Singleton, AfterASceneChangeTheNewScenesComponentIsFound) {
    TestWorld w;
    SceneManagerStandIn* built = nullptr;
    w.world().Scenes().Register(1, "battle", [&] {
        // Runs on each load of the scene, so after the second load this points at the new
        // component.
        built = &engine::GameObject::Create("m").AddComponent<SceneManagerStandIn>();
    });
    w.world().Scenes().LoadScene(1);
    w.Step();
    // A Ref turns false once its component is destroyed; a raw pointer would dangle and could even
    // equal the new component's address.
    engine::Ref<SceneManagerStandIn> first(SceneManagerStandIn::Instance());
    ASSERT_EQ(first.get(), built);
    w.world().Scenes().LoadScene(1);
    w.Step();
    EXPECT_FALSE(first);  // the old scene's manager is gone
    EXPECT_EQ(SceneManagerStandIn::Instance(), built);
}

TEST(Singleton, TheFirstFoundWinsAndASecondIsNotRejected) {
    TestWorld w;
    auto& a = w.Add<SceneManagerStandIn>("a");
    auto& b = w.Add<SceneManagerStandIn>("b");
    EXPECT_EQ(SceneManagerStandIn::Instance(), &a);
    EXPECT_TRUE(b.alive());
}

TEST(Wait, HandsOutOneDelayPerExactLength) {
    const engine::Seconds& a = Wait::GetWait(0.1f);
    const engine::Seconds& b = Wait::GetWait(0.1f);
    // The next float above 0.1 must get its own delay, so the lookup compares exactly and not
    // within a tolerance.
    const engine::Seconds& c = Wait::GetWait(std::nextafter(0.1f, 1.0f));
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_FLOAT_EQ(a.seconds, 0.1f);
}

TEST(Wait, ACachedDelayWaitsItsLengthOfGameTime) {
    struct Looper : engine::Component {
        int ticks = 0;
        engine::Routine Loop() {
            while (true) {
                co_await Wait::GetWait(0.25f);
                ++ticks;
            }
        }
    };
    TestWorld w;
    auto& l = w.Add<Looper>();
    l.StartCoroutine(l.Loop());
    // One second holds four waits of 0.25 s, all on the same shared delay object.
    w.Run(1.0);
    EXPECT_EQ(l.ticks, 4);
}

}  // namespace
