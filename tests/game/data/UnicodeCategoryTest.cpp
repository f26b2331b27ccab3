/*
 * Checks UnicodeCategory::IsLetterOrDigit against a table of sample characters, each with the
 * expected answer and a label that a failure prints. Letters of either case, letters without case
 * and decimal digits count; marks, other kinds of number, punctuation and symbols do not.
 */
#include "data/UnicodeCategory.h"

#include <gtest/gtest.h>

TEST(UnicodeCategory, LettersAndDigitsOfEveryScriptAndNothingElse) {
    struct Case {
        // One UTF-16 unit, so a character above U+FFFF arrives as two surrogates: U+1F600 is D83D
        // DE00, and the table expects false for both halves.
        char16_t unit;
        bool letterOrDigit;
        const char* what;
    };
    const Case cases[] = {
        {u'A', true, "Latin capital"},       {u'z', true, "Latin small"},
        {u'7', true, "ASCII digit"},         {0x01C5, true, "title-case letter"},
        {0x02B0, true, "modifier letter"},   {0x0628, true, "Arabic letter"},
        {0x0663, true, "Arabic-Indic digit"}, {0x05D0, true, "Hebrew letter"},
        {0x10D0, true, "Georgian letter"},   {0x0E01, true, "Thai letter"},
        {0x0915, true, "Devanagari letter"}, {0x096A, true, "Devanagari digit"},
        {0xAC00, true, "Hangul syllable"},   {0x3131, true, "Hangul compatibility jamo"},
        {0x4E00, true, "ideograph"},         {0xFF21, true, "full-width letter"},
        {u' ', false, "space"},              {u'_', false, "connector punctuation"},
        {u'!', false, "punctuation"},        {0x00B2, false, "superscript two (other number)"},
        {0x216B, false, "Roman numeral (letter number)"}, {0x093E, false, "Devanagari vowel sign"},
        {0x0E31, false, "Thai vowel mark"},  {0x0301, false, "combining accent"},
        {0x20AC, false, "currency sign"},    {0xD83D, false, "high surrogate"},
        {0xDE00, false, "low surrogate"},    {0xFFFF, false, "non-character"},
        {0x0000, false, "NUL"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnicodeCategory::IsLetterOrDigit(c.unit), c.letterOrDigit) << c.what;
}
