/*
 * Checks how soul experience is earned, shown and spent: first the bare formulas, then the soul
 * section of a built battle interface, then the saves. Two totals in the player's record drive it.
 * soulExp takes in what orbs give, soulPrevExp holds what the levels so far have cost, and a
 * level-up compares their difference with the need of the present level. The fixture opens the
 * ability page and then the stat summary before a test touches the soul panel's button, bar and
 * texts.
 */
#include "growth/SoulManager.h"

#include "support/GrowthFixture.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

// The value is (50 + stage / 10)^3 / 2500 with whole-number division, so stages 0 to 9 share 50^3
// / 2500 = 50 and stage 10 gives 51^3 / 2500 = 53.0604. Stage 4999 counts as decade 499 and gives
// 549^3 / 2500. The tolerance is relative, since the values span a wide range.
TEST(SoulManager, StageExpGrowsWithTheCubeOfTheStageDecade) {
    struct Case {
        int stage;
        double exp;
    };
    for (const Case& c : {Case{0, 50.0}, Case{9, 50.0}, Case{10, 132651.0 / 2500}, Case{500, 400.0},
                          Case{4999, 549 * 549 * 549 / 2500.0}})
        EXPECT_NEAR(SoulManager::GetStageExp(c.stage).ToDouble(), c.exp, 1e-12 * c.exp) << c.stage;
    // Stages far beyond any sheet still give a finite value.
    EXPECT_TRUE(SoulManager::GetStageExp(2'000'000'000).IsFinite());
    // The need of a level is the same cube without the division: 50^3 at level 0, 60^3 at level
    // 10.
    EXPECT_EQ(SoulManager::CalculateNowExp(0), BigValue(125000.0));
    EXPECT_EQ(SoulManager::CalculateNowExp(10), BigValue(216000.0));
}

namespace {

// The battle interface with its stat summary, on the summary's soul section.
class Souls : public GrowthFixture {
protected:
    void SetUp() override {
        // Stage 500 is where the stat summary starts to show its soul section, so the record must
        // be there before the summary opens.
        record().maxStageIndex = 500;
        Build();
        souls = SoulManager::Instance();
        ASSERT_NE(souls, nullptr);
        ASSERT_TRUE(Press("Ability"));
        w.Step();
        ASSERT_TRUE(Press("StatButton"));
        w.Step();
    }
    void SoulExp(double exp) { record().soulExp = BigValue(exp); }
    // A level-up leaves soulExp as it is and raises soulPrevExp by the price, so progress within a
    // level is the difference of the two.
    double Progress() { return (record().soulExp - record().soulPrevExp).ToDouble(); }
    engine::Button& LevelUpButton() { return *Get("SoulLevelUpButton").GetComponent<engine::Button>(); }
    SoulManager* souls = nullptr;
};

TEST_F(Souls, AStepSpendsTheNeedOfTheLevelAndKeepsTheRestAsProgress) {
    SoulExp(125000);
    souls->LevelUp();
    EXPECT_EQ(record().soulLevel, 1);
    EXPECT_EQ(record().soulPrevExp, BigValue(125000.0));
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(Text("SoulStatPanel", "SoulLevelText"), "Lv. 1");
    // 132651 is 51^3, the need of level 1, written in Korean units of ten thousand: 13 * 10000 +
    // 2651.
    EXPECT_EQ(Text("SoulStatPanel", "SoulExpText"), "0 / 13만 2651");
    EXPECT_EQ(Get("SoulLevelUpButton").GetComponent<engine::Image>()->sprite, "UI/Buttons/Btn_Disable");
    // Short by one: nothing changes, nothing is said.
    SoulExp(125000 + 132650);
    souls->LevelUp();
    EXPECT_EQ(record().soulLevel, 1);
    EXPECT_TRUE(Toasts().empty());
    SoulExp(125000 + 132651);
    souls->UpdateUI();
    EXPECT_EQ(Get("SoulLevelUpButton").GetComponent<engine::Image>()->sprite, "UI/Buttons/Btn_Purple");
    auto* bar = Get("SoulStatPanel").GetComponentInChildren<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue(), 132651);
    EXPECT_FLOAT_EQ(bar->value(), 132651);
}

TEST_F(Souls, TheBonusTextsShowTheLevelAndTheNext) {
    record().soulLevel = 3;
    souls->UpdateUI();
    EXPECT_EQ(Text("SoulStatPanel", "NowAbilityText"),
              "Lv. 3\n\n공격력 + 3%\n생명력 + 3%\n방어력 + 3%\n관통력 + 3%\n생명력 회복량 + 3%");
    EXPECT_EQ(Text("SoulStatPanel", "NextAbilityText").substr(0, 6), "Lv. 4\n");
}

TEST_F(Souls, OneCallOneLevelAndAHoldStepsFromHalfASecondUntilTheExperienceRunsOut) {
    const double three = 125000.0 + 132651 + 140608;   // 50^3 + 51^3 + 52^3
    SoulExp(three);
    souls->LevelUp();
    EXPECT_EQ(record().soulLevel, 1);

    record().soulLevel = 0;
    record().soulPrevExp = BigValue(0.0);
    // The record is put back to level 0 with nothing spent, so the total pays for exactly three
    // levels again. Steps come at about 0.5, 0.55 and 0.6 s of holding, and the runs below stop
    // shortly before or after these moments.
    ASSERT_TRUE(LevelUpButton().Hold());
    w.Run(0.45);
    EXPECT_EQ(record().soulLevel, 0);   // the press itself takes no step
    w.Run(0.07);                        // 0.52 s
    EXPECT_EQ(record().soulLevel, 1);
    w.Run(0.05);
    EXPECT_EQ(record().soulLevel, 2);
    w.Run(0.05);
    EXPECT_EQ(record().soulLevel, 3);
    w.Run(1);
    EXPECT_EQ(record().soulLevel, 3);
    EXPECT_TRUE(souls->IsInvoking("LevelUp"));   // the repeat goes on until the release
    // The new total is 547136, of which 398259 is spent, leaving exactly the need of level 3.
    SoulExp(three + 148877);                      // 53^3: the held button takes it
    w.Run(0.06);
    EXPECT_EQ(record().soulLevel, 4);
    LevelUpButton().Release(true);
    EXPECT_FALSE(souls->IsInvoking("LevelUp"));
    EXPECT_EQ(record().soulLevel, 4);   // the click after a hold takes no extra step
}

TEST_F(Souls, ATapReleasedBeforeTheRepeatTakesOneStep) {
    SoulExp(1e9);
    ASSERT_TRUE(LevelUpButton().Hold());
    w.Run(0.2);
    LevelUpButton().Release(true);
    EXPECT_EQ(record().soulLevel, 1);
    w.Run(1);
    EXPECT_EQ(record().soulLevel, 1);
}

TEST_F(Souls, OrbsAddTheirStageValueTimesTheHotTimeFactor) {
    struct Case {
        int stage;
        bool hot;
        double gain;
    };
    for (const Case& c : {Case{9, false, 50}, Case{10, false, 53.0604}, Case{9, true, 100}, Case{10, true, 106.1208}}) {
        SCOPED_TRACE(c.stage);
        // The factor is 2 in all four cases, so the flag alone decides whether it counts: stage 10
        // gives 53.0604 without it and 106.1208 with it.
        game->isHotTime = c.hot;
        game->hotTime = 2;
        SoulExp(0);
        souls->GetExp(c.stage);
        EXPECT_NEAR(record().soulExp.ToDouble(), c.gain, 1e-9);
    }
}

TEST_F(Souls, TheRedDotWaitsForStageFiveHundredButThePanelButtonDoesNot) {
    SoulExp(125000);
    record().maxStageIndex = 499;
    EXPECT_FALSE(souls->CheckUpgrade());
    souls->UpdateUI();
    EXPECT_EQ(Get("SoulLevelUpButton").GetComponent<engine::Image>()->sprite, "UI/Buttons/Btn_Purple");
    record().maxStageIndex = 500;
    EXPECT_TRUE(souls->CheckUpgrade());
    // One point under 50^3, so the stage is high enough and the experience is what fails.
    SoulExp(124999);
    EXPECT_FALSE(souls->CheckUpgrade());
}

class SoulSaves : public GrowthFixture {};

TEST_F(SoulSaves, ALevelUpSavesAtOnceAndAnOrbWaitsForTheNextSave) {
    Serve();
    Build();
    SoulManager& souls = *SoulManager::Instance();
    record().soulExp = BigValue(125000.0);
    const std::size_t before = server.UploadTags().size();
    souls.GetExp(500);
    // The condition is never true, so this simply lets half a second pass, in which an upload
    // caused by the orb would show up.
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(server.UploadTags().size(), before);
    souls.LevelUp();
    ASSERT_TRUE(RunUntil([&] { return Uploads("soulStat_upgrade") == 1; }));
}

}  // namespace
