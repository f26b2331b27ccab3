/*
 * Checks the reader that turns a summon reply into draws, experience and level. The caller passes
 * the number of draws asked for, the length of the item ladder and the highest level, and the
 * reply is judged against them. A reply that breaks a rule yields an error with a text, not a
 * partial result.
 */
#include "equipment/GatchaData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Ten(const std::string& last) { return "[0,1,2,3,4,5,6,7,8," + last + "]"; }
std::string Zeros(int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += i ? ",0" : "0";
    return out + "]";
}

TEST(GatchaData, AReplyIsReadOnlyWhenEveryPartIsInRange) {
    // Index 43 and level 50 are the largest values that fit a ladder of 44 and a top level of 50,
    // so the limits themselves are accepted.
    auto ok = GatchaData::Read(R"({"draw":)" + Ten("43") + R"(,"draw_exp":40,"level":50})", 10, 44, 50);
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->draw.back(), 43);
    EXPECT_EQ(ok->draw_exp, 40);
    EXPECT_EQ(ok->level, 50);

    struct Case {
        const char* what;
        std::string body;
        int count, ladder;
    };
    // Index 40 fails for a hat's ladder of 40, though a staff's 44 would take it. 1.0 fails for
    // being written as a real number, and 3000000000 because it exceeds 2147483647.
    const Case refused[] = {
        {"empty", "", 10, 44},
        {"unreadable", "{draw:", 10, 44},
        {"not an object", "[1,2]", 10, 44},
        {"29 indexes for 30 draws", R"({"draw":)" + Zeros(29) + R"(,"draw_exp":1,"level":0})", 30, 44},
        {"index 44 on a staff", R"({"draw":)" + Ten("44") + R"(,"draw_exp":1,"level":0})", 10, 44},
        {"index 40 on a hat", R"({"draw":)" + Ten("40") + R"(,"draw_exp":1,"level":0})", 10, 40},
        {"a negative index", R"({"draw":)" + Ten("-1") + R"(,"draw_exp":1,"level":0})", 10, 44},
        {"a real index", R"({"draw":)" + Ten("1.0") + R"(,"draw_exp":1,"level":0})", 10, 44},
        {"draw_exp -5", R"({"draw":)" + Ten("1") + R"(,"draw_exp":-5,"level":0})", 10, 44},
        {"draw_exp past int", R"({"draw":)" + Ten("1") + R"(,"draw_exp":3000000000,"level":0})", 10, 44},
        {"level 51", R"({"draw":)" + Ten("1") + R"(,"draw_exp":1,"level":51})", 10, 44},
        {"level as text", R"({"draw":)" + Ten("1") + R"(,"draw_exp":1,"level":"1"})", 10, 44},
        {"no level", R"({"draw":)" + Ten("1") + R"(,"draw_exp":1})", 10, 44},
    };
    for (const Case& c : refused) {
        auto r = GatchaData::Read(c.body, c.count, c.ladder, 50);
        EXPECT_FALSE(r) << c.what;
        EXPECT_FALSE(r.error().empty()) << c.what;
    }
}

}  // namespace
