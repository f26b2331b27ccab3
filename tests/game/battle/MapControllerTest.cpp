/*
 * Checks how a battle scene turns the chosen map kind into an active map root, path name, music,
 * camera and start position, and how it changes from one kind to another. The kind is kept in the
 * game object outside the scene and is read on entry, so the tests set it before Enter or pass it
 * to MoveScene and let the scene reload. Other tests cover the story that holds the map back, the
 * stage names and the path graph of the normal stage.
 */
#include "support/BattleWorldFixture.h"

#include "battle/CameraManager.h"
#include "battle/CharacterControllData.h"
#include "battle/FollowCamera.h"
#include "startup/StoryManager.h"

#include "engine/path/PathMap.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

using Maps = EnumManager::Maps;

// Without the seen flag Enter stops at the story panel. One second is longer than the 0.6 s the
// monsters otherwise need to appear, so an empty field shows that the map is really waiting.
// StartGame then activates the root and the ten monsters follow.
TEST(MapSwitch, AnUnseenStoryComesFirstAndTheMapWaitsForStartGame) {
    BattleWorldFixture f;
    f.record().isFirstStart = false;
    f.Enter();
    EXPECT_TRUE(StoryManager::Instance()->StoryPanel->activeSelf());
    EXPECT_FALSE(f.map().mapRoots[0]->activeSelf());
    f.Run(1.0);
    EXPECT_TRUE(f.Living().empty());

    f.record().isFirstStart = true;   // the story ends
    f.map().StartGame();
    EXPECT_TRUE(f.map().mapRoots[0]->activeSelf());
    f.Run(0.6);
    EXPECT_EQ(f.Living().size(), 10u);
}

TEST(MapSwitch, StageLabelsCycleFiveRegionsOfAHundredStages) {
    BattleWorldFixture f;
    f.Enter();
    struct Case {
        int stage;
        const char* info;
        const char* title;
        const char* level;
    };
    // Hundreds pick the region and the rest the level: stage 512 has 512 / 100 = 5, which wraps to
    // the first of five names but is still shown as 6, and 512 % 100 + 1 = 13. The samples at 99,
    // 100, 499 and 500 sit on both sides of a change of region and of the wrap.
    for (const Case& c : std::vector<Case>{{0, "무너진 신전 1 - 1", "무너진 신전", "1 - 1"},
                                           {99, "무너진 신전 1 - 100", "무너진 신전", "1 - 100"},
                                           {100, "어두운 협곡 2 - 1", "어두운 협곡", "2 - 1"},
                                           {123, "어두운 협곡 2 - 24", "어두운 협곡", "2 - 24"},
                                           {499, "황폐한 사막 5 - 100", "황폐한 사막", "5 - 100"},
                                           {500, "무너진 신전 6 - 1", "무너진 신전", "6 - 1"},
                                           {512, "무너진 신전 6 - 13", "무너진 신전", "6 - 13"}}) {
        EXPECT_EQ(f.map().GetStageInfo(c.stage), c.info) << c.stage;
        EXPECT_EQ(f.map().GetStageTitle(c.stage), c.title) << c.stage;
        EXPECT_EQ(f.map().GetStageLevelInfo(c.stage), c.level) << c.stage;
    }
}

TEST(MapSwitch, EachMapKindSetsItsPathMusicRootCameraAndStart) {
    struct Case {
        Maps kind;
        const char* path;
        int music;
        engine::Vector3 start;
        bool tip;
    };
    for (const Case& c : std::vector<Case>{{Maps::ReinforceStoneDungeon, "dungeon,0", 5, {-26.624f, 0, 0}, false},
                                           {Maps::WorldBoss, "dungeon,0", 6, {-11, 0, 0}, false},
                                           {Maps::PromotionMap, "ability,2", 7, {-7, 0, 0}, false},
                                           {Maps::InfinityTower, "dungeon,1", 0, {0, 0, 0}, true},
                                           {Maps::RealWorldBoss, "dungeon,2", 6, {-11, 0, 0}, false},
                                           {Maps::GuildDungeon, "", 8, {0, 0, 0}, false},
                                           {Maps::HextechTower, "dungeon,3", 9, {0, 0, 0}, false}}) {
        BattleWorldFixture f;
        f.game->nowMap = c.kind;
        f.Enter();
        // The enum value is the index into both mapRoots and Maps, so the order of those arrays
        // has to follow the enum. A map inserted in one place alone would open the wrong root or
        // bound the camera by another map's shape.
        const auto k = static_cast<std::size_t>(c.kind);
        EXPECT_EQ(f.game->dungeonPath, c.path);
        EXPECT_EQ(f.sound->bgmIndex, c.music);
        EXPECT_TRUE(f.map().mapRoots[k]->activeSelf());
        // Index 0 is the normal stage, which must stay off when another kind is entered.
        EXPECT_FALSE(f.map().mapRoots[0]->activeSelf());
        const FollowCamera& camera = *CameraManager::Instance()->VirtualCamera;
        EXPECT_EQ(camera.BoundingShape, static_cast<engine::Collider2D*>(f.map().Maps[k]));
        EXPECT_EQ(CharacterControllData::Instance()->CharacterTransform->position(), c.start);
        EXPECT_EQ(f.map().TowerTipPanel->activeSelf(), c.tip);
        if (c.kind == Maps::WorldBoss) {
            EXPECT_EQ(camera.Follow, f.map().WorldBossTransform);
        }
        if (c.kind == Maps::PromotionMap) {
            EXPECT_EQ(camera.Follow, f.map().PromotionMapTransform);
        }
    }
}

// MoveScene changes the kind at once but the path only after the reload, so the old "dungeon,0" is
// still expected in between.
TEST(MapSwitch, MoveSceneReloadsTheBattleAndEntersTheChosenKind) {
    BattleWorldFixture f;
    f.game->nowMap = Maps::GoldDungeon;
    f.Enter();
    EXPECT_EQ(f.game->dungeonPath, "dungeon,0");
    f.map().MoveScene(Maps::NomalStage);
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    EXPECT_EQ(f.game->dungeonPath, "dungeon,0");   // the menu shell reads it when the scene starts
    // Kept for its address alone. The reload replaces the controller, so the pointer must not be
    // followed afterwards, and f.map() is called anew for the checks below.
    const MapController* before = &f.map();
    f.Run(1.0);   // the cover fades in, the battle scene loads again
    EXPECT_NE(MapController::Instance(), before);
    EXPECT_TRUE(f.map().mapRoots[0]->activeSelf());
    EXPECT_EQ(f.game->dungeonPath, "");
    f.Run(0.6);
    EXPECT_EQ(f.Living().size(), 10u);
}

TEST(MapSwitch, TheShippedStageMapReachesItsPlatformsByJumpsAndCrossesByTeleport) {
    BattleWorldFixture f;
    f.Enter();
    auto* path = f.map().mapRoots[0]->GetComponentInChildren<engine::PathMap>();
    ASSERT_TRUE(path);
    const engine::PathGraph& g = path->graph();
    // Reduces a plan to the kinds of links it uses. Legs that are walked are skipped, so the
    // expectations do not depend on how the ground is divided into pieces.
    auto types = [&](const std::vector<engine::PathLeg>& ls) {
        std::vector<std::string> out;
        for (const auto& l : ls)
            if (l.onLink) out.push_back(g.links()[static_cast<std::size_t>(l.link)].type);
        return out;
    };
    // The goal is 4 units up on a platform and takes one jump. The next plan crosses 34 units on
    // the ground level and takes one teleport. The last goal, 40 units up, has nothing to stand
    // on, so no plan comes back.
    auto up = g.Plan({-17, 0}, {-9, 4});
    ASSERT_TRUE(up);
    EXPECT_EQ(types(*up), std::vector<std::string>{"jump"});
    auto across = g.Plan({-17, 0}, {17, 0});
    ASSERT_TRUE(across);
    EXPECT_EQ(types(*across), std::vector<std::string>{"teleport"});
    EXPECT_FALSE(g.Plan({-17, 0}, {0, 40}));
}
