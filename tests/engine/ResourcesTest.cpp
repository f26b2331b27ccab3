/*
 * Checks which asset paths are accepted and how a text is found under a root directory. No
 * TestWorld is needed, because Resources works on the directory it is given.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Resources, RefusesPathsThatCouldLeaveTheAssets) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Accepted paths are relative with plain forward slashes. Empty, "." and ".." parts,
    // backslashes and drive letters are refused.
    for (Case c : std::initializer_list<Case>{
             {"sheets/StatInfo/StatInfo", true},
             {"CharacterImage/costume_1", true},
             {"../secret", false},
             {"sheets/../../etc/passwd", false},
             {"/etc/passwd", false},
             {"a//b", false},
             {"a/./b", false},
             {"a\\b", false},
             {"", false},
             {"dir/", false},
             {"C:/x", false},
         }) {
        EXPECT_EQ(engine::Resources::IsSafePath(c.path), c.safe) << c.path;
    }
}

TEST(Resources, FindsATextWithOrWithoutItsExtensionCaseSensitively) {
    std::string pattern = (fs::temp_directory_path() / "assets-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    fs::path root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "sheets/Stat");
    std::ofstream(root / "sheets/Stat/Stat.json") << "{\"Items\":[]}";
    std::ofstream(root / "_words_filter") << "bad\n";
    // This file really exists beside the root, so the failed load of "../outside" is not just a
    // missing file.
    std::ofstream(root.parent_path() / "outside.txt") << "no";

    engine::Resources res(root);
    EXPECT_EQ(res.LoadText("sheets/Stat/Stat"), "{\"Items\":[]}");
    EXPECT_EQ(res.LoadText("sheets/Stat/Stat.json"), "{\"Items\":[]}");
    EXPECT_EQ(res.LoadText("_words_filter"), "bad\n");
    EXPECT_FALSE(res.LoadText("sheets/stat/Stat"));
    EXPECT_FALSE(res.LoadText("../outside"));
    EXPECT_FALSE(res.LoadText("missing"));
    fs::remove_all(root);
    // It lies outside the root, so remove_all did not reach it.
    fs::remove(root.parent_path() / "outside.txt");
}

}  // namespace
