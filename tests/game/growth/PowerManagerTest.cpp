/*
 * Drives the power display through recomputations of the record's power and checks the labels,
 * difference text, icons and animation it ends up with. Each test calls Build first and then reads
 * the widgets through the PowerManager singleton. A change of power goes in through Recompute,
 * which sets the gold attack level and lets SetAbility derive the new total. What is shown depends
 * on the power before as well as the new one, so the order of the Recompute calls matters.
 */
#include "support/GrowthFixture.h"

#include "growth/PowerManager.h"

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

namespace {

class PowerDisplay : public GrowthFixture {
protected:
    PowerManager& power() { return *PowerManager::Instance(); }
    std::string Label(engine::Text* text) { return text ? text->text : "<none>"; }
    // The record's power after a recomputation with `attackLevels` gold attack levels.
    BigValue Recompute(int attackLevels) {
        record().goldAttackLevel = attackLevels;
        dc->SetAbility();
        return record().power;
    }
};

TEST_F(PowerDisplay, TheFirstFrameShowsTheStoredPower) {
    record().power = BigValue(123456);
    Build();
    // 만 is 10,000, so 123456 splits into 12 x 10,000 and 3456.
    EXPECT_EQ(Label(power().MainPowerText), "12만 3456");
    EXPECT_EQ(Label(power().StatPowerText), "12만 3456");
    EXPECT_FALSE(Shown("PowerPopup"));
}

TEST_F(PowerDisplay, AnUnchangedPowerRewritesNothing) {
    Build();
    // The first call brings the power to level 3. The second call then yields an equal power, and
    // the overwritten texts would reveal any rewrite.
    Recompute(3);
    for (engine::Text* t : {power().MainPowerText, power().StatPowerText, power().PowerText, power().ChangePowerText})
        t->text = "unchanged";
    std::size_t plays = power().ani->plays().size();
    Recompute(3);
    for (engine::Text* t : {power().MainPowerText, power().StatPowerText, power().PowerText, power().ChangePowerText})
        EXPECT_EQ(t->text, "unchanged");
    EXPECT_EQ(power().ani->plays().size(), plays);
}

TEST_F(PowerDisplay, ARiseAndAFallShowTheirOwnDifferenceColourIconAndAnimation) {
    Build();
    BigValue low = Recompute(2);
    w.Run(0.5);
    BigValue high = Recompute(12);
    std::string total = DataController::FormatNumberTwo(high, true);
    EXPECT_EQ(Label(power().ChangePowerText),
              "<color=#86FFFF>" + DataController::FormatNumberTwo(high - low, true) + "</color>");
    EXPECT_TRUE(power().PowerUpIcon->activeSelf());
    EXPECT_FALSE(power().PowerDownIcon->activeSelf());
    EXPECT_EQ(power().ani->currentState(), "PowerSet");
    w.Step();
    EXPECT_TRUE(Shown("PowerPopup"));
    for (engine::Text* t : {power().MainPowerText, power().StatPowerText, power().PowerText}) EXPECT_EQ(t->text, total);

    w.Run(0.5);   // the second change restarts the state and shows only its own difference
    // Level 5 lies between 2 and 12, so it is a fall from the last power but would be a rise from
    // the first. Only a comparison with the last power gives this text and icon.
    BigValue fallen = Recompute(5);
    EXPECT_EQ(Label(power().ChangePowerText),
              "<color=#FF6C67>" + DataController::FormatNumberTwo(high - fallen, true) + "</color>");
    EXPECT_FALSE(power().PowerUpIcon->activeSelf());
    EXPECT_TRUE(power().PowerDownIcon->activeSelf());
    EXPECT_EQ(power().ani->currentState(), "PowerDown");
    EXPECT_EQ(power().ani->stateTime(), 0);
    EXPECT_EQ(Label(power().MainPowerText), DataController::FormatNumberTwo(fallen, true));

    w.Run(2);   // the popup goes when its state ends
    EXPECT_FALSE(Shown("PowerPopup"));
}

}  // namespace
