#include "support/TestWorld.h"

#include "battle/MapController.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "startup/StoryManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

class Story : public ::testing::Test {
protected:
    // The story over a map controller whose normal-stage root shows once the stage starts.
    Story() : story(StoryManager::Build()) {
        w.Add<GameController>("GameController");
        map = &w.Add<MapController>("MapController");
        stageMap = &engine::GameObject::Create("StageMap");
        // Set before the first step, since the controller's first start may already show this
        // root.
        map->mapRoots[0] = stageMap;
        // The controller's own first start enters the stage of an account that has seen the story.
        DataController::playerData().isFirstStart = true;
        w.Step();
        DataController::playerData().isFirstStart = false;
        // Hidden again after that first start, so that a visible root later can come only from the
        // story.
        stageMap->SetActive(false);
    }
    bool StageStarted() const { return stageMap->activeSelf(); }

    void Down() { engine::Input::Of(w.world()).QueuePointer(engine::Input::PointerAction::Down, {360, 300}); }
    void Up() { engine::Input::Of(w.world()).QueuePointer(engine::Input::PointerAction::Up, {360, 300}); }
    // A step after each half, so that press and release are seen in separate frames.
    void Tap() {
        Down();
        w.Step();
        Up();
        w.Step();
    }
    // Frames until the line on `label` is whole.
    void TypeOut(engine::Text& label, const std::string& line) {
        // Bounded, so a line that never completes fails the check below instead of hanging. The
        // check ends just this helper; the calling test runs on.
        for (int i = 0; i < 400 && label.text != line; ++i) w.Step();
        ASSERT_EQ(label.text, line);
        w.Step();
    }
    // An unset reference counts as not visible.
    bool Visible(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

    // Must stay declared before `story`: members are built in declaration order, so the world
    // exists when the constructor's initialiser calls Build().
    TestWorld w;
    StoryManager& story;
    MapController* map = nullptr;
    engine::GameObject* stageMap = nullptr;
};

TEST_F(Story, SkipIsHiddenOnTheFirstLineAndUsableFromTheSecond) {
    story.SetStoryPanel();
    // The fixture left this false; showing the panel marks the story as seen at once, not at its
    // end.
    EXPECT_TRUE(DataController::playerData().isFirstStart);
    w.Step();
    EXPECT_FALSE(Visible(story.SkipButtonObject));
    TypeOut(*story.IntroStoryText, StoryManager::storyStrings[0]);
    EXPECT_FALSE(Visible(story.SkipButtonObject));
    Tap();
    EXPECT_TRUE(Visible(story.SkipButtonObject));
    ASSERT_TRUE(story.SkipButtonObject->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(story.fading());
    // One fade lasts 0.5 seconds, so at 0.6 the intro is gone and the stage is up.
    w.Run(0.6);
    EXPECT_FALSE(Visible(story.StoryPanel));
    EXPECT_TRUE(StageStarted());
}

TEST_F(Story, ATapWhileTypingIsIgnoredAndAHeldTapCountsOnce) {
    story.SetStoryPanel();
    w.Step(3);
    Tap();   // while line 1 types
    TypeOut(*story.IntroStoryText, StoryManager::storyStrings[0]);
    Down();  // held across many frames
    w.Step();
    const std::string& line2 = StoryManager::storyStrings[1];
    for (int i = 0; i < 400 && story.IntroStoryText->text != line2; ++i) w.Step();
    EXPECT_EQ(story.IntroStoryText->text, line2);
    w.Step(30);
    EXPECT_EQ(story.IntroStoryText->text, line2);   // still waiting for a new tap
    Up();
    w.Step();
    Tap();
    w.Step(3);
    EXPECT_NE(story.IntroStoryText->text, line2);
}

TEST_F(Story, TheFadeBlocksInputSoNoSecondFadeStarts) {
    story.SetStoryPanel();
    TypeOut(*story.IntroStoryText, StoryManager::storyStrings[0]);
    Tap();
    story.SkipButton();
    w.Step();
    EXPECT_TRUE(story.Fade_img->blocksRaycasts);
    // A press on the skip button lands on the cover.
    auto centre = story.SkipButtonObject->GetComponent<engine::RectTransform>()->CanvasRect().center();
    EXPECT_EQ(engine::EventSystem::Of(w.world()).Raycast(centre), &story.Fade_img->gameObject());
    // Called directly, so the cover can't stop this one. The sequence must still reach the stage
    // and release the cover.
    story.SkipButton();
    w.Run(1.2);
    EXPECT_TRUE(StageStarted());
    EXPECT_FALSE(story.Fade_img->blocksRaycasts);
    EXPECT_TRUE(Visible(story.NpcPanel));
}

TEST_F(Story, TheWholeStoryEndsWithTheCompanionsLinesAndHidesItsPanel) {
    story.SetStoryPanel();
    // The tap after the last line starts the change to the stage.
    for (const auto& line : StoryManager::storyStrings) {
        TypeOut(*story.IntroStoryText, line);
        Tap();
    }
    // Three fades take 1.5 seconds; the rest is margin.
    w.Run(1.8);   // three fades of 0.5 s
    EXPECT_TRUE(StageStarted());
    ASSERT_TRUE(Visible(story.NpcPanel));
    EXPECT_TRUE(story.NpcCanvas->blocksRaycasts);
    for (std::size_t i = 0; i < StoryManager::startLines.size(); ++i) {
        TypeOut(*story.SummonChatText, StoryManager::startLines[i]);
        EXPECT_TRUE(Visible(story.Finger));
        // The mission frame belongs to the second line alone, while the finger shows after each
        // whole line.
        EXPECT_EQ(Visible(story.MissionFrame), i == 1);
        Tap();
    }
    w.Step(3);
    EXPECT_TRUE(story.finished());
    EXPECT_FALSE(Visible(story.NpcPanel));
    // The canvas must let go of input at the end, or it would keep swallowing presses meant for
    // the battle interface.
    EXPECT_FALSE(story.NpcCanvas->blocksRaycasts);
}
