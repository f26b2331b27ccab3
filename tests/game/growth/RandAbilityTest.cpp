/*
 * Tests the tab where slots hold a random stat line that is rerolled for dice. A tap or a hold on
 * a slot's button has to get past the tower floor lock, the player's stop guards and the dice
 * price before a new line is written to the ability preset in use. When a guard stops it, one of
 * two confirmation panels opens, and confirming there rerolls without asking the guards again. The
 * tests write lines, filters and dice straight into the record, drive the buttons and compare
 * dice, mission counters, totals and labels. The last ones cover preset switches, a rendered
 * picture and the uploads.
 */
#include "support/GrowthFixture.h"

#include "battle/CharacterHp.h"
#include "growth/AbilityPresetTab.h"
#include "growth/RandAbility.h"
#include "growth/RandAbilityPanel.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Guide mission 24 (three random-ability rerolls) is the one in progress: tab 3 is open. The first
// three slots cost 2, 3 and 4 dice; slot 3 needs floor 5 of the infinity tower.
class RandAbilities : public GrowthFixture {
protected:
    void SetUp() override {
        // The level counts from zero, so 23 is mission 24.
        record().tutorialLevel = 23;
        auto& locks = sheets.randomStatLockInfo;
        for (int s = 0; s < 4; ++s) {
            locks[static_cast<std::size_t>(s)].price = s + 2;
            locks[static_cast<std::size_t>(s)].rate = 1;
            locks[static_cast<std::size_t>(s)].towerIndex = s == 3 ? 5 : 0;
        }
        // All stats share one range, so an expected percentage depends on the grade alone: 최상급
        // gives 0.042 and 초월급 the full 0.05.
        for (auto& row : sheets.randomStatInfo) row.minValue = 0.01f, row.maxValue = 0.05f;
    }
    void Open() {
        Build();
        OpenGrowth(3);
    }
    // Returns a reference into the record. Preset 0 is the default because it is the one in use
    // unless a test switches.
    AbilityData& Line(int slot, int preset = 0) {
        return record().AbilityDataPresets[static_cast<std::size_t>(preset)].AbilityDatas[static_cast<std::size_t>(slot)];
    }
    // The argument is the position on the visible page, not the slot number. The two agree only on
    // the first page.
    std::string Slot(int view, const char* label) { return Text("RandAbility" + std::to_string(view), label); }
    engine::Button& Reroll(int view) {
        return *Below(Get("RandAbility" + std::to_string(view)), "ResetButton")->GetComponent<engine::Button>();
    }
    // No time passes between press and release, so no repeat tick can fire and the release makes
    // the one attempt. The step afterwards lets an opened panel become visible.
    void Tap(int view) {
        ASSERT_TRUE(Reroll(view).Hold());
        Reroll(view).Release(true);
        w.Step();
    }
    engine::Toggle& Toggle(const std::string& name) { return *Get(name).GetComponent<engine::Toggle>(); }
    RandAbilityPanel& Panel() { return *Get("RandAbilityPage").GetComponent<RandAbilityPanel>(); }
    double Dice() { return record().gemData.dice; }
};

TEST_F(RandAbilities, TheGradeDrawFollowsTheOddsOfEachMode) {
    struct Case {
        bool highGrade;
        std::array<int, 5> counts;   // 일반 중급 상급 최상급 초월급 over d = 0..999
    };
    for (const Case& c : {Case{false, {500, 300, 165, 30, 5}}, Case{true, {0, 0, 650, 300, 50}}}) {
        std::array<int, 5> counts{};
        // Going through each draw once makes the counts exact instead of statistical: 5 of 1000 is
        // 0.5% for 초월급 in normal mode and 50 is 5% in high-grade mode.
        for (int d = 0; d < 1000; ++d) ++counts[static_cast<std::size_t>(RandAbility::GradeIndex(RandAbility::GradeOf(d, c.highGrade)))];
        EXPECT_EQ(counts, c.counts) << (c.highGrade ? "high grade" : "normal");
    }
}

TEST_F(RandAbilities, ASlotShowsItsLineItsPriceAndItsLock) {
    Line(1) = {"bossDmg", "최상급", 0};
    Open();
    EXPECT_EQ(Slot(0, "LevelText"), "Lv.1");
    EXPECT_EQ(Slot(0, "InfoText"), "-");   // a new line
    EXPECT_EQ(Slot(0, "GradeText"), "<color=#4B4B4B>[일반]</color>");
    EXPECT_EQ(Slot(0, "PriceText"), "2");
    EXPECT_EQ(Slot(1, "InfoText"), "보스 몬스터 피해량 + 4.2%");   // (0.01 + 0.8 x 0.04) x 100
    EXPECT_EQ(Slot(1, "GradeText"), "<color=#C827CF>[최상급]</color>");
    EXPECT_FALSE(Below(Get("RandAbility0"), "LockPanel")->activeInHierarchy());
    EXPECT_EQ(Slot(3, "LockInfoText"), "조건 : 무한의 탑 5층 돌파");
    EXPECT_TRUE(Below(Get("RandAbility3"), "LockPanel")->activeInHierarchy());
    // 4.2% x 1.04 is 4.368%, shown with two decimals.
    EXPECT_EQ(Text("RandAbilityView5", "AbilityRateText"), "4.37%");   // x 1.04, the 최상급 line multiplier
    EXPECT_EQ(Text("RandAbilityView0", "AbilityRateText"), "0%");   // the new line counts nowhere

    // High-grade mode: every price shows ten times.
    ASSERT_TRUE(Toggle("Check_3").Press());
    EXPECT_TRUE(record().randAbilityCheckRate);
    EXPECT_EQ(Slot(0, "PriceText"), "20");
    // The last page: slot 599 is its position 49.
    ASSERT_TRUE(Press("RandAbilityPage11"));
    // A page holds 50 slots, so slot 599 is 11 x 50 + 49. The label counts from one and reads 600.
    EXPECT_EQ(Slot(49, "LevelText"), "Lv.600");
    EXPECT_EQ(Get("RandAbilityPage11").GetComponent<engine::Image>()->sprite, "AbilityRate/Select");
}

TEST_F(RandAbilities, ATapIsOneRerollOnReleaseAndAHighGradeRerollCostsTenTimes) {
    struct Case {
        bool highGrade;
        double price;
        int mission;
    };
    record().gemData.dice = 1000;
    Open();
    for (const Case& c : {Case{false, 2, 1}, Case{true, 20, 10}}) {
        SCOPED_TRACE(c.highGrade ? "high grade" : "normal");
        // The mode is set in the record, not through the toggle, and the reroll takes it from
        // there.
        record().randAbilityCheckRate = c.highGrade;
        // An empty line shows "-", so the last check in this loop proves that this very reroll
        // filled and redrew it.
        Line(0) = AbilityData{};
        const double dice = Dice(), track = record().diceTimePackData.progress;
        const int mission = record().repeatMissionCount[5], guide = record().tutorialCount;
        ASSERT_TRUE(Reroll(0).Hold());
        // 0.3 s is shorter than the wait before the first repeat, so the release is the only thing
        // that rerolls.
        w.Run(0.3);   // the press itself rerolls nothing
        EXPECT_EQ(Dice(), dice);
        Reroll(0).Release(true);
        EXPECT_EQ(Dice(), dice - c.price);
        EXPECT_EQ(record().diceTimePackData.progress, track + c.price);
        // The repeat mission counts a high-grade reroll as ten, like its price, while the guide
        // mission below moves by one in both modes.
        EXPECT_EQ(record().repeatMissionCount[5], mission + c.mission);
        EXPECT_EQ(record().tutorialCount, guide + 1);
        EXPECT_GE(RandAbility::StatPosition(Line(0).statType), 0);
        if (c.highGrade) {
            // Grade index 2 is 상급, the lowest grade the high-grade draw can give.
            EXPECT_GE(RandAbility::GradeIndex(Line(0).grade), 2);
        }
        EXPECT_NE(Slot(0, "InfoText"), "-");
    }
}

TEST_F(RandAbilities, TooFewDiceToastAndStopAHold) {
    record().gemData.dice = 7;   // three rerolls of slot 0 and one die left
    Open();
    ASSERT_TRUE(Reroll(0).Hold());
    w.Run(1.0);
    EXPECT_EQ(Dice(), 1);
    EXPECT_FALSE(Reroll(0).gameObject().GetComponent<HoldToRepeat>()->holding());
    EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), "주사위가 부족합니다."), Toasts().end());
    // A copy is needed, since Line returns a reference that would follow a change and make the
    // comparison pass regardless.
    const AbilityData before = Line(0);
    Reroll(0).Release(true);   // the release tries once more and is refused too
    EXPECT_EQ(Dice(), 1);
    EXPECT_EQ(Line(0).statType, before.statType);
    EXPECT_EQ(Line(0).grade, before.grade);
}

TEST_F(RandAbilities, TheGuardsStopBeforeAnyDiceAreSpentInTheirOrder) {
    struct Case {
        const char* grade;
        const char* stat;
        bool level1, level2;
        int flag;       // the one stat filter set, -1 none
        int panel;      // 0 rerolled, 1 ResetAbilityPanel, 2 ResetAbilityPanel2
    };
    // Level 1 stops at 최상급 and 초월급, level 2 only at 초월급. If a stat filter is set as well, the stat
    // must match too. A matching 초월급 line opens the second panel, while the other grade stops open
    // the first. With no grade stop on, a matching filter alone opens the second. Flag 0 stands
    // for addAtk and flag 3 for def.
    const Case cases[] = {
        {"최상급", "addAtk", true, false, -1, 1},
        {"최상급", "addAtk", true, false, 0, 1},    // a match
        {"최상급", "addAtk", true, false, 3, 0},    // stat not flagged: no stop
        {"초월급", "addAtk", true, false, -1, 1},
        {"초월급", "addAtk", true, false, 0, 2},
        {"초월급", "addAtk", false, true, -1, 1},
        {"초월급", "addAtk", false, true, 0, 2},
        {"최상급", "addAtk", false, true, -1, 0},   // level 2 alone lets 최상급 through
        {"일반", "def", false, false, 3, 2},        // the filter alone stops whatever the grade
        {"일반", "addHp", false, false, 3, 0},
        {"상급", "def", true, false, 3, 0},         // a grade stop on: the filter alone does not stop
    };
    record().gemData.dice = 1000;
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.stat + " flag " + std::to_string(c.flag));
        record().randAbilityCheckLevel_1 = c.level1;
        record().randAbilityCheckLevel_2 = c.level2;
        record().abilityStatSetting.assign(8, false);
        if (c.flag >= 0) record().abilityStatSetting[static_cast<std::size_t>(c.flag)] = true;
        // A stop in the case before leaves its panel open, so both are closed by hand. Otherwise
        // the next case would see the old panel.
        Get("ResetAbilityPanel").SetActive(false);
        Get("ResetAbilityPanel2").SetActive(false);
        Line(0) = {c.stat, c.grade, 0};
        const double dice = Dice();
        Tap(0);
        EXPECT_EQ(Shown("ResetAbilityPanel"), c.panel == 1);
        EXPECT_EQ(Shown("ResetAbilityPanel2"), c.panel == 2);
        // A stop leaves the dice alone, and a reroll of slot 0 in normal mode takes 2.
        EXPECT_EQ(Dice(), c.panel ? dice : dice - 2);
        if (c.panel) {
            EXPECT_EQ(Line(0).grade, c.grade);
            // The panel keeps the slot it will reroll on confirmation; here that is slot 0.
            EXPECT_EQ(Panel().level, 0);
            EXPECT_EQ(Text(c.panel == 1 ? "ResetAbilityPanel" : "ResetAbilityPanel2", "PriceText"), "2");
        }
    }
}

TEST_F(RandAbilities, AHoldWithOnlyTheDefFilterStopsAtTheFirstDefLine) {
    // At 2 dice a reroll this pays for 50,000 of them, so the hold ends through the filter and not
    // through a shortage.
    record().gemData.dice = 100000;
    record().abilityStatSetting[3] = true;
    Open();
    ASSERT_TRUE(Reroll(0).Hold());
    // The rolls are random, so the hold gets plenty of time to meet a def line. The guard looks at
    // the current line before the next reroll, which is why the def line is still there at the
    // end.
    w.Run(20);
    EXPECT_EQ(Line(0).statType, "def");
    EXPECT_TRUE(Shown("ResetAbilityPanel2"));
    EXPECT_FALSE(Shown("ResetAbilityPanel"));
    EXPECT_FALSE(Reroll(0).gameObject().GetComponent<HoldToRepeat>()->holding());
    const double spent = 100000 - Dice();
    // The button has not been released, so dice spent during this second would mean the repeat was
    // still alive.
    w.Run(1);
    EXPECT_EQ(100000 - Dice(), spent);   // stopped
}

TEST_F(RandAbilities, ConfirmingRerollsWithoutGuardsAndShortDiceCloseOnlyTheFirstPanel) {
    // Exactly one reroll of slot 0. The confirmation below uses it up and leaves 0 dice for the
    // second half.
    record().gemData.dice = 2;
    record().randAbilityCheckLevel_1 = true;
    Line(0) = {"addAtk", "초월급", 0};
    Open();
    Tap(0);
    ASSERT_TRUE(Shown("ResetAbilityPanel"));
    const int guide = record().tutorialCount;
    ASSERT_TRUE(Below(Get("ResetAbilityPanel"), "ResetAbilityConfirm")->GetComponent<engine::Button>()->Press());
    // The level 1 stop is still on and the line was still 초월급, so the dice could only be spent
    // because a confirmation skips the guards.
    EXPECT_EQ(Dice(), 0);
    EXPECT_FALSE(Shown("ResetAbilityPanel"));
    EXPECT_EQ(record().tutorialCount, guide);   // no guide step for a confirmed reroll
    EXPECT_EQ(record().repeatMissionCount[5], 1);

    // Short dice: the first panel closes, the second stays open.
    Panel().OpenResetAbilityPanel(0);
    // A tap opens one panel at most, so both are opened directly to see which of them a failed
    // reroll closes.
    Panel().OpenResetAbilityPanel2(0);
    const AbilityData before = Line(0);
    Panel().ResetAbility();
    EXPECT_FALSE(Shown("ResetAbilityPanel"));
    EXPECT_TRUE(Shown("ResetAbilityPanel2"));
    EXPECT_EQ(Line(0).grade, before.grade);
}

TEST_F(RandAbilities, ASlotWhoseFloorIsNotClearedChangesNothing) {
    record().gemData.dice = 100;
    Open();
    const int before = record().tutorialCount;
    // The cover takes a finger's press; a press that reaches the button is refused as well.
    ASSERT_TRUE(Reroll(3).Hold());
    w.Run(1.0);
    Reroll(3).Release(true);
    // This goes round the button altogether: even the confirmation path must refuse a locked slot.
    Panel().OpenResetAbilityPanel(3);
    Panel().ResetAbility();
    EXPECT_EQ(Dice(), 100);
    EXPECT_TRUE(Line(3).statType.empty());
    EXPECT_EQ(record().tutorialCount, before);
    EXPECT_FALSE(Reroll(3).gameObject().GetComponent<HoldToRepeat>()->holding());
    EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), "조건 : 무한의 탑 5층 돌파"), Toasts().end());
}

TEST_F(RandAbilities, APresetSwitchMovesTheTotalsAndTheMaximumHitPointsAtOnce) {
    // The lines go into preset 2 while preset 0 is in use, so they count for nothing until the
    // switch.
    for (int s = 0; s < 3; ++s) Line(s, 2) = {"addHp", "초월급", 0};
    Open();
    const double hp = dc->hp.ToDouble();
    ASSERT_TRUE(Press("RandAbilityPreset2"));
    EXPECT_EQ(record().combinePresetDatas[0].abilityPresetIndex, 2);
    // Three lines of 0.05 add up to 0.15, and each 초월급 line multiplies the sum by 1.05. That gives
    // 0.15 x 1.157625 = 0.17364, which the label below shows as 17.36%.
    EXPECT_NEAR(dc->randAbility_addHp, 0.15 * 1.05 * 1.05 * 1.05, 1e-6);
    EXPECT_GT(dc->hp.ToDouble(), hp);
    EXPECT_EQ(Text("RandAbilityView1", "AbilityRateText"), "17.36%");
    EXPECT_EQ(Get("RandAbilityPreset2").GetComponent<engine::Image>()->sprite, "AbilityRate/Select");
    // The character need not exist in this world. If it does, its current hit points must equal
    // the new maximum right after the switch.
    if (CharacterHp* character = CharacterHp::Instance()) {
        EXPECT_EQ(character->hp, dc->hp);
    }
    ASSERT_TRUE(Press("RandAbilityPreset0"));
    EXPECT_EQ(dc->randAbility_addHp, 0);
}

TEST_F(RandAbilities, TheStandaloneTabsSwitchOnlyTheAbilityPresetOfThePresetInUse) {
    Line(0, 3) = {"addAtk", "초월급", 0};
    Build();
    auto& root = engine::GameObject::Create("AbilityPresetTab");
    // The object stays inactive while its image and text arrays are filled, and is switched on
    // only once every entry is set. The first tab is then expected to be drawn as selected.
    root.SetActive(false);
    auto& tabs = root.AddComponent<AbilityPresetTab>();
    for (int i = 0; i < 5; ++i) {
        tabs.TabImages[static_cast<std::size_t>(i)] = &engine::GameObject::Create("Tab", &root).AddComponent<engine::Image>();
        tabs.TabTexts[static_cast<std::size_t>(i)] = &engine::GameObject::Create("Text", &root).AddComponent<engine::Text>();
    }
    root.SetActive(true);
    EXPECT_EQ(tabs.TabImages[0]->sprite, "UI/Tab/On2");
    tabs.OnClickPreset(3);
    EXPECT_EQ(record().combinePresetDatas[0].abilityPresetIndex, 3);
    EXPECT_EQ(record().combinePresetDatas[1].abilityPresetIndex, 0);
    EXPECT_GT(dc->randAbility_addAtk, 0);
    EXPECT_EQ(tabs.TabImages[3]->sprite, "UI/Tab/On2");
    EXPECT_EQ(tabs.TabImages[0]->sprite, "UI/Tab/Off2");
    EXPECT_EQ(tabs.TabTexts[3]->color, engine::Color::white());
    // The tabs run from 0 to 4, so 5 must leave the stored index as it was.
    tabs.OnClickPreset(5);   // no such preset
    EXPECT_EQ(record().combinePresetDatas[0].abilityPresetIndex, 3);
}

// The tab drawn offscreen on a record with lines of every grade, for a look at it ($SCREENSHOT_DIR).
TEST_F(RandAbilities, TheTabIsDrawn) {
    // A machine without a Korean font or an offscreen renderer skips the test instead of failing
    // it.
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    const char* grades[] = {"일반", "중급", "상급", "최상급", "초월급"};
    // The slots get stat keys 0, 2 and 4 with the grades 상급, 최상급 and 초월급.
    for (int s = 0; s < 3; ++s) Line(s) = {RandAbility::StatKeys()[static_cast<std::size_t>(s * 2)], grades[s + 2], 0};
    record().randAbilityCheckLevel_1 = true;
    Open();
    w.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // An unset or empty variable falls back to the test's own data directory.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "random_abilities.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // The size only shows that a real picture was written; how the tab looks is left to a person.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// Adds nothing to its base. GoogleTest names a suite after the fixture class, so the upload test
// can be filtered on its own.
class RandAbilitySaves : public RandAbilities {};

TEST_F(RandAbilitySaves, ShowingSavesForcedAGuardAndAConfirmationSaveForcedARerollUnforced) {
    record().gemData.dice = 100;
    record().randAbilityCheckLevel_1 = true;
    Line(0) = {"addAtk", "초월급", 0};
    Serve();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Uploads("change_ability") == 1; }));
    // Level 1 is on and the line is 초월급, so the tap stops at the guard. The stop alone already
    // uploads, before any dice are spent.
    Tap(0);
    ASSERT_TRUE(RunUntil([&] { return Uploads("randAbility_force") == 1; }));
    ASSERT_TRUE(Below(Get("ResetAbilityPanel"), "ResetAbilityConfirm")->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(RunUntil([&] { return Uploads("randAbility_force") == 2; }));
    w.Run(1.5);
    // Slot 1 still has an empty line, so no guard can stop this tap. Slot 0 now holds a random
    // line that might be high enough to trigger one.
    Tap(1);
    ASSERT_TRUE(RunUntil([&] { return Uploads("randAbility") == 1; }));
}

}  // namespace
