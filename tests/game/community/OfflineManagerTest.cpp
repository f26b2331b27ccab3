// The offline reward inside the battle: the monster of the current map and the lock toast.

#include "support/BattleWorldFixture.h"

#include "community/OfflineManager.h"
#include "core/NotificationManager.h"

TEST(OfflineManager, KillsGoToTheCollectionEntryOfTheCurrentMapsMonster) {
    BattleWorldFixture f;
    f.record().nomalStageIndex = f.record().maxStageIndex = 25;
    f.Enter();
    auto& offline = f.tw.Add<OfflineManager>("OfflineManager");
    ASSERT_EQ(f.map().monsterIndex, 3);
    std::vector<int> expected = f.record().monsterCollections;
    expected[2] += 400 * OfflineManager::KillsPerSecond(25);
    offline.SetRewardInfo(400);
    EXPECT_EQ(f.record().monsterCollections, expected);
}

TEST(OfflineManager, ALockedRewardToastsTheFirstLockMessageAndCreditsNothing) {
    BattleWorldFixture f;
    f.Enter();
    auto& offline = f.tw.Add<OfflineManager>("OfflineManager");
    f.game->menuLock = {"offline"};
    f.game->lockMessages = {"점검 중입니다.", "다른 안내"};
    const std::vector<int> before = f.record().monsterCollections;
    EXPECT_FALSE(offline.SetRewardInfo(600));
    f.Step();
    NotificationManager& toasts = *NotificationManager::Instance();
    EXPECT_EQ(toasts.noti_string, "점검 중입니다.");
    ASSERT_NE(toasts.Content, nullptr);
    int shown = 0;
    for (auto* toast : toasts.Content->transform().children()) shown += toast->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.record().monsterCollections, before);
}
