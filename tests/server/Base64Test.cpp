/*
 * Checks the Base64 codec in both directions: fixed examples and every byte value must round-trip,
 * and text outside the strict padded form must be refused.
 */
#include "server/Base64.h"

#include <gtest/gtest.h>

using gameserver::Base64;

namespace {

TEST(Base64, KnownVectorsRoundTrip) {
    // The lengths cover groups with two, one and no padding characters. The last entry passes its
    // length explicitly, because a plain C string would end at the zero byte.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
    std::string bytes;
    // 256 bytes are 85 full groups of three and one byte over, so this also passes through the
    // two-character padding.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

TEST(Base64, OnlyTheStandardPaddedFormDecodes) {
    // Covers lengths that are no multiple of four, whitespace, misplaced padding and the URL-safe
    // characters.
    for (const char* bad : {"Zm9", "Zm9v YmFy", "Zm9v\nYmFy", "Zg=", "Z===", "Zg==Zm9v", "Zm=v", "Zm9-", "Zm9_"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    // A byte outside the alphabet anywhere in a long text, in any place of its group.
    const std::string good = Base64::Encode(std::string(60, '\x5A'));
    ASSERT_TRUE(Base64::Decode(good));
    for (std::size_t at = 0; at < good.size(); ++at)
        for (char stray : {'-', '_', ' ', '\0', '\x80', '\xFF', '.'}) {
            // Starts from the valid text again each time, so exactly one character is wrong.
            std::string bad = good;
            bad[at] = stray;
            EXPECT_FALSE(Base64::Decode(bad)) << "at " << at << " byte " << int(static_cast<unsigned char>(stray));
        }
}

}  // namespace
