// Damage numbers: the sequence timing, stopping, settings, power saving, the glyph labels and the
// combat-analysis rows.

#include "support/BattleWorldFixture.h"

#include "battle/CombatTextManager.h"
#include "battle/DamageText.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "growth/CombatAnalysisItem.h"
#include "startup/SleepManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

// The scene has to be entered before the manager instance is fetched. The key is read once here,
// so a test that changes the number style through the record would have to ask for it again.
struct NumbersFixture {
    NumbersFixture() {
        f.Enter();
        text = CombatTextManager::Instance();
        key = CombatTextManager::NumberKey();
    }
    // Damages and tiers are parallel lists with one entry per hit. The call shows the first number
    // at once, and the given time separates the ones after it.
    void Batch(int hits, float time) {
        std::vector<BigValue> damages(static_cast<std::size_t>(hits), BigValue(12345));
        std::vector<int> tiers(static_cast<std::size_t>(hits), 0);
        text->DamageText({0, 2, 0}, engine::Vector3{0, 1, 0}, damages, time, tiers, 0, 0, 0.3f, true);
    }
    int Shown() const { return f.ActiveCount(key); }

    BattleWorldFixture f;
    CombatTextManager* text = nullptr;
    std::string key;
};

}  // namespace

TEST(CombatText, AFiveHitBatchShowsItsFifthNumberAfterPointTwoFourSeconds) {
    NumbersFixture n;
    n.Batch(5, 0.06f);
    // No frame has run yet, so the first number comes from the call itself and only four waits
    // remain.
    EXPECT_EQ(n.Shown(), 1);
    // Each wait ends on the first frame at or after its due time: 0.06 s is 4 frames of 1/60 s,
    // so the fifth shows on frame 16 (0.24 s and the frames' rounding).
    n.f.Step(15);
    // Numbers two, three and four appear on frames 4, 8 and 12, so 15 frames show four in total.
    EXPECT_EQ(n.Shown(), 4);
    n.f.Step();
    EXPECT_EQ(n.Shown(), 5);
    EXPECT_EQ(n.text->runningSequences(), 0);
}

// 0.1 s is 6 frames: the second number came on frame 4 and the third was due on frame 8. Stopping
// cancels what is still to come but leaves the numbers already on screen.
TEST(CombatText, StoppingAtPointOneLeavesTheFirstTwo) {
    NumbersFixture n;
    n.Batch(5, 0.06f);
    n.f.Run(0.1);
    n.text->StopCor();
    n.f.Run(0.5);
    EXPECT_EQ(n.Shown(), 2);
    EXPECT_EQ(n.text->runningSequences(), 0);
}

// Each batch runs as its own sequence, and a new one does not replace the one before. The boss
// event ends both within the call, without waiting for a frame.
TEST(CombatText, ABossCallStopsEverySequence) {
    NumbersFixture n;
    n.Batch(5, 0.06f);
    n.Batch(5, 0.06f);
    EXPECT_EQ(n.text->runningSequences(), 2);
    EventManager::Instance().InitBossMonster();
    EXPECT_EQ(n.text->runningSequences(), 0);
}

TEST(CombatText, SettingsTurnEffectsAndNumbersOffApart) {
    NumbersFixture n;
    // At level 1 the effects are off, and at level 0 they are on. The number setting works the
    // same way, and neither affects the other.
    n.f.record().EffectLevel = 1;
    n.Batch(1, 0.1f);
    EXPECT_EQ(n.Shown(), 1);
    EXPECT_EQ(n.f.ActiveCount("HitEffect1"), 0);
    n.f.record().EffectLevel = 0;
    n.f.record().DamageGraphicLevel = 1;
    n.Batch(1, 0.1f);
    // No time passes between the two batches, so the one number still counted belongs to the first
    // and the second added only its effect.
    EXPECT_EQ(n.Shown(), 1);
    EXPECT_EQ(n.f.ActiveCount("HitEffect1"), 1);
}

TEST(CombatText, PowerSavingStartsNoSequenceAndPlaysNoHitSound) {
    NumbersFixture n;
    SoundManager& sound = *n.f.sound;
    ASSERT_TRUE(sound.LoadClips());
    SleepManager& sleep = *SleepManager::Instance();
    sleep.isSleepMode = true;
    n.Batch(3, 0.05f);
    n.f.Run(0.3);
    EXPECT_EQ(n.Shown(), 0);
    EXPECT_EQ(n.text->runningSequences(), 0);
    EXPECT_EQ(sound.hitCount, 0);
    // The character's own numbers still show.
    n.text->CharacterDamageText({0, 2, 0}, BigValue(10));
    EXPECT_EQ(n.f.ActiveCount("CharacterDamageText"), 1);

    sleep.isSleepMode = false;
    // This is the counter-check: with power saving off the same kind of batch raises the count, so
    // the zero above was due to the mode and not to missing clips.
    n.Batch(1, 0.05f);
    EXPECT_GT(sound.hitCount, 0);
}

// The styles build on each other, so the record is not reset between steps. Each critical rate
// stat at its maximum level moves the style up by one, and staff index 40 then selects the last.
// NumberKey reads the record anew on each call.
TEST(CombatText, TheNumberStyleFollowsTheCriticalRateStatsAndTheStaff) {
    BattleWorldFixture f;
    f.Enter();
    PlayerData& pd = f.record();
    const auto& stats = f.dc->StatInfoObjs;
    EXPECT_EQ(CombatTextManager::NumberKey(), "DamageText");
    pd.goldCriPerLv_1 = stats.at("criRate_1").maxlv;
    EXPECT_EQ(CombatTextManager::NumberKey(), "DamageText1");
    pd.goldCriPerLv_2 = stats.at("criRate_2").maxlv;
    EXPECT_EQ(CombatTextManager::NumberKey(), "DamageText2");
    pd.goldCriPerLv_3 = stats.at("criRate_3").maxlv;
    EXPECT_EQ(CombatTextManager::NumberKey(), "DamageText3");
    pd.equipStaffIndex = 40;
    EXPECT_EQ(CombatTextManager::NumberKey(), "DamageText4");
}

// In these cases the effect number is the tier plus one, so tier 2 gives HitEffect3. Skill 3 is
// the exception and takes HitEffect4 at tier 0. The rotation comes back through the last argument.
TEST(CombatText, HitEffectsByKindAndTier) {
    bool rotated = false;
    EXPECT_EQ(CombatTextManager::EffectKey(true, 3, 0, rotated), "HitEffect4");
    EXPECT_FALSE(rotated);
    EXPECT_EQ(CombatTextManager::EffectKey(true, 9, 2, rotated), "HitEffect3");
    EXPECT_TRUE(rotated);
    EXPECT_EQ(CombatTextManager::EffectKey(true, 4, 0, rotated), "HitEffect1");
    EXPECT_EQ(CombatTextManager::EffectKey(false, 103, 1, rotated), "HitEffect2");
}

// Each character becomes a sprite tag followed by a space, and a space in the text is copied as it
// is, which explains the double gap before the 2. Tier 3 adds a leading c3 sprite and prefixes the
// glyph names, while tier 6 has no style and reports that through the flag.
TEST(DamageText, GlyphsPerCharacterInTheTiersStyle) {
    bool known = false;
    EXPECT_EQ(DamageText::GlyphText("1만 2", 0, known),
              "<sprite name=\"1\"> <sprite name=\"만\">  <sprite name=\"2\"> ");
    EXPECT_TRUE(known);
    EXPECT_EQ(DamageText::GlyphText("12", 3, known), "<sprite name=\"c3\"><sprite name=\"c3_1\"> <sprite name=\"c3_2\"> ");
    DamageText::GlyphText("12", 6, known);
    EXPECT_FALSE(known);
    EXPECT_EQ(DamageText::CharacterGlyphText("5 억"),
              "<sprite name=\"CharacterDmg_5\">  <sprite name=\"CharacterDmg_억\"> ");
}

TEST(CombatAnalysis, RowsSortByDamageWithTheirSharesAndExtraSkillsAreLeftOut) {
    BattleWorldFixture f;
    f.Enter();
    CombatTextManager& text = *CombatTextManager::Instance();
    engine::GameObject& panel = engine::UI::NewCanvas("Analysis").gameObject();
    for (int i = 0; i < 2; ++i) {
        auto& row = engine::GameObject::Create("Row" + std::to_string(i), &panel).AddComponent<CombatAnalysisItem>();
        row.SkillNameText = &engine::UI::NewText("Name", row.gameObject(), {}, {100, 30}, "");
        row.SkillDamageText = &engine::UI::NewText("Damage", row.gameObject(), {}, {100, 30}, "");
        row.SkillDamageSlider = &engine::UI::NewSlider("Bar", row.gameObject(), {}, {100, 10});
        // The manager fills whatever rows are in this list, so two rows are enough to test both
        // the sorting and the overflow.
        text.CombatAnalysisItems.push_back(&row);
    }
    // Clearing first keeps damage recorded since the scene was entered out of the shares.
    text.ResetCombatDamage();
    text.AddDamage(101, BigValue(100));
    // The larger amount is added last but must come out first. The total is 400, so 300 fills 0.75
    // of its bar and 100 fills 0.25.
    text.AddDamage(3, BigValue(300));
    EXPECT_EQ(text.CombatAnalysisItems[0]->SkillNameText->text, "레드 디멘션 블래스트");
    EXPECT_NEAR(text.CombatAnalysisItems[0]->SkillDamageSlider->value(), 0.75f, 1e-6f);
    EXPECT_EQ(text.CombatAnalysisItems[1]->SkillNameText->text, "썬더볼트");
    EXPECT_NEAR(text.CombatAnalysisItems[1]->SkillDamageSlider->value(), 0.25f, 1e-6f);
    EXPECT_NE(text.CombatAnalysisItems[0]->SkillDamageText->text.find("75%"), std::string::npos);
    text.AddDamage(112, BigValue(1));   // a third skill, two rows: shown nowhere, no harm
    // The skill without a row is still recorded, so its damage is kept even though it is not
    // shown.
    EXPECT_EQ(text.CombatDamages.size(), 3u);
}
