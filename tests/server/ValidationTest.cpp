/*
 * Checks the rules for text that clients send: nicknames, UTF-8, plain text, ids and counts, and
 * the cutting of text to a byte limit. The functions are static and keep no state, so the cases
 * are independent and mostly sit at the edge of a rule.
 */
#include "server/Validation.h"

#include <gtest/gtest.h>

using gameserver::Validation;
using Nickname = Validation::Nickname;

namespace {

TEST(Validation, NicknameRulesInTheGamesOrder) {
    const std::vector<std::string> banned = {"운영자", "GM"};
    struct Case {
        std::string name;
        Nickname expected;
    };
    // A name that breaks several rules gets the result of the first one checked, so the order
    // matters. Lengths of two and eight pass, one and nine fail. The last literal is split in two
    // because a hex escape would otherwise swallow the letters a and b as further digits.
    const std::vector<Case> cases = {
        {"마법사", Nickname::Ok},
        {"1가", Nickname::Ok},
        {"Mage2", Nickname::Ok},
        {"가나다라마바사아", Nickname::Ok},          // eight units
        {"", Nickname::Empty},
        {"12345678", Nickname::DigitsOnly},
        {std::string(20, '7'), Nickname::DigitsOnly},  // digits come before length
        {"가", Nickname::Length},
        {"가나다라마바사아자", Nickname::Length},
        {"마법 사", Nickname::Symbol},
        {"마법_사", Nickname::Symbol},
        {"a'b", Nickname::Symbol},
        {"마법😀", Nickname::Symbol},                 // outside the basic plane: a surrogate pair
        {"운영자님", Nickname::Banned},
        {"GMaster", Nickname::Banned},
        {"gmaster", Nickname::Ok},                     // banned words match case-sensitively
        {"ㄱ마법", Nickname::Jamo},
        {"마법ㅏ", Nickname::Jamo},
        {"\xC0\x80" "ab", Nickname::NotUtf8},
    };
    for (const auto& c : cases) EXPECT_EQ(Validation::CheckNickname(c.name, banned), c.expected) << c.name;
}

TEST(Validation, Utf8IsStrict) {
    EXPECT_TRUE(Validation::IsUtf8("마법 abc"));
    EXPECT_TRUE(Validation::IsUtf8("\xF0\x9F\x98\x80"));
    // In order: two overlong forms, a surrogate (U+D800), a value past U+10FFFF, a character cut
    // short, a lone continuation byte, and a byte UTF-8 never uses.
    for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xEB\xA7", "\x80", "\xFF"})
        EXPECT_FALSE(Validation::IsUtf8(bad)) << bad;
}

TEST(Validation, PlainTextHasNoControlCharactersAndABound) {
    EXPECT_TRUE(Validation::IsPlainText("offline : 300", 128));
    EXPECT_TRUE(Validation::IsPlainText("", 128));
    EXPECT_FALSE(Validation::IsPlainText("a\nb", 128));
    // The length is passed because a string built from the bare literal would end at the zero byte
    // and hold just "a".
    EXPECT_FALSE(Validation::IsPlainText(std::string("a\0b", 3), 128));
    EXPECT_FALSE(Validation::IsPlainText("a\x7F", 128));
    EXPECT_FALSE(Validation::IsPlainText("\xC2\x85", 128));  // a C1 control
    EXPECT_FALSE(Validation::IsPlainText("abcd", 3));
}

TEST(Validation, IdsAreShortAndUrlSafe) {
    EXPECT_TRUE(Validation::IsId("aTQ4endKkWpo"));
    EXPECT_TRUE(Validation::IsId("001234.abcdef0123456789.1234"));
    for (const std::string& bad : std::vector<std::string>{"", "a b", "a&b", "a=b", "a/b", "a%20", "a'b", "마법", std::string(129, 'a')})
        EXPECT_FALSE(Validation::IsId(bad)) << bad;
    EXPECT_FALSE(Validation::IsId(std::string(65, 'a'), Validation::kMaxDeviceIdBytes));
}

TEST(Validation, TruncationNeverSplitsACharacter) {
    // Each syllable takes three bytes: seven bytes hold two of them and one byte of the third,
    // which is dropped whole.
    EXPECT_EQ(Validation::TruncateUtf8("가나다", 7), "가나");
    EXPECT_EQ(Validation::TruncateUtf8("가나다", 9), "가나다");
    EXPECT_EQ(Validation::TruncateUtf8("ab", 0), "");
}

TEST(Validation, CountsAreWholeDecimals) {
    EXPECT_TRUE(Validation::IsCount("0"));
    // Eighteen digits pass and nineteen do not. The bound is on digits, not value: the refused
    // number would still fit a signed 64-bit integer.
    EXPECT_TRUE(Validation::IsCount("123456789012345678"));
    for (const char* bad : {"", "-1", "1e9", "1.5", " 1", "1234567890123456789"}) EXPECT_FALSE(Validation::IsCount(bad)) << bad;
}

}  // namespace
