/*
 * Follows a scene change through MySceneManager: the cover fades in, the new scene loads, the
 * cover fades out, and touches are blocked throughout. The fixture registers two scenes and one
 * pool, then loads the battle scene, whose builder updates the counters the tests read; a load
 * shows as builds going from 1 to 2. The last test sets SceneController's direct jump against
 * this, as it leaves pooled objects out.
 */
#include "core/GameController.h"
#include "core/GameScenes.h"
#include "core/MySceneManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SceneController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// Two scenes; the battle scene has one button and notes how many pooled monsters were out
// when it was built.
struct Fixture {
    // The world comes first because the two managers are added to it while the members are being
    // built.
    TestWorld w;
    ObjectPoolManager& pools = w.Add<ObjectPoolManager>("ObjectPoolManager");
    MySceneManager& changer = w.Add<MySceneManager>("MySceneManager");
    int clicks = 0, builds = 0, outAtLoad = -1;
    engine::Button* button = nullptr;

    Fixture() {
        w.world().RegisterTemplate("m1", [](GameObject* p) -> GameObject& { return GameObject::Create("m1", p); });
        pools.AddPool({.name = "m1"});
        w.world().Scenes().Register(GameScenes::StartUp, "startup", [] {});
        w.world().Scenes().Register(GameScenes::Battle, "battle", [this] {
            ++builds;
            // Sampled inside the builder, since only there can a test tell whether pooled objects
            // were returned before the load or after it. The initial -1 means no build yet.
            outAtLoad = pools.GetActiveCount("m1");
            auto& canvas = engine::UI::NewCanvas("Canvas");
            // Each build replaces the pointer, so Touch() aims at the button of the latest battle
            // scene.
            button = &engine::UI::NewButton("Btn", canvas.gameObject(), {0, 0}, {300, 120}, "btn");
            button->onClick.AddListener([this] { ++clicks; });
        });
        engine::SceneLoader::LoadScene(GameScenes::Battle);
        // Lets the first load finish and input open up before a test starts its own change.
        w.Run(1.2);
    }
    // A finger on the scene's button; true when the button took it.
    bool Touch() {
        // The click count runs on across loads, so only the difference tells whether this touch
        // landed.
        int before = clicks;
        engine::EventSystem::Of(w.world()).ClickAt(*button->gameObject().GetComponent<engine::RectTransform>());
        return clicks > before;
    }
    bool Blocking() const { return changer.Fade_img->blocksRaycasts; }
};

}  // namespace

TEST(MySceneManager, InputIsBlockedFromTheFadeInStartToTheEndOfTheFadeOut) {
    Fixture f;
    ASSERT_EQ(f.builds, 1);
    EXPECT_TRUE(f.Touch());
    EXPECT_EQ(MySceneManager::Instance(), &f.changer);

    f.changer.ChangeScene(GameScenes::Battle);
    f.w.Step();
    EXPECT_TRUE(f.Blocking());
    EXPECT_FALSE(f.Touch());
    f.w.Run(0.25);
    EXPECT_FALSE(f.Touch());
    while (f.builds == 1) f.w.Step();
    // The loop above stops right after the frame that built the scene, so the cover is checked at
    // full strength at the moment of the swap, without fixing the fade-in's length.
    EXPECT_FLOAT_EQ(f.changer.Fade_img->alpha, 1);
    EXPECT_FALSE(f.Touch());                     // the new scene's button, still covered
    f.w.Run(0.5);
    EXPECT_FALSE(f.Touch());
    f.w.Step(2);
    EXPECT_FALSE(f.Blocking());
    EXPECT_FLOAT_EQ(f.changer.Fade_img->alpha, 0);
    EXPECT_TRUE(f.Touch());
}

TEST(MySceneManager, ObjectsSpawnedDuringTheFadeInAreBackInTheirPoolBeforeTheLoad) {
    Fixture f;
    GameObject* before = f.pools.Spawn("m1");
    f.changer.ChangeScene(GameScenes::Battle);
    f.w.Step();
    // Objects already out go back as soon as the change starts, one step after the call.
    EXPECT_FALSE(before->activeSelf());
    f.w.Run(0.25);
    // Spawning halfway through the fade-in shows that one return at the start is not enough: a
    // second one has to come just before the load.
    GameObject* during = f.pools.Spawn("m1");
    ASSERT_TRUE(during->activeSelf());
    while (f.builds == 1) f.w.Step();
    EXPECT_EQ(f.outAtLoad, 0);
    EXPECT_FALSE(during->activeSelf());
    EXPECT_EQ(f.pools.GetActiveCount("m1"), 0);
    EXPECT_EQ(f.pools.Spawn("m1"), during);           // kept across the load, ready for reuse
}

TEST(MySceneManager, ALaterCopyRemovesItselfAndTheFirstStaysForTheRun) {
    Fixture f;
    auto& copy = f.w.Add<MySceneManager>("MySceneManager");
    // The Ref turns false once the object is destroyed, so the check never touches the dangling
    // reference in copy.
    engine::Ref<MySceneManager> ref(&copy);
    f.w.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(MySceneManager::Instance(), &f.changer);
    f.changer.ChangeScene(GameScenes::StartUp);
    f.w.Run(1.5);
    EXPECT_EQ(MySceneManager::Instance(), &f.changer);
    EXPECT_FALSE(f.Blocking());
}

TEST(MySceneManager, ASceneThatCannotLoadStillClearsTheCover) {
    Fixture f;
    // No scene is registered under 42, so nothing is built. The battle scene stays, and its button
    // must answer again once the cover is gone.
    f.changer.ChangeScene(42);
    f.w.Run(1.5);
    EXPECT_FALSE(f.Blocking());
    EXPECT_FLOAT_EQ(f.changer.Fade_img->alpha, 0);
    EXPECT_TRUE(f.Touch());
}

TEST(SceneController, JumpsToTheNormalStageWithoutReturningPooledObjectsAndStillFadesOut) {
    Fixture f;
    auto& game = f.w.Add<GameController>("GameController");
    game.nowMap = EnumManager::Maps::RealWorldBoss;
    GameObject* out = f.pools.Spawn("m1");
    f.changer.Fade_img->blocksRaycasts = true;       // as if a change had left it covered
    f.w.Add<SceneController>("Start").MoveScene();
    f.w.Step();
    EXPECT_EQ(f.builds, 2);
    EXPECT_EQ(game.nowMap, EnumManager::Maps::NomalStage);
    // One monster was still out during the build, where a change through MySceneManager gives 0.
    EXPECT_EQ(f.outAtLoad, 1);
    EXPECT_TRUE(out->activeSelf());
    f.w.Run(0.6);
    EXPECT_FALSE(f.Blocking());
}
