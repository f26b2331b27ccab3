/*
 * Checks levelling, awakening, decomposing and drawing of the advanced relics and their hextech
 * counterparts, mostly through the buttons on the relic panel. Tests write levels, copies, tiers
 * and rubies straight into the record, open a tab, act, and then compare the record, the texts and
 * the toasts. Levels feed the tier: their sum is the exp that lets the tier rise, a higher tier
 * lifts the level gate, and tier 5 of the advanced relics unlocks the hextech tab. Saves reach the
 * server later, so their tags are waited for with RunUntil and compared without regard to order.
 */
#include "RelicFixture.h"

#include "equipment/RelicKind.h"
#include "startup/NavManager.h"

#include "engine/ui/Slider.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using AdvRelics = RelicFixture;
// Used both as tab indexes and to choose the relic kind in Row and Kind.
constexpr int kAdv = 1;
constexpr int kHex = 2;

TEST_F(AdvRelics, LevelsCostTheirStepsAndStopAtGatesAndTheCap) {
    struct Case {
        const char* what;
        int level, tier, copies;
        int levelAfter, copiesAfter;
        const char* toast;
    };
    // The cost is 1 plus the tens digit of the level within its hundred: level 10 costs 2, level
    // 99 costs 10 and level 100 starts at 1 again. A gate stands at (tier + 1) x 100, so tier 0
    // stops at 100, while 500 is the final cap. A refused level takes no copies.
    const Case cases[] = {
        {"level 0 costs 1", 0, 0, 5, 1, 4, ""},
        {"level 10 costs 2", 10, 0, 5, 11, 3, ""},
        {"level 99 costs 10", 99, 0, 10, 100, 0, ""},
        {"level 100 after the tier rose costs 1 again", 100, 1, 5, 101, 4, ""},
        {"a gate waits for the tier", 100, 0, 50, 100, 50, "각성 후 강화할 수 있습니다."},
        {"the cap", 500, 5, 50, 500, 50, "최대 레벨입니다."},
        {"too few copies", 99, 0, 9, 99, 9, "유물이 부족합니다."},
    };
    Build();
    OpenRelics(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The successful cases expect an empty toast, so one left by the case before would fail
        // them.
        ClearToast();
        Record().advRelicLevels[0] = c.level;
        Record().advRelicLevel = c.tier;
        Record().advRelicCounts[0] = c.copies;
        Row(kAdv, 0).ReinforceRelic();
        EXPECT_EQ(Record().advRelicLevels[0], c.levelAfter);
        EXPECT_EQ(Record().advRelicCounts[0], c.copiesAfter);
        EXPECT_EQ(LastToast(), c.toast);
    }
}

TEST_F(AdvRelics, AHundredLevelsTake550CopiesThroughTheButton) {
    Build();
    // Ten levels at each cost from 1 to 10 take 10 x 55 = 550 copies.
    Record().advRelicCounts[4] = 550;
    Record().advRelicLevel = 1;   // past the first gate, to see it stop at 100 x 2
    OpenRelics(kAdv);
    engine::GameObject& row = In(relicPanel, "AdvRelicItem4");
    for (int i = 0; i < 100; ++i) PressIn(row, "ReinforceButton");
    EXPECT_EQ(Record().advRelicLevels[4], 100);
    EXPECT_EQ(Record().advRelicCounts[4], 0);
    EXPECT_EQ(Text(Row(kAdv, 4).RelicCountText), "강화하기 ( 1 / <color=#FF0000>0</color> )");
    EXPECT_EQ(Sprite(Row(kAdv, 4).ReinforceButtonImage), "UI/Buttons/Btn_Disable");
}

TEST_F(AdvRelics, HoldingTakesTwoLevelsAfterHalfASecondThenOneEveryTwentiethAndStopsWhenShort) {
    Build();
    Record().advRelicCounts[0] = 6;   // levels 0 to 5 cost 1 each
    OpenRelics(kAdv);
    auto* button = In(&In(relicPanel, "AdvRelicItem0"), "ReinforceButton").GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Hold counts as a press at once and then keeps the button down until Release.
    button->Hold();
    EXPECT_EQ(Record().advRelicLevels[0], 1);   // the press
    w.Run(0.45);
    EXPECT_EQ(Record().advRelicLevels[0], 1);
    // This passes 0.52 s in all, just beyond the half second at which the repeat starts.
    w.Run(0.07);
    EXPECT_EQ(Record().advRelicLevels[0], 3);   // two at once
    w.Run(0.05);
    EXPECT_EQ(Record().advRelicLevels[0], 4);
    // Time enough for about ten more steps, but only two copies are left: the level stops at 6,
    // and the next try shows the toast and ends the repeat.
    w.Run(0.5);
    EXPECT_EQ(Record().advRelicLevels[0], 6);
    EXPECT_EQ(LastToast(), "유물이 부족합니다.");
    ClearToast();
    w.Run(0.5);
    EXPECT_EQ(LastToast(), "");   // the repeat ended
    button->Release();
}

TEST_F(AdvRelics, TheTierRisesOnlyOnTheExactSumAndOpensTheHextechTabAtFive) {
    Build();
    auto& levels = Record().advRelicLevels;
    for (auto& l : levels) l = 100;
    // Eight relics at 100 and one at 99 give 899, one short of the 900 needed. The last level
    // costs 10 copies, which the next line supplies.
    levels[8] = 99;
    Record().advRelicCounts[8] = 10;
    OpenRelics(kAdv);
    AdvRelicGatcha& adv = Kind(kAdv);
    EXPECT_EQ(Text(adv.AdvRelicTitleText), "고급 유물 Lv.0<color=#C1B2F3><size=24>  |  EXP : 899 / 900</size></color>");
    EXPECT_EQ(Sprite(adv.AdvReinforceButtonImage), "UI/Buttons/Btn_Disable");
    EXPECT_EQ(Text(adv.MaxAdvRelicLevelText), "Max Lv.5");
    // Pressed while one point short, to show that the tier stays where it is.
    PressIn(relicPanel, "AdvReinforceButton");
    EXPECT_EQ(Record().advRelicLevel, 0);

    PressIn(In(relicPanel, "AdvRelicItem8"), "ReinforceButton");
    w.Run(1.1);   // past the unforced saves' one-second gate
    EXPECT_EQ(adv.exp, 900);
    EXPECT_EQ(Sprite(adv.AdvReinforceButtonImage), "UI/Buttons/Btn_Red");
    EXPECT_TRUE(adv.ToggleObjs[0]->activeSelf());
    PressIn(relicPanel, "AdvReinforceButton");
    EXPECT_EQ(Record().advRelicLevel, 1);
    // The goal is 900 for each tier to come, so after the first rise it is 2 x 900 = 1800 while
    // the exp stays at 900.
    EXPECT_EQ(Text(adv.AdvRelicTitleText), "고급 유물 Lv.1<color=#C1B2F3><size=24>  |  EXP : 900 / 1800</size></color>");
    ASSERT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 2; }));
    // Each save goes out after its own time check, so the two can reach the server in either order.
    EXPECT_THAT(server.UploadTags(), testing::UnorderedElementsAre("ReinforceRelic", "AdvRelic AdvReinforce"));

    // Tier 4 with every relic at its gate: the hextech tab still refuses, until the fifth rise.
    for (auto& l : levels) l = 500;
    Record().advRelicLevel = 4;
    // The record was written directly, so the screen has to count again: 9 x 500 = 4500, which is
    // the goal of the fifth rise, 5 x 900.
    adv.SetRelicCount();
    Tab& hextech = *tabs->Tabs[kHex];
    // Called by hand only for the locked state. Further down the lock is expected to open through
    // the awakening button alone.
    hextech.CheckIsLock();
    tabs->OnClickTab(kHex);
    EXPECT_EQ(LastToast(), "고급 유물 각성 5레벨 이상 달성 시 잠금 해제");
    EXPECT_FALSE(tabs->Panels[kHex]->activeSelf());
    PressIn(relicPanel, "AdvReinforceButton");
    EXPECT_EQ(Record().advRelicLevel, 5);
    EXPECT_EQ(Text(adv.AdvRelicTitleText), "고급 유물 Lv.MAX<color=#C1B2F3><size=24>  |  EXP : MAX</size></color>");
    EXPECT_FALSE(hextech.isLock);
    tabs->OnClickTab(kHex);
    EXPECT_TRUE(tabs->Panels[kHex]->activeSelf());
}

TEST_F(AdvRelics, DecomposingGivesRubiesForEverySpareCopyThroughThePopup) {
    struct Case {
        int tab;
        double rubies;
        const char* tag;
    };
    Build();
    // Tier 5 is needed for the second case, as the hextech tab is locked below it.
    Record().advRelicLevel = 5;
    // Three spare copies are broken up in each case, at 500 rubies a copy for the advanced relic
    // and 2500 for the hextech one.
    for (const Case& c : {Case{kAdv, 1500, "DecomposeRelic"}, Case{kHex, 7500, "DecomposeHexRelic"}}) {
        SCOPED_TRACE(c.tag);
        // Starting from 0 makes the balance afterwards equal to what the decomposing paid.
        Record().gemData.ruby = 0;
        const RelicKind& kind = Kind(c.tab).kind();
        // The kind hands out its own list of counts, so one loop body serves both relic kinds.
        kind.Counts(Record())[2] = 3;
        OpenRelics(c.tab);
        PressIn(In(relicPanel, (c.tab == kAdv ? "AdvRelicItem2" : "HextechRelicItem2")), "DecomposeButton");
        EXPECT_EQ(kind.Counts(Record())[2], 0);
        EXPECT_DOUBLE_EQ(Record().gemData.ruby, c.rubies);
        ASSERT_EQ(Rewards().size(), 1u);
        EXPECT_EQ(Rewards()[0].gemType, "ruby");
        EXPECT_EQ(Sprite(Row(c.tab, 2).DecomposeButtonImage), "UI/Buttons/Btn_Disable");
        PressIn(In(relicPanel, (c.tab == kAdv ? "AdvRelicItem2" : "HextechRelicItem2")), "DecomposeButton");   // nothing left
        EXPECT_DOUBLE_EQ(Record().gemData.ruby, c.rubies);
    }
    EXPECT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 2; }));
    // Each save goes out after its own time check, so the two may land in either order.
    EXPECT_THAT(server.UploadTags(), testing::UnorderedElementsAre("DecomposeRelic", "DecomposeHexRelic"));
}

TEST_F(AdvRelics, DrawsFillSpareCopiesUpTo550AndTheHextechPageHasItsOwnTexts) {
    Build();
    Record().advRelicLevel = 5;
    Record().gemData.ruby = 250000;
    auto& counts = Record().hextechRelicCounts;
    // With every relic full except number 5, a random draw has only one place to land, which makes
    // the outcome certain.
    for (auto& c : counts) c = RelicKind::kDrawCap;
    counts[5] = RelicKind::kDrawCap - 1;   // 549 can still be drawn, once
    Record().hextechRelicLevels[1] = 200;
    Record().hextechRelicLevel = 1;        // relic 1 at its gate
    OpenRelics(kHex);
    AdvRelicGatcha& hex = Kind(kHex);
    EXPECT_EQ(Text(hex.Gatcha1Price), "25,000");
    EXPECT_EQ(Text(hex.Gatcha10Price), "250,000");
    EXPECT_EQ(Text(hex.MaxAdvRelicLevelText), "Max Lv.10");
    // Finding the text at position 0 means the title starts with it; the exp part that follows is
    // left out.
    EXPECT_EQ(Text(hex.AdvRelicTitleText).rfind("마법공학 유물 Lv.1", 0), 0u);
    EXPECT_EQ(Text(Row(kHex, 1).TitleText), FormatText(sheets.hextechRelicInfo[1].title, "200"));
    EXPECT_EQ(Text(Row(kHex, 1).RelicCountText), "MAX ( 550 )");

    PressIn(relicPanel, "HextechRelicGatchaButton");
    EXPECT_EQ(counts[5], RelicKind::kDrawCap);
    EXPECT_DOUBLE_EQ(Record().gemData.ruby, 250000 - 2500);
    ASSERT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards()[0].itemType, EnumManager::RewardItem::HextechRelic);
    ClearToast();
    PressIn(relicPanel, "HextechRelicGatchaButton");
    EXPECT_EQ(LastToast(), "모든 유물을 최대치로 보유중입니다.");
    // A copy spent on a level makes room again: the level-up refreshes the working counts.
    PressIn(In(relicPanel, "HextechRelicItem0"), "ReinforceButton");
    // Relic 0 paid one copy for its first level, so it is now the only one below the cap and the
    // next draw must go to it.
    EXPECT_EQ(hex.numberCounts[0], RelicKind::kDrawCap - 1);
    Record().gemData.ruby = 25000;
    PressIn(relicPanel, "HextechRelicGatchaButton");
    EXPECT_EQ(counts[0], RelicKind::kDrawCap);
    // The draws' and the level-up's saves race through their time checks: any order is fine.
    auto drawSaved = [&] {
        // Looks only for the draw's tag, since the level-up's save may come before or after it.
        auto tags = server.UploadTags();
        return std::find(tags.begin(), tags.end(), "get_hextech_relic_1") != tags.end();
    };
    EXPECT_TRUE(RunUntil(drawSaved));
}

}  // namespace
