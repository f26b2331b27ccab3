// The clear panel, the stage selection panel and the defeat panel.

#include "support/BattleWorldFixture.h"

#include "battle/DiePanel.h"
#include "battle/StageClearPanel.h"
#include "battle/StagePanel.h"

#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using P = EnumManager::UI_Panels;

// Finds the panel through the UI manager on each call, so the battle scene must be loaded first.
// The result belongs to that scene.
StageClearPanel& ClearPanel() {
    return *UIManager::Instance()->Panel(P::StageClearPanel)->GetComponent<StageClearPanel>();
}

}  // namespace

TEST(StageClear, OnTheFrontierItGrantsTheRewardAndAdvancesByTheFastSwitch) {
    struct Case {
        bool x10;
        int next;
        int count;
    };
    // Both cases start at index 41: a plain clear leads to 42, and one with x10 covers 41 to 50
    // and leads to 51.
    for (const Case& c : {Case{false, 42, 1}, Case{true, 51, 10}}) {
        BattleWorldFixture f({.server = true});
        f.record().nomalStageIndex = f.record().maxStageIndex = 41;
        f.Enter();
        // Set directly on the controller, since the x10 switch is not shown below index 50.
        f.map().isStage10 = c.x10;
        GemData& gems = f.record().gemData;
        // These are copies, while gems refers to the live record, so the differences below are
        // what the panel granted.
        const BigValue gold = gems.gold;
        const double ruby = gems.ruby, dice = gems.dice;
        double expected = 0;
        // Each cleared stage pays by its own drop value, so x10 adds up ten different amounts
        // instead of multiplying the first.
        for (int j = 0; j < c.count; ++j) expected += DataController::GetMonsterDropGold(41 + j) * 500;
        // Opening the panel grants the reward and advances the record; no frame runs before the
        // checks.
        f.Panel(P::StageClearPanel).SetActive(true);
        // Compared as a ratio, so the tolerance is relative to the size of the reward. The factor
        // 10 comes on top of the 500 drops per stage.
        EXPECT_NEAR((gems.gold - gold).ToDouble() / (10 * expected), 1.0, 1e-9);
        EXPECT_EQ(gems.ruby - ruby, 500.0 * c.count);
        EXPECT_EQ(gems.dice - dice, 500.0 * c.count);
        EXPECT_EQ(f.record().nomalStageIndex, c.next);
        EXPECT_EQ(f.record().maxStageIndex, c.next);
        EXPECT_EQ(f.record().stageTimePackData.progress, c.next);
        EXPECT_EQ(f.Uploads("stage_clear"), 1);
        // The text names the last stage cleared, one below the new index: 41 for a plain clear and
        // 50 with x10.
        EXPECT_EQ(ClearPanel().InfoText->text, f.map().GetStageTitle(c.next - 1) + " <color=#CD97FF>" +
                                                   f.map().GetStageLevelInfo(c.next - 1) + "</color>");
    }
}

TEST(StageClear, ItsFirstOpeningPlaysTheClearAnimationWithoutAWarning) {
    BattleWorldFixture f;
    f.Enter();
    const engine::Log& log = f.tw.world().Messages();
    // Taken after Enter, so warnings from loading the scene do not count against the panel.
    const std::size_t warnings = log.Count(engine::LogType::Warning);
    f.Panel(P::StageClearPanel).SetActive(true);
    EXPECT_TRUE(ClearPanel().Ani->IsInState("Clear"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), warnings);
    f.Run(1.1);   // the animation ends on the resting state
    EXPECT_TRUE(ClearPanel().Ani->IsInState("Default"));
}

TEST(StageClear, BelowTheFrontierNothingIsGrantedAndTheSameStageStartsAgain) {
    BattleWorldFixture f({.server = true});
    f.record().maxStageIndex = 41;
    f.record().nomalStageIndex = 30;
    f.Enter();
    const double ruby = f.record().gemData.ruby;

    f.Panel(P::StageClearPanel).SetActive(true);
    EXPECT_EQ(f.record().gemData.ruby, ruby);
    EXPECT_EQ(f.record().nomalStageIndex, 30);
    // The server is on in this test, so zero means that no clear was saved.
    EXPECT_EQ(f.Uploads("stage_clear"), 0);
    // The countdown starts at two seconds, and this waits just past its end.
    f.Run(2.2);
    EXPECT_FALSE(f.Panel(P::StageClearPanel).activeSelf());
}

TEST(StageClear, TheCountdownReadsTwoOneZeroAndTheSkipEndsItAtTheNextStep) {
    BattleWorldFixture f;
    f.Enter();
    engine::GameObject* panel = &f.Panel(P::StageClearPanel);
    panel->SetActive(true);
    StageClearPanel& clear = ClearPanel();
    // Starts with the text shown on opening; the loop then adds a text only when it differs from
    // the last one.
    std::vector<std::string> texts{clear.PanelTimeText->text};
    // About 2.3 s at 60 frames per second. The limit keeps the test from hanging if the panel
    // stays open.
    for (int i = 0; i < 140 && panel->activeSelf(); ++i) {
        f.Step();
        if (texts.back() != clear.PanelTimeText->text) texts.push_back(clear.PanelTimeText->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"2초 후에 자동으로 이동합니다.", "1초 후에 자동으로 이동합니다.",
                                               "0초 후에 자동으로 이동합니다."}));
    EXPECT_FALSE(panel->activeSelf());

    panel->SetActive(true);
    f.Run(0.3);
    // Skips with most of the countdown left. The panel may close a moment later, so the test waits
    // a little over a tenth of a second before looking.
    clear.NextStage();
    f.Run(0.11);
    EXPECT_FALSE(panel->activeSelf());
}

TEST(StageSelect, ButtonsStayWithinStageZeroAndTheFrontier) {
    BattleWorldFixture f;
    f.record().maxStageIndex = 120;
    f.record().nomalStageIndex = 5;
    f.Enter();
    // The argument includes inactive objects, needed because the panel is closed at this point.
    auto* panel = f.tw.world().FindObjectOfType<StagePanel>(true);
    ASSERT_NE(panel, nullptr);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->stageIndex, 5);
    panel->Prev10Button();
    // 5 - 10 would be negative, so the index stops at 0.
    EXPECT_EQ(panel->stageIndex, 0);
    panel->PrevButton();                 // toast, stays
    EXPECT_EQ(panel->stageIndex, 0);
    panel->Next100Button();
    panel->Next100Button();
    // Two steps from 0 would reach 200; the frontier holds the index at 120.
    EXPECT_EQ(panel->stageIndex, 120);
    panel->NextButton();
    EXPECT_EQ(panel->stageIndex, 120);
    panel->MinButton();
    // Index 0 is shown as stage 1, and index 120 below as 121.
    EXPECT_EQ(panel->SubStageText->text, "( stage 1 )");
    panel->MaxButton();
    EXPECT_EQ(panel->StageCountText->text, "121");
    panel->stageIndex = 5;
    panel->MoveButton();                 // the current stage: nothing
    EXPECT_EQ(f.record().nomalStageIndex, 5);
    panel->stageIndex = 60;
    f.game->isBossMonsterSpawn = true;
    panel->MoveButton();                 // during a boss fight: ignored
    EXPECT_EQ(f.record().nomalStageIndex, 5);
    f.game->isBossMonsterSpawn = false;
    panel->MoveButton();
    EXPECT_EQ(f.record().nomalStageIndex, 60);
    // Moving changes the current stage only; the frontier keeps its value.
    EXPECT_EQ(f.record().maxStageIndex, 120);
}

TEST(StageSelect, EquipmentGradePictureAndStars) {
    BattleWorldFixture f;
    f.record().maxStageIndex = 6000;
    f.Enter();
    auto* panel = f.tw.world().FindObjectOfType<StagePanel>(true);
    panel->gameObject().SetActive(true);
    struct Case {
        int equipNum;
        const char* grade;
        int picture, stars;
    };
    // The stars fit the equipment number modulo four, plus one: 23 gives 4, 24 gives 1 and 29
    // gives 2. Between 23 and 24 the grade changes as well.
    for (const Case& c : {Case{23, "영웅", 5, 4}, Case{24, "전설", 6, 1}, Case{29, "신화", 11, 2}}) {
        int s = 0;
        while (DataController::GetEquipNum(s) < c.equipNum && s < 6000) s += 10;
        // The search goes in steps of ten and ends at 6000, so it could overshoot the number or
        // run out. Either would make the expectations below meaningless.
        ASSERT_EQ(DataController::GetEquipNum(s), c.equipNum);
        panel->stageIndex = s;
        panel->SetStageInfo();
        EXPECT_EQ(panel->GradeText[0]->text, c.grade);
        EXPECT_EQ(panel->EquipImage[0]->sprite, "UI/Equip/Hat/" + std::to_string(c.picture));
        int shown = 0;
        for (auto* star : panel->HatStars) shown += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
    }
    EXPECT_EQ(StagePanel::GradeName(35), "초월");    // the stage formula stops at 29
    EXPECT_EQ(StagePanel::GradeName(36), "일반");
    // The value is already a percentage and is not multiplied by 100. The half in the fourth
    // decimal is not rounded up.
    EXPECT_EQ(StagePanel::Percent3(0.0125), "0.012%");
    // The soul entry appears from index 500 on, so 499 must still hide it.
    panel->stageIndex = 499;
    panel->SetStageInfo();
    EXPECT_FALSE(panel->MonsterSoulObject->activeSelf());
    panel->stageIndex = 500;
    panel->SetStageInfo();
    EXPECT_TRUE(panel->MonsterSoulObject->activeSelf());
}

TEST(DiePanel, NamesTheStageWhereTheCharacterFell) {
    BattleWorldFixture f;
    f.record().nomalStageIndex = f.record().maxStageIndex = 250;
    f.Enter();
    f.Panel(P::DiePanel).SetActive(true);
    auto* die = f.Panel(P::DiePanel).GetComponent<DiePanel>();
    // A hundred stages make one chapter: index 250 gives chapter 250 / 100 + 1 = 3 and level 250 %
    // 100 + 1 = 51.
    EXPECT_EQ(die->StageInfoText->text, "심연의 동굴 <color=#CD97FF>3 - 51</color>");
}

TEST(StageClear, ClosingThePanelEarlyStillStartsTheNextStage) {
    BattleWorldFixture f;
    f.record().nomalStageIndex = f.record().maxStageIndex = 3;
    f.Enter();
    f.Run(1.0);
    engine::GameObject* panel = &f.Panel(P::StageClearPanel);
    panel->SetActive(true);
    // A leftover count, so that the zero checked below proves the stage was set up again.
    f.game->stageDieMonsterCount = 7;
    f.Run(0.5);
    // Closes the panel well before its two seconds are over, without using the skip.
    panel->SetActive(false);
    f.Run(0.6);   // the stage is set up again 0.5 s after the move on
    EXPECT_EQ(f.game->stageDieMonsterCount, 0);
    // Opening the panel had already advanced the record from 3 to 4, and the screen must follow.
    EXPECT_EQ(f.map().StageText->text, f.map().GetStageInfo(4));
}
