// The record check reads JSON by its own walk; it must take and refuse what the JSON reader the
// game uses takes and refuses. Each case puts one piece of JSON where the record holds an array
// (or a text), and the check's answer is compared with that reader's.
#include "ServerClient.h"

#include "server/RecordCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace servertest;

namespace {

TEST(RecordCheck, AgreesWithTheGamesJsonReaderOnEveryCornerOfTheSyntax) {
    const std::vector<std::string> values = {
        // numbers
        "[0]", "[-0]", "[01]", "[1.]", "[.5]", "[1.5e3]", "[1E+2]", "[1e]", "[-]", "[+1]", "[1e400]", "[-1e400]",
        "[1e-400]", "[123456789012345678901234567890]", "[" + std::string(400, '9') + "]", "[0x10]", "[1,]", "[,1]",
        "[NaN]", "[Infinity]",
        // strings
        R"(["a\"b\\c\/d\b\f\n\r\t"])", R"(["\u0041\u00e9\uD83D\uDE00"])", R"(["\uD83D"])", R"(["\uDE00"])",
        R"(["\uD83Dx"])", R"(["\u12"])", R"(["\x41"])", R"(["\'"])", "[\"tab\there\"]", "[\"line\nbreak\"]",
        "[\"\xC3\xA9\"]", "[\"\xC0\x80\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xE0\x80\xAF\"]",
        "[\"\xF0\x9F\x98\x80\"]", "[\"\xC3\"]", "[\"\x80\"]", "[\"unterminated]",
        // structure
        "[]", "[ ]", "[[[[[]]]]]", "[{}]", R"([{"a":1,"b":[true,false,null]}])", R"([{"a" 1}])", R"([{"a":1,}])",
        R"([{1:2}])", "[tru]", "[nul]", "[true false]", "[[]", "[]]", std::string(10000, '[') + std::string(10000, ']'),
        "[/*c*/1]", "[\f1]", "[\v1]", " [ 1 , 2 ] ",
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value.substr(0, 60));
        std::string record = GameRecord({{"StaffDatas", "@"}});
        record.replace(record.find("\"@\""), 3, value);
        EXPECT_EQ(!gameserver::RecordCheck::Check(record), nlohmann::json::accept(record));
    }
}

// Plain runs of a text are passed over sixteen bytes at a time: each special piece, at every place
// in and past such a block, is read as the game's reader reads it.
TEST(RecordCheck, ALongTextIsReadAlikeWhereverItsSpecialBytesStand) {
    const std::vector<std::string> pieces = {"\\\"", "\\n", "\\u00e9", "\\x", "\t", "\x01", "\x1f", "\x7f", "\xC3\xA9",
                                             "\xF0\x9F\x98\x80", "\x80", "\xC3", "\xED\xA0\x80", "\"", "\\"};
    for (const auto& piece : pieces) {
        for (std::size_t at = 0; at <= 40; ++at) {
            std::string text(48, 'k');
            text.insert(at, piece);
            SCOPED_TRACE(testing::Message() << "piece " << testing::PrintToString(piece) << " at " << at);
            std::string record = GameRecord({{"nickname", "@"}});
            record.replace(record.find("\"@\""), 3, "\"" + text + "\"");
            EXPECT_EQ(!gameserver::RecordCheck::Check(record), nlohmann::json::accept(record));
        }
    }
}

TEST(RecordCheck, WholeNumbersMustFitThirtyTwoBits) {
    for (const auto& [value, fits] : std::vector<std::pair<std::string, bool>>{
             {"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false},
             {"-0", true}, {"1.0", false}, {"1e2", false}, {"99999999999999999999", false}}) {
        SCOPED_TRACE(value);
        std::string record = GameRecord({{"level", "@"}});
        record.replace(record.find("\"@\""), 3, value);
        EXPECT_EQ(!gameserver::RecordCheck::Check(record), fits);
    }
}

TEST(RecordCheck, AnEscapedOrByteOrderMarkedRecordIsRefusedThoughItParses) {
    std::string record = GameRecord();
    std::string escaped = record;
    escaped.replace(escaped.find("\"nickname\""), 10, R"("\u006eickname")");
    EXPECT_TRUE(nlohmann::json::accept(escaped));
    EXPECT_TRUE(gameserver::RecordCheck::Check(escaped));
    EXPECT_TRUE(gameserver::RecordCheck::Check("\xEF\xBB\xBF" + record));
    EXPECT_FALSE(gameserver::RecordCheck::Check(" \r\n\t" + record + " \n"));
}

}  // namespace
