#include "DungeonFixture.h"

#include "battle/CharacterHp.h"
#include "dungeons/DungeonRun.h"
#include "dungeons/GuildDungeon.h"
#include "dungeons/WorldBossManager.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Saves what the offscreen renderer drew to $SCREENSHOT_DIR when it is set, else to the test's
// own folder.
void SaveShot(DungeonFixture& f, engine::Renderer& screen, const char* name) {
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / name;
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// The mine's lobby drawn offscreen with three levels cleared and fast start on: its next level,
// the current and the next reward, the toggle. The picture goes to $SCREENSHOT_DIR when it is
// set, else to the test's own folder.
TEST(DungeonScreenshot, TheMineLobbyWithItsNextLevelRewardsAndFastStartIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().stoneDungeonIndex = 3;
    f.record().gemData.stoneKey = 4;
    f.Enter();
    KeyDungeonPanel& mine = f.OpenLobby("StoneDungeonPanel");
    DungeonFixture::PressToggle(mine);
    f.Run(1.0);
    EXPECT_TRUE(mine.FastToggle->isOn());
    EXPECT_EQ(KeyDungeons::EntryRow(0), 12);
    SaveShot(f, screen, "dungeon_mine_lobby.png");
}

// A mine run a few seconds in, drawn offscreen: its title, clock and kill bar over the fight (the
// character kept alive, so the fight is still on).
TEST(DungeonScreenshot, AMineRunWithItsClockAndKillBarIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().gemData.stoneKey = 3;
    f.EnterOn(EnumManager::Maps::ReinforceStoneDungeon);
    if (auto* hp = CharacterHp::Instance()) hp->invincibility = true;
    f.Run(4.0);
    auto* run = f.tw.world().FindObjectOfType<DungeonRun>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->StageInfoText->text, "강화석 던전 1단계");
    EXPECT_FALSE(run->isEndGame);
    EXPECT_FALSE(run->TimeText->text.empty());
    SaveShot(f, screen, "dungeon_mine_run.png");
}

// A guild siege a few seconds in, drawn offscreen: its score, clock and bar over the first wave
// (the character kept alive, so the siege is still on).
TEST(DungeonScreenshot, AGuildSiegeWithItsScoreAndClockIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().guildDungeonIndex2 = 0;
    // Strong enough for the siege's first level, so the first wave scores.
    f.record().goldAttackLevel = f.record().goldHpLevel = f.record().goldDefLevel = f.record().goldpenetLevel = 100000;
    f.dc->SetAbilityIntro();
    f.EnterOn(EnumManager::Maps::GuildDungeon);
    if (auto* hp = CharacterHp::Instance()) hp->invincibility = true;
    f.Run(8.0);
    auto* siege = GuildDungeon::Instance();
    ASSERT_NE(siege, nullptr);
    EXPECT_FALSE(siege->isEndGame);
    EXPECT_EQ(siege->ScoreText->text.rfind("점수 : ", 0), 0u);
    EXPECT_NE(siege->ScoreText->text, "점수 : 0");
    EXPECT_FALSE(siege->TimeText->text.empty());
    SaveShot(f, screen, "guild_siege_run.png");
}

// The world boss ten seconds in, drawn offscreen: the damage dealt so far, the clock and the
// dragon over the character attacking it.
TEST(DungeonScreenshot, TheWorldBossFightWithItsDamageAndClockIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.EnterOn(EnumManager::Maps::RealWorldBoss);
    if (auto* hp = CharacterHp::Instance()) hp->hp = hp->nowHp = BigValue(1e300);
    f.Run(10.0);
    auto* fight = WorldBossManager::Instance();
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(fight->isDead);
    EXPECT_FALSE(fight->HitDamage->text.empty());   // the character's hits have landed
    EXPECT_EQ(fight->TimeText->text, "50s");
    SaveShot(f, screen, "world_boss_fight.png");
}

}  // namespace
