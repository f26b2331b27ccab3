// The server keeps its own copy of the record's shape: the game's upload form must pass it, or
// every save would be refused.
#include "data/DataController.h"
#include "data/RecordJson.h"

#include "RecordFill.h"

#include "server/RecordCheck.h"

#include <gtest/gtest.h>

TEST(UploadServerCheck, TheServerTakesTheUploadFormOfAFreshAndAFullRecord) {
    PlayerData full;
    RecordFill fill;
    VisitRecordFields(full, fill);
    EXPECT_EQ(gameserver::RecordCheck::Check(RecordJson::Write(DataController::GetDecryptData(PlayerData()))),
              std::nullopt);
    EXPECT_EQ(gameserver::RecordCheck::Check(RecordJson::Write(DataController::GetDecryptData(full))), std::nullopt);
}
