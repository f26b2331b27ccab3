/*
 * Pins how form data is decoded, encoded and split into fields, on plain strings with no server
 * involved.
 */
#include "server/FormCodec.h"

#include <gtest/gtest.h>

using gameserver::FormCodec;

namespace {

TEST(FormCodec, DecodesPercentAndPlusAndKeepsBrokenEscapes) {
    struct Case {
        const char* encoded;
        const char* decoded;
    };
    const std::vector<Case> cases = {
        {"abc", "abc"}, {"a+b", "a b"}, {"%EB%A7%88", "마"}, {"%2B%26%3D", "+&="},
        {"100%", "100%"}, {"%zz", "%zz"}, {"%4", "%4"}, {"%41%4a%4A", "AJJ"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormCodec::Decode(c.encoded), c.decoded) << c.encoded;
    // The length is given because a bare literal would end at the zero byte and lose the x.
    EXPECT_EQ(FormCodec::Decode("%00x"), std::string("\0x", 2));
    // Long plain runs are searched a word at a time: an escape at every place in and past a word.
    for (std::size_t at = 0; at < 20; ++at) {
        const std::string plain(at, 'a');
        EXPECT_EQ(FormCodec::Decode(plain + "%41" + plain + "+" + plain + "%"), plain + "A" + plain + " " + plain + "%")
            << at;
    }
}

TEST(FormCodec, EncodesAllButTheUnreservedAndDecodesBack) {
    EXPECT_EQ(FormCodec::Encode("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(FormCodec::Encode("마 +/=&%"), "%EB%A7%88%20%2B%2F%3D%26%25");
    std::string bytes;
    // Covers all 256 byte values, zero and invalid UTF-8 included.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(FormCodec::Decode(FormCodec::Encode(bytes)), bytes);
}

TEST(FormCodec, SplitsFieldsInOrder) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Fields are split before decoding and at the first equals sign, so x%3Dy=z becomes x=y=z.
    // Empty pieces vanish, a bare name gets an empty value, and repeats stay.
    EXPECT_EQ(FormCodec::Parse("b=2&a=1&&c&d=x%3Dy=z&a=3"),
              (Fields{{"b", "2"}, {"a", "1"}, {"c", ""}, {"d", "x=y=z"}, {"a", "3"}}));
    EXPECT_EQ(FormCodec::Parse(""), Fields{});
    EXPECT_EQ(FormCodec::Parse("data=QUJD%2B%2F%3D%3D"), (Fields{{"data", "QUJD+/=="}}));
}

}  // namespace
