/*
 * Checks the preference store: typed values with defaults, when its file is written, and what it
 * does with broken files. PlayerPrefs works on the store of the current TestWorld; a second
 * engine::Prefs opened on a file plays the part of a restarted program. Tests that damage a file
 * do so before opening a store on it, since the reading and any error report belong to that
 * opening.
 */
#include "support/TestWorld.h"

#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a comparison with expected
// text also shows that the file exists.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Prefs, TypedValuesWithDefaultsSurviveARestart) {
    TestWorld w;
    EXPECT_EQ(engine::PlayerPrefs::GetString("user_id"), "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("push_alert", 1), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("bgm_vol", 1.0f), 1.0f);
    engine::PlayerPrefs::SetString("user_id", "ab12");
    engine::PlayerPrefs::SetInt("push_alert", 0);
    engine::PlayerPrefs::SetFloat("bgm_vol", 0.25f);

    engine::Log log;
    // Opened while the first store is still alive, so the values must have reached the file
    // through the Set calls themselves.
    engine::Prefs again(w.world().Preferences().file(), log);
    EXPECT_EQ(again.GetString("user_id"), "ab12");
    EXPECT_EQ(again.GetInt("push_alert", 1), 0);
    EXPECT_FLOAT_EQ(again.GetFloat("bgm_vol", 1.0f), 0.25f);
    EXPECT_EQ(again.GetInt("user_id", 5), 5);  // a value of another type reads as the default
}

TEST(Prefs, OnlyAChangedValueIsWrittenAgain) {
    TestWorld w;
    engine::PlayerPrefs::SetInt("push_alert", 1);
    engine::PlayerPrefs::SetString("user_id", "ab12");
    const fs::path file = w.world().Preferences().file();
    // A stand-in content tells whether the next Set wrote the file.
    auto mark = [&] { std::ofstream(file) << "{\"marked\": true}"; };
    // Changes the file behind the store's back. The store still holds both values in memory, so
    // setting them again finds nothing new and leaves the mark in place.
    mark();
    engine::PlayerPrefs::SetInt("push_alert", 1);
    engine::PlayerPrefs::SetString("user_id", "ab12");
    EXPECT_EQ(ReadFile(file), "{\"marked\": true}");
    engine::PlayerPrefs::SetFloat("push_alert", 1.0f);   // same number, other kind: written
    // A write puts out the whole set of values, so user_id is back in the file although only
    // push_alert was set.
    EXPECT_NE(ReadFile(file).find("user_id"), std::string::npos);
    mark();
    engine::PlayerPrefs::SetString("user_id", "cd34");
    EXPECT_NE(ReadFile(file).find("cd34"), std::string::npos);
}

TEST(Prefs, TheFileIsOwnerOnly) {
    TestWorld w;
    engine::PlayerPrefs::SetString("user_id", "x");
    struct stat st {};
    ASSERT_EQ(::stat(w.world().Preferences().file().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Prefs, ACrashMidWriteLeavesTheOldFileIntact) {
    TestWorld w;
    engine::PlayerPrefs::SetString("user_id", "old");
    fs::path file = w.world().Preferences().file();
    // What a crash between writing the temp file and renaming it leaves behind.
    {
        std::ofstream half(fs::path(file.string() + ".tmp"));
        // Cut off in the middle of a value. The stream closes with its block, so the text is on
        // disk before the store opens.
        half << "{\"user_id\": \"ne";
    }
    engine::Log log;
    engine::Prefs after(file, log);
    // The value comes from the real file; the unfinished one beside it is neither read nor
    // reported as an error.
    EXPECT_EQ(after.GetString("user_id"), "old");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST(Prefs, ACorruptFileIsReportedKeptBesideAndReplacedByDefaults) {
    TestWorld w;
    fs::path file = w.dataDir() / "other-prefs.json";
    {
        std::ofstream bad(file);
        bad << "not json at all";
    }
    engine::Log log;
    engine::Prefs prefs(file, log);
    EXPECT_EQ(prefs.GetInt("push_alert", 1), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // The broken text stays available under a new name, so the Set below can write a fresh file at
    // the old path without losing it.
    EXPECT_EQ(ReadFile(file.string() + ".corrupt"), "not json at all");
    prefs.SetInt("push_alert", 0);
    EXPECT_NE(ReadFile(file).find("push_alert"), std::string::npos);
}

TEST(Prefs, EveryCorruptCopyIsKeptOwnerOnlyAndNoneOverwritesAnEarlierOne) {
    TestWorld w;
    fs::path file = w.dataDir() / "other-prefs.json";
    const char* breaks[] = {"first break", "second break", "third break"};
    for (const char* text : breaks) {
        {
            std::ofstream bad(file);
            bad << text;
        }
        ::chmod(file.c_str(), 0644);
        engine::Log log;
        engine::Prefs prefs(file, log);
        // Each round uses its own log, so the count is one per broken file and not a running
        // total.
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << text;
    }
    // The first copy has no number and later ones count from 1, matching the order of the breaks.
    const char* kept[] = {".corrupt", ".corrupt.1", ".corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        fs::path copy = file.string() + kept[i];
        EXPECT_EQ(ReadFile(copy), breaks[i]);
        struct stat st {};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0) << copy;
        // The broken files were set to 0644 beforehand, so owner-only copies cannot simply have
        // inherited their permissions.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << copy;
    }
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
    TestWorld w;
    engine::PlayerPrefs::SetString("user_id", "x");
    engine::PlayerPrefs::SetString("inside_id", "y");
    engine::PlayerPrefs::DeleteKey("user_id");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("user_id"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("inside_id"));
    engine::PlayerPrefs::DeleteAll();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("inside_id"));
}

}  // namespace
