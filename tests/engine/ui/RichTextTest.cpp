/*
 * Tests the markup parser behind labels and the colour parser it is checked with. Text is parsed
 * into lines, each holding runs with their own text, colour, size or sprite, starting from a base
 * colour and size. PlainText gives the visible characters alone, and Escape makes outside text
 * safe to place inside markup. No world is needed, since these are plain function calls.
 */
#include "engine/ui/ColorUtility.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::RichText;

namespace {

const Color kBase{1, 1, 1, 1};

// The result is dereferenced unchecked, so pass only strings that parse; the refused forms are
// tested through ParseHtmlString itself.
Color Hex(const char* s) { return *engine::ColorUtility::ParseHtmlString(s); }

}  // namespace

TEST(RichText, TagsBecomeStyledRunsAndVanishFromTheVisibleText) {
    struct Case {
        const char* text;
        const char* plain;
        std::size_t lines;
    };
    // Tags that are unknown, unclosed or have a bad value stay visible as text, while a known
    // closing tag with nothing to close vanishes. That is why the #GGGGGG case keeps its opening
    // tag but loses its closing one.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<color=#86FFFF>각성 Lv.</color>3", "각성 Lv.3", 1},
        {"<size=28>Lv.</size>10\n<color=#CD97FF>보스</color>", "Lv.10\n보스", 2},
        {"<line-height=80%>a\nb</line-height>", "a\nb", 2},
        {"<b>굵게</b><i>기울임</i><br>끝", "굵게기울임\n끝", 2},
        {"a\r\nb", "a\nb", 2},
        {"<unknown>x</unknown>", "<unknown>x</unknown>", 1},
        {"<color=#GGGGGG>x</color>", "<color=#GGGGGG>x", 1},
        {"<size=-100>x", "<size=-100>x", 1},
        {"1 < 2 &amp; 3 &lt; 4 &x", "1 < 2 & 3 < 4 &x", 1},
        {"unclosed <color=#FF0000", "unclosed <color=#FF0000", 1},
        {"</color></size>stray closes", "stray closes", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::PlainText(c.text), c.plain);
        EXPECT_EQ(RichText::Parse(c.text, kBase, 30).size(), c.lines);
    }
}

TEST(RichText, ColourAndSizeNestAndPopInOrder) {
    auto lines = RichText::Parse("a<color=#FF6C67>b<size=24>c</size>d</color>e", kBase, 30);
    ASSERT_EQ(lines.size(), 1u);
    const auto& runs = lines[0].runs;
    // Each change of style starts a new run, so the five letters make five runs; d returns to size
    // 30 but keeps the outer colour.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].color, kBase);
    EXPECT_EQ(runs[1].color, Hex("#FF6C67"));
    EXPECT_EQ(runs[1].size, 30);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].size, 24);
    EXPECT_EQ(runs[2].color, Hex("#FF6C67"));
    EXPECT_EQ(runs[3].size, 30);
    EXPECT_EQ(runs[4].color, kBase);
}

TEST(RichText, LineHeightAppliesToTheLinesItSpans) {
    auto lines = RichText::Parse("one\n<line-height=150%>two\nthree</line-height>\nfour", kBase, 20);
    ASSERT_EQ(lines.size(), 4u);
    // Line height is a percentage with 100 as the default, and the line before the tag must not be
    // affected.
    EXPECT_EQ(lines[0].lineHeight, 100);
    EXPECT_EQ(lines[1].lineHeight, 150);
    EXPECT_EQ(lines[2].lineHeight, 100);
}

TEST(RichText, InlineSpritesAreRunsOfTheirOwn) {
    auto lines = RichText::Parse("<sprite name=\"c1_3\">x", kBase, 30);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].sprite, "c1_3");
    EXPECT_EQ(lines[0].runs[1].text, "x");
}

TEST(RichText, EscapedTextShowsLiterallyAndCannotRestyleItsLabel) {
    // Each string tries another way out: opening a tag, an entity, a size, closing the label's own
    // colour, and a line break.
    const std::string hostile[] = {"<color=#FF0000>가짜 운영자</color>", "&lt;", "<size=200>", "a</color>b", "<br>"};
    for (const std::string& nick : hostile) {
        SCOPED_TRACE(nick);
        std::string label = "<color=#7975B5>" + RichText::Escape(nick) + "</color> 님";
        // The nick must come back character for character; "&lt;" does so only if its ampersand is
        // escaped as well.
        EXPECT_EQ(RichText::PlainText(label), nick + " 님");
        auto lines = RichText::Parse(label, kBase, 30);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].runs.front().color, Hex("#7975B5"));
        EXPECT_EQ(lines[0].runs.front().size, 30);
    }
}

TEST(RichText, PlainLabelsTakeTagsLiterally) {
    // With false as the second argument, tags are ordinary characters.
    EXPECT_EQ(RichText::PlainText("<color=#FF0000>x</color>", false), "<color=#FF0000>x</color>");
}

TEST(ColorUtility, ParsesHtmlFormsAndRefusesTheRest) {
    EXPECT_EQ(Hex("#FF0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Hex("#F00"), (Color{1, 0, 0, 1}));
    // Hex 80 is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_EQ(Hex("#00000080").a, 128 / 255.0f);
    EXPECT_EQ(Hex("white"), Color::white());
    // Wrong digit counts (0, 5 and 7), digits that are not hex, and a missing # must all be
    // refused.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "FF0000", "#FF00001"})
        EXPECT_FALSE(engine::ColorUtility::ParseHtmlString(bad)) << bad;
    EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGB(Hex("#939393")), "939393");
}
