/*
 * Checks the ids and screen sizes reached through static DataController calls, and the player
 * record behind them. Each test that reads or writes stored state first builds a TestWorld, so it
 * starts from empty values; only id generation runs without one.
 */
#include "data/DataController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

TEST(Identifiers, ADeviceThatNeverSignedInReadsEmptyIdsAndZeroSizes) {
    TestWorld world;
    EXPECT_EQ(DataController::user_id(), "");
    EXPECT_EQ(DataController::inside_id(), "");
    EXPECT_EQ(DataController::BaseScreenSize(), 0.0f);
    EXPECT_EQ(DataController::CurrentScreenSize(), 0.0f);
}

TEST(Identifiers, IdsLiveInTheOwnerOnlyPreferenceFile) {
    TestWorld world;
    DataController::set_user_id("aTQ4endKkWpo");
    DataController::set_inside_id("LiGyzXJuE570");
    DataController::set_CurrentScreenSize(12.5f);
    EXPECT_EQ(DataController::user_id(), "aTQ4endKkWpo");
    EXPECT_EQ(DataController::inside_id(), "LiGyzXJuE570");
    EXPECT_EQ(DataController::CurrentScreenSize(), 12.5f);
    auto file = world.world().Preferences().file();
    auto perms = std::filesystem::status(file).permissions();
    // The mask keeps just the group and other permission bits, so the owner's own bits may be
    // anything.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // Logging out empties both.
    DataController::set_user_id("");
    DataController::set_inside_id("");
    EXPECT_EQ(DataController::user_id(), "");
    EXPECT_EQ(DataController::inside_id(), "");
}

TEST(Identifiers, GeneratedIdsAreTwelveSymbolsOfTheAlphabetAndDiffer) {
    std::set<std::string> seen;
    std::set<char> symbols;
    // 2000 ids of 12 symbols make 24000 draws, 800 on average for each of 30 symbols, so a missing
    // symbol points to a fault, not chance. One repeated id would leave the set below 2000.
    for (int i = 0; i < 2000; ++i) {
        std::string id = DataController::GenerateId();
        ASSERT_EQ(id.size(), 12u);
        for (char c : id) {
            ASSERT_NE(DataController::kIdAlphabet.find(c), std::string_view::npos) << id;
            symbols.insert(c);
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000u);
    EXPECT_EQ(symbols.size(), 30u);   // every symbol turns up
}

TEST(Identifiers, EachWorldHasItsOwnRecord) {
    {
        // The inner scope ends this world before the next is built, so a nickname that survived
        // would show up below.
        TestWorld world;
        DataController::playerData().nickname = "첫째";
    }
    TestWorld world;
    EXPECT_EQ(DataController::playerData().nickname, "");
    PlayerData loaded;
    loaded.level = 30;
    DataController::SetPlayerData(std::move(loaded));
    EXPECT_EQ(DataController::playerData().level, 30);
}
