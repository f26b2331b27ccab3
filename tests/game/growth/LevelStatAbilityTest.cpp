/*
 * Checks the level-stat tab, where points earned by levels are spent on capped stats in several
 * presets. A level gives ten points, and what is left is worked out from the levels stored in the
 * selected preset, so changing the record changes the budget. Buying, switching presets and
 * resetting go through the real buttons, and the record, points, texts and guide count are
 * compared afterwards. Most tests use a tab already opened by SetUp(); the upload test has its own
 * fixture so that the server is there before the build.
 */
#include "support/GrowthFixture.h"

#include "core/EventManager.h"
#include "core/HoldToRepeat.h"
#include "growth/BuyStepSelector.h"
#include "growth/LevelStatAbility.h"
#include "startup/CheckManager.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Tab 1 opens at guide mission 16, the mission that counts level-stat steps; these records are on it.
class LevelStats : public GrowthFixture {
protected:
    void SetUp() override {
        record().tutorialLevel = 15;
        Build();
        OpenGrowth(1);
    }
    void Step(int index) {
        ASSERT_TRUE(Press("LevelStatRate" + std::to_string(index)));
        w.Step();
    }
    LevelStat& Preset(int i) { return record().LevelStats[static_cast<std::size_t>(i)]; }
    int Points() { return dc->GetLevelStoneCount(); }
    int ToastCount(const std::string& text) {
        int n = 0;
        for (const auto& t : Toasts()) n += t == text;
        return n;
    }
    // Raises the event that a change of step raises, so panels redraw after the record was edited
    // directly, while the step stays as it is.
    void Refresh() {
        EventManager::Instance().SelectAbilityRate();
        w.Step();
    }
};

TEST_F(LevelStats, AStepBuysUpToTheCapForItsPriceAndShowsWhatItReaches) {
    struct Case {
        const char* panel;
        int LevelStat::*field;
        int level, step;
        int levelAfter;
        const char* price, *current, *next;
    };
    // Attack and HP show 10% plus 1% per level, gold 10% plus 0.1%. A level costs 1 point for
    // attack, 2 for HP and 3 for gold. From 17 at x10 only three levels fit below the cap of 20,
    // so HP pays 3 * 2 = 6.
    const Case cases[] = {
        {"Atk_LevelStat", &LevelStat::attackLevel, 0, 0, 1, "1", "10%", "11%"},
        {"Atk_LevelStat", &LevelStat::attackLevel, 17, 1, 20, "3", "27%", "30%"},    // maxlv - 3 at x10: 3 levels
        {"Atk_LevelStat", &LevelStat::attackLevel, 10, 1, 20, "10", "20%", "30%"},   // maxlv - 10 at x10: not clipped
        {"Hp_LevelStat", &LevelStat::hpLevel, 17, 1, 20, "6", "27%", "30%"},         // 3 levels x price 2
        {"GoldRatio_LevelStat", &LevelStat::goldRatioLevel, 0, 0, 1, "3", "10%", "10.1%"},   // one decimal, shortest form
        {"GoldRatio_LevelStat", &LevelStat::goldRatioLevel, 5, 0, 6, "3", "10.6%", "10.7%"},
    };
    record().level = 100;   // 1000 points
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " at " + std::to_string(c.level));
        // Clearing the preset gives back the points of the row before, so each row starts with the
        // budget its own level leaves.
        Preset(0) = LevelStat{};
        Preset(0).*c.field = c.level;
        Step(c.step);
        EXPECT_EQ(Text(c.panel, "PriceText"), c.price);
        EXPECT_EQ(Text(c.panel, "CurrentValueText"), c.current);
        EXPECT_EQ(Text(c.panel, "NextValueText"), c.next);
        EXPECT_EQ(Text(c.panel, "AbilityValueInfoText"), c.current);
        EXPECT_EQ(ButtonSprite(c.panel), "UI/Buttons/Btn_Purple");
        const int before = Points();
        BuyButton(c.panel).Press();
        EXPECT_EQ(Preset(0).*c.field, c.levelAfter);
        // The shown price must be exactly what the purchase takes, also when the step is clipped.
        EXPECT_EQ(before - Points(), std::stoi(c.price));
    }
    // At the cap: MAX, no marker, and a press does nothing and says nothing.
    Preset(0).attackLevel = 20;
    Refresh();
    EXPECT_EQ(Text("Atk_LevelStat", "PriceText"), "MAX");
    EXPECT_EQ(Text("Atk_LevelStat", "NextValueText"), "");
    EXPECT_FALSE(Below(Get("Atk_LevelStat"), "NextImageObject")->activeSelf());
    BuyButton("Atk_LevelStat").Press();
    EXPECT_EQ(Preset(0).attackLevel, 20);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(LevelStats, PointsEqualToThePriceSufficeAndOneLessToasts) {
    record().level = 1;   // 10 points
    // One defence level costs one point, which leaves 9 of the 10.
    Preset(0).defLevel = 1;
    Step(1);
    Refresh();
    // 9 points left against a price of 10: refused, the button disabled.
    EXPECT_EQ(ButtonSprite("Atk_LevelStat"), "UI/Buttons/Btn_Disable");
    BuyButton("Atk_LevelStat").Press();
    EXPECT_EQ(Preset(0).attackLevel, 0);
    EXPECT_EQ(ToastCount(LevelStatAbility::kShortPoints), 1);

    // Taking the level back returns its point, so the budget now equals the price of 10 and the
    // purchase must go through and leave 0.
    Preset(0).defLevel = 0;
    Refresh();
    EXPECT_EQ(ButtonSprite("Atk_LevelStat"), "UI/Buttons/Btn_Purple");
    BuyButton("Atk_LevelStat").Press();
    EXPECT_EQ(Preset(0).attackLevel, 10);
    EXPECT_EQ(Points(), 0);
}

TEST_F(LevelStats, AHoldWithTooFewPointsToastsEachStepUntilReleaseAndAHoldToTheCapEndsByItself) {
    record().level = 0;
    auto& hold = *BuyButton("Atk_LevelStat").gameObject().GetComponent<HoldToRepeat>();
    ASSERT_TRUE(BuyButton("Atk_LevelStat").Hold());
    w.Run(0.62);   // the press, 0.5 s, 0.55 s, 0.6 s
    // With no points at all, the press and the three repeats each toast and the hold stays alive.
    // The gold panels differ: there a shortage ends the hold.
    EXPECT_EQ(ToastCount(LevelStatAbility::kShortPoints), 4);
    EXPECT_TRUE(hold.holding());
    BuyButton("Atk_LevelStat").Release(true);
    EXPECT_FALSE(hold.holding());
    EXPECT_EQ(Preset(0).attackLevel, 0);
    // Old toasts have to be gone, because the second half expects none.
    w.Run(3);   // the toasts go

    record().level = 100;
    Preset(0).attackLevel = 17;
    ASSERT_TRUE(BuyButton("Atk_LevelStat").Hold());
    w.Run(0.62);
    // The press and the repeats at 0.5 s and 0.55 s buy levels 18, 19 and 20. The next try finds
    // the cap and ends the hold without a toast.
    EXPECT_EQ(Preset(0).attackLevel, 20);
    EXPECT_FALSE(hold.holding());
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(LevelStats, EachPresetSpendsItsOwnLevelsAgainstTheSameBudget) {
    record().level = 10;
    Preset(0).attackLevel = 30;   // a stored level past the cap still spends its points
    Preset(2).hpLevel = 5;
    // The points spent follow the stored level, not the cap of 20: 30 levels cost 30.
    EXPECT_EQ(Points(), 100 - 30);
    ASSERT_TRUE(Press("LevelStatPreset2"));
    w.Step();
    EXPECT_EQ(record().combinePresetDatas[0].statPresetIndex, 2);
    // Five HP levels at 2 points each, taken from the same 100; what preset 0 spent does not count
    // here.
    EXPECT_EQ(Points(), 100 - 10);
    EXPECT_EQ(Text("LevelStatPage", "LevelStoneText"), "90");
    EXPECT_EQ(Text("Hp_LevelStat", "CurrentLevelText"), "Lv.5");
    EXPECT_EQ(Get("LevelStatPreset2").GetComponent<engine::Image>()->sprite, "UI/Tab/On");
    EXPECT_EQ(Get("LevelStatPreset0").GetComponent<engine::Image>()->sprite, "UI/Tab/Off");
    EXPECT_EQ(Preset(0).attackLevel, 30);   // the other presets are untouched
}

TEST_F(LevelStats, ResetReturnsThePointsOfThePresetInUse) {
    record().level = 10;
    Preset(0).attackLevel = 4;
    Preset(0).goldRatioLevel = 2;
    Preset(1).attackLevel = 7;
    // The levels were written directly, so the totals are recomputed first. Otherwise the copy
    // taken next would lack the attack levels, and the drop after the reset could not be seen.
    dc->SetAbility();
    BigValue atk = dc->atk;
    ASSERT_TRUE(Press("ResetLevelStatButton"));
    w.Step();
    EXPECT_EQ(Points(), 100);
    EXPECT_EQ(Preset(0).attackLevel, 0);
    EXPECT_EQ(Preset(0).goldRatioLevel, 0);
    EXPECT_EQ(Preset(1).attackLevel, 7);
    EXPECT_EQ(Text("Atk_LevelStat", "CurrentLevelText"), "Lv.0");
    EXPECT_LT(dc->atk, atk);   // the totals follow
}

TEST_F(LevelStats, EveryStepReportsTheChosenStepToTheGuideAlsoWhenClipped) {
    record().level = 100;
    Preset(0).attackLevel = 17;
    Step(1);
    int count = record().tutorialCount;
    BuyButton("Atk_LevelStat").Press();   // 3 levels bought, x10 reported
    EXPECT_EQ(Preset(0).attackLevel, 20);
    // The guide count moves by the selected step, not by the levels bought: 3 levels at x10 count
    // as 10.
    EXPECT_EQ(record().tutorialCount, count + 10);
}

TEST_F(LevelStats, TheStepOutlivesTheScreenAndOpeningItClearsTheNewLevelDot) {
    Step(2);
    EXPECT_EQ(LevelStatRate::rate, 100);
    CloseGrowth();
    // The level rises while the tab is closed, so that opening it again is what brings
    // statCheckLevel from 3 to 7.
    record().level = 7;
    record().statCheckLevel = 3;
    OpenGrowth(1);
    EXPECT_EQ(LevelStatRate::rate, 100);
    EXPECT_EQ(dc->statAbilityRateIndex, 2);
    EXPECT_EQ(record().statCheckLevel, 7);
    EXPECT_EQ(Get("LevelStatRate2").GetComponent<engine::Image>()->sprite, "AbilityRate/Select");
}

// The level-stat tab drawn offscreen, part spent on preset 2 at x10 (51 of 120 points left). The picture goes to
// $SCREENSHOT_DIR when it is set (to look at it), else to the test's own folder.
TEST_F(LevelStats, TheTabIsDrawn) {
    // Without a Korean font or an offscreen renderer no picture can be made, so the test is
    // skipped and not failed.
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    record().level = 12;
    // These levels spend 20 * 1 + 17 * 2 + 5 * 3 = 69 of the 120 points. Attack stands at its cap
    // and HP three below it, so the picture shows a finished row next to a clipped one.
    Preset(1).attackLevel = 20;
    Preset(1).hpLevel = 17;
    Preset(1).goldRatioLevel = 5;
    ASSERT_TRUE(Press("LevelStatPreset1"));
    Step(1);
    w.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "level_stats.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // The size only shows that a picture was written; its content is left to the eye.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

class LevelStatSaves : public GrowthFixture {};

TEST_F(LevelStatSaves, TheAttackRowAndTheResetSendNoSaveTheOtherRowsTheirTag) {
    record().tutorialLevel = 15;
    record().level = 100;
    Serve();
    Build();
    OpenGrowth(1);
    BuyButton("Atk_LevelStat").Press();
    ASSERT_TRUE(Press("ResetLevelStatButton"));
    // The defence purchase must not fall into the same second as an earlier save, or its upload
    // could be held back.
    w.Run(1.5);   // past the one-second gate
    BuyButton("Def_LevelStat").Press();
    // The attack purchase and the reset came first, so waiting for the defence tag gives theirs
    // time to show up. The loop then checks that neither did.
    ASSERT_TRUE(RunUntil([&] { return Uploads("upgrade_stat_방어력") == 1; }));
    for (const std::string& tag : server.UploadTags()) {
        EXPECT_EQ(tag.find("공격력"), std::string::npos) << tag;
        EXPECT_EQ(tag.find("reset"), std::string::npos) << tag;
    }
}

}  // namespace
