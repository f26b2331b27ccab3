/*
 * Covers relic draws from the shared random routine up to the page buttons, the shown values and
 * the deep link into a tab. Caps decide how many draws are made, and rubies are charged for draws
 * made, not for draws asked. The page tests fill the record first and then open the tab or copy
 * the counts into the page, because the page holds numberCounts next to the record. Refused draws
 * are checked by their toast and by rubies and counts that stay as they were.
 */
#include "RelicFixture.h"

#include "core/GameController.h"
#include "startup/NavManager.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"



namespace {

using Relics = RelicFixture;


// ---- the shared draw routine ---------------------------------------------------------------

TEST(RelicDraw, ARelicAtItsCapIsNeverDrawnAgainAndTheSameSeedDrawsTheSame) {
    // The routine charges the shared player data, so a DataController is set up before the first
    // draw.
    TestWorld w;
    w.Add<DataController>("DataController");
    // Rubies and counts are reset inside the lambda, so two runs with one seed start from the same
    // state and can be compared.
    auto draw = [](std::uint64_t seed) {
        DataController::playerData().gemData.ruby = 100000;
        std::map<int, int> counts{{0, 0}, {1, 8}, {2, 9}};
        engine::RandomSource random(seed);
        // Asks for 100 draws at 300 rubies with a cap of 10 for each relic. The counts are raised
        // in place and the tally returned lists what was drawn. With 13 copies missing, 13 x 300 =
        // 3900 rubies are taken.
        auto tally = RelicGatcha::GenerateRandomNumbers(counts, [](int) { return 10; }, 100, 300, random, "없음");
        return std::make_pair(tally, counts);
    };
    const auto [tally, counts] = draw(7);
    // 10 + 2 + 1 copies were missing: the draw stops there and charges only what it made.
    EXPECT_EQ(counts, (std::map<int, int>{{0, 10}, {1, 10}, {2, 10}}));
    int drawn = 0;
    for (const auto& [relic, n] : tally) drawn += n;
    EXPECT_EQ(drawn, 13);
    EXPECT_DOUBLE_EQ(DataController::playerData().gemData.ruby, 100000 - 13 * 300);
    EXPECT_EQ(draw(7).first, tally);
}

// ---- the normal page -----------------------------------------------------------------------

TEST_F(Relics, TheDrawButtonsRefuseAndExplainWhy) {
    struct Case {
        const char* what;
        double ruby;
        int missing;           // copies missing over all relics
        bool locked;
        bool hundred;
        const char* toast;
    };
    Build();
    // The full price must be at hand even if fewer draws can be made: a hundred draws cost 30000,
    // so 29999 is refused although the one missing copy would cost 300. The other cases hold
    // exactly 30000, so rubies cannot be the reason there.
    const Case cases[] = {
        {"too few rubies for the full price", 29999, 1, false, true, "루비가 부족합니다."},
        {"every relic at its cap", 30000, 0, false, false, "모든 유물을 보유중입니다."},
        {"the menu locked remotely", 30000, 50, true, false, "잠긴 메뉴입니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& counts = Record().nomalRelicCounts;
        for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = sheets.nomalRelicInfo[i].maxCount;
        // The missing copies are all taken from relic 0; the others stay at their cap.
        counts[0] -= c.missing;
        Record().gemData.ruby = c.ruby;
        auto* game = GameController::Instance();
        game->menuLock = c.locked ? std::vector<std::string>{"relic"} : std::vector<std::string>{};
        game->lockMessages = {"잠긴 메뉴입니다."};
        // The tab is not reopened between cases, so the page's own counts are rewritten to match
        // the record.
        Nomal().numberCounts.clear();
        for (std::size_t i = 0; i < counts.size(); ++i) Nomal().numberCounts[static_cast<int>(i)] = counts[i];
        const std::vector<int> before = counts;
        // Despite the names, Gatcha draws ten and Gatcha10 a hundred.
        c.hundred ? Nomal().Gatcha10() : Nomal().Gatcha();
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(counts, before);
        EXPECT_DOUBLE_EQ(Record().gemData.ruby, c.ruby);
    }
}

TEST_F(Relics, ATenDrawWithSevenCopiesMissingGrantsSevenAndCountsTen) {
    Build();
    auto& counts = Record().nomalRelicCounts;
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = sheets.nomalRelicInfo[i].maxCount;
    // Four copies missing here and three below make room for seven draws, so a draw of ten must
    // fill both relics exactly, whatever the random order.
    counts[3] -= 4;
    counts[6] -= 3;
    // Exactly the price of ten draws. Seven are made, so 2100 is charged and 900 is left.
    Record().gemData.ruby = 3000;
    OpenRelics(0);
    EXPECT_EQ(Text(Nomal().Gatcha1Price), "3000");
    EXPECT_EQ(Text(Nomal().Gatcha10Price), "30000");
    const int mission = Record().repeatMissionCount[3];

    ASSERT_TRUE(PressIn(relicPanel, "RelicGatchaButton"));
    EXPECT_DOUBLE_EQ(Record().gemData.ruby, 3000 - 7 * 300);
    EXPECT_EQ(counts[3], sheets.nomalRelicInfo[3].maxCount);
    EXPECT_EQ(counts[6], sheets.nomalRelicInfo[6].maxCount);
    // The popup may split the seven copies over several entries, so the counts are summed rather
    // than the entries counted.
    double listed = 0;
    for (const RewardItemData& e : Rewards()) {
        EXPECT_EQ(e.itemType, EnumManager::RewardItem::Relic);
        EXPECT_TRUE(e.relicIndex == 3 || e.relicIndex == 6);
        listed += e.count;
    }
    EXPECT_EQ(listed, 7);
    EXPECT_EQ(Record().repeatMissionCount[3], mission + 10);   // the draws asked for
    EXPECT_TRUE(Shown(RewardManager::Instance()->RewardPopup));
    ASSERT_TRUE(RunUntil([&] { return !server.UploadTags().empty(); }));
    // Like the mission count, the tag carries the ten draws asked for, not the seven made.
    EXPECT_EQ(server.UploadTags().front(), "get_relic_10");
    // The row shows the new count.
    EXPECT_NE(Text(Nomal().RelicItems[3]->TitleText).find("<color=#703BFF>" + std::to_string(counts[3]) + "</color>"),
              std::string::npos);
}

TEST_F(Relics, RowsShowTheValueOfTheCopiesOwned) {
    struct Case {
        int relic, copies;
        double value;
    };
    // Relics 2 and 8 grow linearly; the others gain x1.2 for each full hundred.
    for (const Case& c : {Case{2, 150, 15}, Case{0, 150, 18}, Case{0, 99, 9.9}, Case{8, 100, 10}, Case{0, 200, 28.8}}) {
        SCOPED_TRACE(c.relic * 1000 + c.copies);
        // The value is a percentage: 0.001 x 150 copies is 15, and one full hundred makes it 18
        // for relic 0. The gain compounds, so 200 copies give 20 x 1.2 x 1.2 = 28.8, while 99
        // copies gain nothing extra. A widened float could not equal 9.9 as a double, so the
        // result must not carry the rate's float error.
        EXPECT_DOUBLE_EQ(RelicItem::ShownValue(c.relic, 0.001f, c.copies), c.value);
    }
    Build();
    Record().nomalRelicCounts[0] = 150;
    OpenRelics(0);
    const RelicItem& row = *Nomal().RelicItems[0];
    EXPECT_EQ(Text(row.AbilityText), "공격력 180% 증가");   // rate 0.01
    EXPECT_EQ(Text(row.InfoText), "공격력 1% 증가 x 보유 갯수");
    EXPECT_EQ(Text(Nomal().RelicItems[8]->InfoText), "스킬 쿨타임 0.3% 감소 x 보유 갯수\n(추가 능력치 제외)");
    EXPECT_EQ(Text(row.TitleText), "공격력 유물[ <color=#703BFF>150</color> / 1000 ]");
}

TEST_F(Relics, NoControlSpendsRubiesWithoutADraw) {
    // A control bound to SetNum would take rubies even when every draw is refused.
    Build();
    // With no rubies to start from, any charge would show as a negative balance.
    Record().gemData.ruby = 0;
    for (int tab = 0; tab < 3; ++tab) {
        // Tier 5 opens the third tab; the second is already open through the guide level set by
        // Build.
        Record().advRelicLevel = 5;   // every tab open
        OpenRelics(tab);
        // The buttons are collected from the page instead of named, so the check does not depend
        // on a list kept here.
        for (auto* button : tabs->Panels[static_cast<std::size_t>(tab)]->GetComponentsInChildren<engine::Button>()) button->Press();
    }
    EXPECT_DOUBLE_EQ(Record().gemData.ruby, 0);
    // A draw granted to the page but not to the record, or the reverse, would show up here.
    for (const auto& [relic, count] : Nomal().numberCounts) EXPECT_EQ(count, Record().nomalRelicCounts[static_cast<std::size_t>(relic)]);
}

}  // namespace

namespace {

TEST_F(RelicFixture, TheRelicDeepLinkOpensItsTabOrSaysWhyNot) {
    struct Case {
        const char* path;
        int tutorialLevel, tier;
        int page;              // -1: the screen stays shut
        const char* toast;
    };
    // The number after the comma is the tab. Tab 0 opens even at guide level 0, tab 1 depends on
    // the guide level, and tab 2 on the awakening tier, with 4 as the last refused value and 5 as
    // the first accepted.
    const Case cases[] = {
        {"relic,0", 0, 0, 0, ""},
        {"relic,1", 1000, 0, 1, ""},
        {"relic,1", 0, 0, -1, "가이드 미션 22 이상 달성 시 잠금 해제"},
        {"relic,2", 1000, 4, -1, "고급 유물 각성 5레벨 이상 달성 시 잠금 해제"},
        {"relic,2", 1000, 5, 2, ""},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.tutorialLevel) + " " + std::to_string(c.tier));
        // Shutting the screen and clearing the toast keeps the result of one case from passing for
        // the next. The levels are written after Build because Build raises the guide level
        // itself.
        relicPanel->SetActive(false);
        ClearToast();
        Record().tutorialLevel = c.tutorialLevel;
        Record().advRelicLevel = c.tier;
        NavManager::Instance()->OpenPanel(c.path);
        EXPECT_EQ(relicPanel->activeSelf(), c.page >= 0);
        // A page of -1 must not be used as an index, so the panel is looked up just for links that
        // open.
        if (c.page >= 0) {
            EXPECT_TRUE(tabs->Panels[static_cast<std::size_t>(c.page)]->activeSelf());
        }
        EXPECT_EQ(LastToast(), c.toast);
    }
}

}  // namespace
