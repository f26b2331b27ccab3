/*
 * Feeds a single combat-analysis row a list of skill index, damage and share, and checks the name,
 * the damage text and the bar it writes. The row is reused for the whole list, so order counts:
 * index 57 has no name of its own and must leave the one that index 0 wrote just before.
 */
#include "growth/CombatAnalysisItem.h"

#include "support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

TEST(CombatAnalysisItem, TheShareShowsOneDecimalInItsShortestFormAndAnUnknownIndexKeepsTheName) {
    TestWorld w;
    auto& canvas = engine::UI::NewCanvas("Analysis").gameObject();
    auto& row = engine::GameObject::Create("Row", &canvas).AddComponent<CombatAnalysisItem>();
    row.SkillNameText = &engine::UI::NewText("Name", row.gameObject(), {}, {100, 30}, "");
    row.SkillDamageText = &engine::UI::NewText("Damage", row.gameObject(), {}, {100, 30}, "");
    row.SkillDamageSlider = &engine::UI::NewSlider("Bar", row.gameObject(), {}, {100, 10});
    struct Case {
        int index;
        double damage;
        double share;
        const char* name;
        const char* text;
    };
    // The share is a fraction: 0.12345 becomes 12.3%, while 0.0004 is 0.04% and rounds down to a
    // plain 0%. The bar still gets the unrounded fraction.
    const Case cases[] = {
        {112, 12345, 0.12345, "데빌 저지먼트", "1만 2345 / <color=#FFBD49>12.3%</color>"},
        {0, 500, 0.5, "데빌 스피어", "500 / <color=#FFBD49>50%</color>"},
        {57, 7, 0.0004, "데빌 스피어", "7 / <color=#FFBD49>0%</color>"},   // not in the table: the name stays
        {13, 1, 1.0, "소울 리퍼", "1 / <color=#FFBD49>100%</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        row.SetCombatData(c.index, BigValue(c.damage), c.share);
        EXPECT_EQ(row.SkillNameText->text, c.name);
        EXPECT_EQ(row.SkillDamageText->text, c.text);
        EXPECT_FLOAT_EQ(row.SkillDamageSlider->value(), static_cast<float>(c.share));
    }
}
