/*
 * Runs the guide missions, menu locks, notice dots and router in the battle interface that
 * BattleInterface::Build makes, not over plain objects. The constructor adds the data services and
 * the lookup tables first, then builds the interface and steps once so that its components can
 * start. Tests look objects up by name under the battle canvas and read their text or active flag.
 */
#include "support/TestWorld.h"

#include "battle/MapController.h"
#include "core/AdService.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "data/DataController.h"
#include "startup/BattleInterface.h"
#include "startup/CheckManager.h"
#include "startup/NavManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Searches depth first and returns the first match, or null if there is none; the starting object
// itself is not compared. Names such as "Noti" and "LockIcon" occur under more than one button, so
// tests find the button first and search below it.
engine::GameObject* Below(engine::GameObject& at, const std::string& name) {
    for (auto* child : at.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (auto* found = Below(child->gameObject(), name)) return found;
    }
    return nullptr;
}

class GuideInterfaceTest : public ::testing::Test {
protected:
    GuideInterfaceTest() {
        w.Add<GameData>("GameData");
        w.Add<GameController>("GameController");
        auto& dc = w.Add<DataController>("DataController");
        if (dc.BuildLookupTables(GameData::tables())) ADD_FAILURE() << "lookup tables";
        DataController::playerData().nickname = "마법사";
        w.Add<MapController>("MapController");   // names the stages
        BattleInterface::Build();
        // The canvas exists only after Build, and each later lookup starts from it.
        canvas = w.world().Find("BattleCanvas");
        w.Step();
    }
    engine::GameObject& Get(const std::string& name) {
        engine::GameObject* o = Below(*canvas, name);
        // Throwing here names the missing object in the failure, where a null reference would just
        // crash the run.
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    TestWorld w;
    engine::GameObject* canvas = nullptr;
};

TEST_F(GuideInterfaceTest, TheBattleScreenShowsTheFirstMissionAndTheMenuLocks) {
    ASSERT_TRUE(TutorialManager::Instance());
    ASSERT_TRUE(NavManager::Instance());
    ASSERT_TRUE(CheckManager::Instance());
    ASSERT_TRUE(AdService::Instance());
    EXPECT_TRUE(Get("TutorialPanel").activeInHierarchy());
    EXPECT_EQ(Get("TitleText").GetComponent<engine::Text>()->text, "가이드 미션 1");
    EXPECT_EQ(Get("InfoText").GetComponent<engine::Text>()->text, "스테이지 1 - 3 돌파");
    // Menu rule 2 (the skill button) needs guide mission 4.
    EXPECT_TRUE(Below(Get("Skill"), "LockIcon")->activeSelf());
    // The lock icon is present on this button too, but it must be inactive, as the ability menu is
    // open from the start.
    EXPECT_FALSE(Below(Get("Ability"), "LockIcon")->activeSelf());
}

TEST_F(GuideInterfaceTest, TheClaimButtonTakesTheRewardAndShowsTheNextMission) {
    // Mission 1 asks for stage 1 - 3, and a best stage index of 5 is enough for it. The record is
    // changed directly, so UpdateUI has to be called to show the claim panel.
    DataController::playerData().maxStageIndex = 5;
    TutorialManager::Instance()->UpdateUI();
    ASSERT_TRUE(Get("CompletePanel").activeInHierarchy());
    ASSERT_TRUE(Get("CompletePanel").GetComponent<engine::Button>()->Press());
    // The level goes from 0 to 1 while the title counts from 1, so the screen now reads mission 2.
    EXPECT_EQ(DataController::playerData().tutorialLevel, 1);
    EXPECT_EQ(DataController::playerData().gemData.ruby, 500);
    EXPECT_EQ(Get("TitleText").GetComponent<engine::Text>()->text, "가이드 미션 2");
}

TEST_F(GuideInterfaceTest, TheMailDotLightsOnTheMailButton) {
    GameController::Instance()->isPost = true;
    // Just over a second lets the once-a-second notice check run after the flag was set.
    w.Run(1.1);
    EXPECT_TRUE(Below(Get("Post"), "Noti")->activeSelf());
    EXPECT_TRUE(Below(Get("MenuButton"), "Noti")->activeSelf());
}

TEST_F(GuideInterfaceTest, TheRouterOpensTheMenuPanels) {
    NavManager::Instance()->OpenPanel("mission");
    EXPECT_TRUE(Get("MissionPanel").activeSelf());
    // The word before the comma chooses the panel. Opening the shop must also close the mission
    // panel left open above.
    NavManager::Instance()->OpenPanel("shop,11");
    EXPECT_TRUE(Get("ShopPanel").activeSelf());
    EXPECT_FALSE(Get("MissionPanel").activeSelf());
}

}  // namespace
