/*
 * Checks scene loading: when a requested load takes place, which objects it removes, and how it is
 * announced. The fixture registers two scenes whose builders count their runs and create one named
 * object each, and it records each loaded index. LoadScene only files a request, so a test must
 * step the world before it looks for the result.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

struct Marker : engine::Component {
    // Null means that nobody wants to be told; otherwise OnDestroy sets the flag in the test.
    bool* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) *destroyed = true;
    }
};

class Scenes : public ::testing::Test {
protected:
    // Runs before each test on a fresh fixture, so the counts and the list of loaded scenes start
    // empty. Neither scene is loaded yet.
    void SetUp() override {
        auto& scenes = w.world().Scenes();
        scenes.Register(0, "startup", [this] { ++built0; engine::GameObject::Create("startup-object"); });
        scenes.Register(1, "battle", [this] { ++built1; engine::GameObject::Create("battle-object"); });
        scenes.sceneLoaded.Add([this](int index, engine::LoadSceneMode) { loaded.push_back(index); });
    }
    TestWorld w;
    int built0 = 0, built1 = 0;
    std::vector<int> loaded;
};

TEST_F(Scenes, ALoadHappensAtTheEndOfTheFrameAndIsAnnounced) {
    w.world().Scenes().LoadScene(0);
    EXPECT_EQ(built0, 0);
    w.Step();
    EXPECT_EQ(built0, 1);
    EXPECT_EQ(w.world().Scenes().activeSceneName(), "startup");
    EXPECT_EQ(loaded, std::vector<int>{0});
    EXPECT_NE(w.world().Find("startup-object"), nullptr);
}

TEST_F(Scenes, ALoadDestroysObjectsOfTheOldSceneAndKeepsPersistentOnes) {
    w.world().Scenes().LoadScene(0);
    w.Step();
    bool keptDestroyed = false, goneDestroyed = false;
    auto& kept = engine::GameObject::Create("kept");
    kept.AddComponent<Marker>().destroyed = &keptDestroyed;
    kept.DontDestroyOnLoad();
    // Not marked itself: it survives the load because its parent is kept.
    auto& keptChild = engine::GameObject::Create("kept-child", &kept);
    auto& gone = engine::GameObject::Create("gone");
    gone.AddComponent<Marker>().destroyed = &goneDestroyed;
    engine::Ref<engine::GameObject> keptRef(&kept), childRef(&keptChild), goneRef(&gone);

    w.world().Scenes().LoadScene(1);
    w.Step();
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(goneDestroyed);
    EXPECT_FALSE(keptDestroyed);
    // Made by the builder of scene 0, so it belongs to the old scene and goes with it.
    EXPECT_EQ(w.world().Find("startup-object"), nullptr);
    EXPECT_NE(w.world().Find("battle-object"), nullptr);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(Scenes, AnAsynchronousLoadCompletesAtTheEndOfTheNextFrame) {
    w.Step();
    struct Asks : engine::Component {
        std::shared_ptr<const engine::AsyncOperation> op;
        void Update() override {
            // Asks once, from inside a frame; without the test on op each Update would request
            // another load.
            if (!op) op = engine::SceneLoader::LoadSceneAsync(1);
        }
    };
    auto& asker = w.Add<Asks>();
    w.Step();
    // The test takes its own share of the operation, because the load destroys the asker, which
    // belongs to the old scene.
    auto op = asker.op;
    ASSERT_TRUE(op);
    // The frame that asked ends without the load; the next one completes it.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(built1, 0);
    w.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built1, 1);
}

TEST_F(Scenes, AnUnknownSceneIsAnErrorAndChangesNothing) {
    // No scene is registered under 7, so the step logs one error and sceneLoaded is not raised.
    w.world().Scenes().LoadScene(7);
    w.Step();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(w.world().Messages().Count(engine::LogType::Error), 1u);
}

}  // namespace
