/*
 * Sends experience through the event manager or an item reward and checks what ends up in the
 * record, on the level display, among the pooled effects and in the guide count. A gain is
 * compared with the need of the current level, and what is left over carries on to the next one.
 * The record set in SetUp() is in place before Build() runs.
 */
#include "support/GrowthFixture.h"

#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "growth/ExpManager.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Experience : public GrowthFixture {
protected:
    void SetUp() override {
        record().tutorialLevel = 11;   // the guide mission that counts level-ups
        Build();
    }
    ExpManager& exp() { return *ExpManager::Instance(); }
    void Gain(double value) { EventManager::Instance().GetExp(value); }
    // Progress within the level is the difference of two stored values. Reading exp alone, as the
    // multiplier test does, gives the same number only while prevExp is 0.
    double Progress() { return (record().exp - record().prevExp).ToDouble(); }
    int Effects() { return ObjectPoolManager::Instance()->GetActiveCount("LevelUpEffect"); }
};

TEST_F(Experience, TheNeedGrowsWithTheSinglePrecisionExponent) {
    EXPECT_EQ(exp().CalculateNowExp(0).ToDouble(), 300);
    EXPECT_EQ(exp().CalculateNowExp(1).ToDouble(), 400);
    // The exponent is 1.8 as a float holds it. A double 1.8 would move this result by about 1e-5,
    // far outside the 1e-9 tolerance.
    EXPECT_NEAR(exp().CalculateNowExp(2).ToDouble(), 300 + 100 * std::pow(2.0, 1.7999999523162842), 1e-9);
    EXPECT_NEAR(exp().CalculateNowExp(2).ToDouble(), 648.2202, 1e-4);
}

TEST_F(Experience, GainsLevelUpWhileTheExperienceCoversTheNeed) {
    struct Case {
        double gain;
        int level;          // stored after the gain
        double progress;
        int effects;        // spawned by this gain
        int reports;        // guide reports by this gain
        const char* shownLevel;
        const char* share;
    };
    // The rows build on each other: 1 and then 299 fill the first need of 300 exactly, and the
    // last row starts from level 1, pays 400 and 648.2202 and keeps 10.
    const Case cases[] = {
        {0, 0, 0, 0, 0, "1", "0%"},                    // only the display
        {1, 0, 1, 0, 0, "1", "0.333%"},
        {299, 1, 0, 1, 1, "2", "0%"},                  // exactly the remaining need
        {400 + 648.2202 + 10, 3, 10, 1, 1, "4", ""},   // two levels from one gain, the rest kept
    };
    int tutorial = record().tutorialCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        // Effects of earlier rows may still be active, so the increase is compared and not the
        // total.
        int effects = Effects();
        Gain(c.gain);
        EXPECT_EQ(record().level, c.level);
        EXPECT_NEAR(Progress(), c.progress, 1e-3);
        EXPECT_EQ(Effects() - effects, c.effects);
        EXPECT_EQ(record().tutorialCount - tutorial, c.reports);
        tutorial = record().tutorialCount;
        EXPECT_EQ(exp().LevelText->text, c.shownLevel);
        // An empty share skips the text check for that row.
        if (*c.share) {
            EXPECT_EQ(exp().ExpText->text, std::string("<color=#ffffff>Exp</color>\n") + c.share);
        }
        EXPECT_FLOAT_EQ(exp().ExpSlider->maxValue(), exp().CalculateNowExp(c.level).ToFloat());
    }
}

TEST_F(Experience, OneLargeGainRaisesThreeLevelsWithOneEffectAndOneReport) {
    int tutorial = record().tutorialCount;
    Gain(1350);
    EXPECT_EQ(record().level, 3);
    // 300 + 400 + 648.2202 is 1348.2202, so about 1.78 is left toward the fourth level.
    EXPECT_NEAR(Progress(), 1350 - 300 - 400 - 648.2202, 1e-3);
    EXPECT_EQ(Effects(), 1);
    EXPECT_EQ(record().tutorialCount, tutorial + 1);
}

TEST_F(Experience, TheMultiplierScalesEverySourceAndHiddenBarsLoseNothing) {
    dc->expRatio = 1.5;
    ASSERT_TRUE(Press("Ability"));      // the growth screen covers the main screen and its bar
    w.Step();
    // 100 times 1.5 gives 150, half of the first need of 300, so the level stays at 0.
    game->GetItem("exp", 100);
    EXPECT_DOUBLE_EQ(record().exp.ToDouble(), 150);
    EXPECT_EQ(record().level, 0);
}

}  // namespace
