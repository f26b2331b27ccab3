/*
 * Checks the stat summary: when its soul section and the notice on it show, and how its rows
 * follow the computed totals. Tests set the record or the data controller's fields, then open the
 * panel with the same buttons a player presses. Rows are redrawn by the ability event, and only
 * while the panel is shown, so a changed field needs that event before its text is read.
 */
#include "growth/StatInfoPanel.h"

#include "support/GrowthFixture.h"

#include "core/EventManager.h"
#include "startup/UIManager.h"

#include <gtest/gtest.h>

namespace {

class StatSummary : public GrowthFixture {
protected:
    void Open() {
        ASSERT_TRUE(Press("Ability"));
        w.Step();
        ASSERT_TRUE(Press("StatButton"));
        w.Step();
        ASSERT_TRUE(Shown("StatPanel"));
    }
    void Close() {
        ASSERT_TRUE(Below(Get("StatPanel"), "CloseButton")->GetComponent<engine::Button>()->Press());
        w.Step();
    }
    std::string Row(int i) { return Text("StatPanel", "StatInfoText" + std::to_string(i)); }
    bool AlertShown() {
        // A missing alert object counts as not shown.
        engine::GameObject* dot = UIManager::Instance()->SoulStatAlert;
        return dot && dot->activeSelf();
    }
};

TEST_F(StatSummary, BelowStageFiveHundredTheSoulSectionStaysHiddenAndUnseen) {
    record().maxStageIndex = 499;
    Build();
    Open();
    EXPECT_FALSE(Shown("SoulStatPanel"));
    EXPECT_FALSE(record().isOpenStatPanel);
}

TEST_F(StatSummary, FromStageFiveHundredTheSoulSectionShowsAndItsNoticeGoesOut) {
    record().maxStageIndex = 500;
    Build();
    EXPECT_FALSE(record().isOpenStatPanel);   // building the summary is no showing
    EXPECT_TRUE(AlertShown());
    Open();
    EXPECT_TRUE(Shown("SoulStatPanel"));
    EXPECT_TRUE(record().isOpenStatPanel);
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(Text("SoulStatPanel", "SoulLevelText"), "Lv. 0");
}

TEST_F(StatSummary, TheRowsShowTheTotalsAndFollowEachRecomputationWhileShown) {
    Build();
    Open();
    for (int i = 0; i < StatInfoPanel::kRows; ++i)
        EXPECT_EQ(Text("StatPanel", "StatTitleText" + std::to_string(i)), StatInfoPanel::Titles()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Text("StatPanel", "StatTitleText9"), "치명타 확률");

    dc->atk = BigValue(123456789.0);
    dc->bossDmg = BigValue(2.5);
    dc->criPer_1 = 35.5f;
    dc->criDmg_1 = 2;
    dc->criDmg_2 = 3;
    dc->criDmg_3 = 0;
    dc->criDmg_4 = 5;
    dc->goldCountRatio = 1.25;
    EventManager::Instance().SetAbility();
    // Only the two highest units are written: 123456789 is 1억 2345만 6789, and the 6789 is dropped.
    EXPECT_EQ(Row(0), "1억 2345만");
    // Ratios are held as factors and shown as percentages, so 2.5 reads as 250%.
    EXPECT_EQ(Row(8), "250%");
    EXPECT_EQ(Row(9), DataController::FormatNumberTwo(35.5f, true) + "%");   // Korean units: no decimals
    EXPECT_EQ(Row(9).find('.'), std::string::npos);
    EXPECT_EQ(Row(10), "200%");
    // The second critical damage is shown over the first: 3 / 2 = 150%. The fourth, 5, would be
    // divided by the third, which is 0, and the row must then read 0% and not infinity.
    EXPECT_EQ(Row(12), "150%");   // relative to the tier below
    EXPECT_EQ(Row(16), "0%");     // over a tier of 0
    EXPECT_EQ(Row(17), "125%");

    Close();
    // The event is sent after closing, so an unchanged text proves that the closed panel ignored
    // it.
    dc->atk = BigValue(5.0);
    EventManager::Instance().SetAbility();
    EXPECT_EQ(Row(0), "1억 2345만");   // hidden, it no longer listens
}

}  // namespace
