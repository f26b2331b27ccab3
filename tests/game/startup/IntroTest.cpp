/*
 * Checks that AdjustArraySize lengthens a vector to the requested size with default elements,
 * keeps existing ones, and ignores a smaller size.
 */
#include "startup/Intro.h"

#include <gtest/gtest.h>

namespace {

// The default level is 1, not 0, so the test can tell a constructed entry from a zeroed one.
struct Entry {
    int level = 1;
    bool isOwn = false;
};

TEST(AdjustArraySize, GrowsWithFreshDefaultsAndNeverShrinks) {
    std::vector<bool> flags(12, true);
    Intro::AdjustArraySize(flags, 14);
    ASSERT_EQ(flags.size(), 14u);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(flags[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(flags[12]);
    EXPECT_FALSE(flags[13]);
    // Asking for 10 after 14 must not drop saved entries.
    Intro::AdjustArraySize(flags, 10);
    EXPECT_EQ(flags.size(), 14u);

    std::vector<int> counts{7, 8};
    Intro::AdjustArraySize(counts, 4);
    EXPECT_EQ(counts, (std::vector<int>{7, 8, 0, 0}));
}

TEST(AdjustArraySize, NewRecordsGetTheirConstructorDefaultsAndOldOnesKeepTheirValues) {
    std::vector<Entry> ladder(40, Entry{5, true});
    Intro::AdjustArraySize(ladder, 44);
    ASSERT_EQ(ladder.size(), 44u);
    EXPECT_EQ(ladder[39].level, 5);
    EXPECT_TRUE(ladder[39].isOwn);
    for (std::size_t i = 40; i < 44; ++i) {
        EXPECT_EQ(ladder[i].level, 1);
        EXPECT_FALSE(ladder[i].isOwn);
    }
}

}  // namespace
