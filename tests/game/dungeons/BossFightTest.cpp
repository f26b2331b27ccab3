/*
 * Tests the stacked hit-point bar by itself, the sanctuary fight of BossManager and WorldBoss, and
 * the promotion trial of PromotionManager. The bar is driven by hand through TakeDamage and
 * Refresh. The fights are entered through DungeonFixture and then moved on either by letting time
 * pass with Run or by calling methods such as SetTime and GetDamaged directly. How a fight ended
 * is read from two static counters, where results rises for a win or a loss and clears for a win
 * only. The last test draws the sanctuary offscreen and saves the picture.
 */
#include "DungeonFixture.h"

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "dungeons/BossManager.h"
#include "dungeons/PromotionManager.h"
#include "dungeons/StackedHpBar.h"
#include "dungeons/WorldBoss.h"
#include "skills/SkillController.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace {

using Maps = EnumManager::Maps;

// ---- the stacked bar -------------------------------------------------------------------------

struct BarFixture {
    // Members are built in declaration order, so the world exists before the canvas and the bar.
    // SetHp splits 3000 hit points into three bars of 1000, with one sprite name for each.
    BarFixture() {
        bar.HpCountText = &engine::UI::NewText("count", root, {}, {100, 30}, "");
        bar.curHpBar = &engine::UI::NewImage("cur", root, {}, {100, 30});
        bar.nextHpBar = &engine::UI::NewImage("next", root, {}, {100, 30});
        bar.DefaultColor = "empty";
        bar.HpColors = {"c0", "c1", "c2"};
        bar.SetHp(BigValue(3000), 3);
    }
    TestWorld w;
    engine::GameObject& root = engine::UI::NewCanvas("Canvas").gameObject();
    StackedHpBar bar;
};

TEST(StackedHpBar, TheCountTheFillAndTheSpritesFollowTheBarsLeft) {
    struct Case {
        double hp;
        const char* count;
        float fill;
        const char* sprite;
        const char* under;
    };
    // An exact multiple counts as a full bar: 2000 is two bars with the top one at fill 1, not a
    // third bar at 0. 1500 leaves 500 of the second bar's 1000, so its fill is 0.5.
    const Case cases[] = {
        {3000, "X 3", 1, "c2", "c1"},              // full: the top bar over the next one
        {2000, "X 2", 1, "c1", "c0"},              // exactly two bars
        {1500, "X 2", 0.5f, "c1", "c0"},
        {999, "X 1", 0.999f, "c0", "empty"},       // the last bar has nothing underneath
        {0.001, "X 0", 1, "c0", "empty"},          // within a hair of 0: the last bar, never below it
        {0, "X 0", 0, "empty", "empty"},
        {-50, "X 0", 0, "empty", "empty"},
    };
    for (const Case& c : cases) {
        BarFixture f;
        f.bar.curHp = BigValue(c.hp);
        f.bar.Refresh();
        EXPECT_EQ(f.bar.HpCountText->text, c.count) << c.hp;
        EXPECT_NEAR(f.bar.curHpBar->transform().localScale.x, c.fill, 1e-4) << c.hp;
        EXPECT_EQ(f.bar.curHpBar->sprite, c.sprite) << c.hp;
        EXPECT_EQ(f.bar.nextHpBar->sprite, c.under) << c.hp;
    }
}

TEST(StackedHpBar, TheTrailingBarSinksTwoStepsARefreshAndANewBarRefillsIt) {
    BarFixture f;
    f.bar.TakeDamage(BigValue(500));   // half of the top bar
    EXPECT_FLOAT_EQ(f.bar.nowHpRatio, 0.5f);
    EXPECT_EQ(f.bar.lastHpIndex, 2);
    f.bar.Refresh();
    EXPECT_NEAR(f.bar.followHpRatio, 0.96f, 1e-5);
    // One refresh took 0.04, so 13 cover the 0.5 down to the bar. 41 in all would reach -0.64 if
    // the trailing bar did not stop there.
    for (int i = 0; i < 40; ++i) f.bar.Refresh();
    EXPECT_FLOAT_EQ(f.bar.followHpRatio, 0.5f);   // it stops at the bar
    // 2500 less 700 leaves 1800, which lies in the second bar: the index drops to 1 and the
    // trailing bar starts again from full.
    f.bar.TakeDamage(BigValue(700));               // into the next bar
    EXPECT_EQ(f.bar.lastHpIndex, 1);
    EXPECT_FLOAT_EQ(f.bar.followHpRatio, 1);
}

// In the large case 167772170 / 10 is 16777217, which single precision rounds to 16777216. The
// remainder is then 167772170 - 167772160 = 10, the whole divisor, where exact arithmetic gives 0.
TEST(StackedHpBar, TheRemainderUsesASinglePrecisionQuotientAndRefusesAZeroDivisor) {
    EXPECT_EQ(StackedHpBar::GetRemainder(BigValue(7), BigValue(3)), BigValue(1));
    // 2^24 + 1 bars is not a single-precision whole number: the quotient rounds to 2^24.
    EXPECT_NEAR(StackedHpBar::GetRemainder(BigValue(16777217.0 * 10), BigValue(10)).ToDouble(), 10, 1e-6);
    EXPECT_EQ(StackedHpBar::GetRemainder(BigValue(5), BigValue(0)), BigValue(0));
}

// ---- the sanctuary ---------------------------------------------------------------------------

class SanctuaryTest : public ::testing::Test {
protected:
    SanctuaryTest() {
        // The counters are static and outlive a test, so they must be zeroed here or earlier
        // fights would count.
        DungeonRewardManager::results = DungeonRewardManager::clears = 0;
        f.record().gemData.bossKey = 5;
    }
    // Enters the sanctuary with a character the breath cannot kill.
    void Enter() {
        f.EnterOn(Maps::WorldBoss);
        if (auto* hp = CharacterHp::Instance()) hp->hp = hp->nowHp = BigValue(1e300);
    }
    BossManager& Fight() { return *BossManager::Instance(); }
    WorldBoss& Body() { return *f.tw.world().FindObjectOfType<WorldBoss>(); }
    // Nothing can target the dragon: the fight moves only by what a test does.
    void Untargetable() {
        // The fight starts with the dragon on layer 13 and puts it on 7 when it ends, so this
        // borrows the layer of a finished fight while the fight goes on.
        for (engine::GameObject* o : Fight().BossObjects) o->layer = 7;
    }
    int Results() const { return DungeonRewardManager::results; }
    int Clears() const { return DungeonRewardManager::clears; }

    DungeonFixture f;
};

TEST_F(SanctuaryTest, TheFightStartsWithThreeTimesTheBossHitPointsInTheRowsBars) {
    Enter();
    BossManager& fight = Fight();
    const WorldBossInfoObj& row = GameData::tables().worldBossInfo[0];
    EXPECT_EQ(fight.maxHp, DataController::GetMonsterHp(row.abilityIndex, true) * BigValue(3));
    EXPECT_EQ(fight.singleHp, fight.maxHp / BigValue(row.hpCount));
    EXPECT_FLOAT_EQ(fight.time, 30);
    EXPECT_EQ(fight.BossObjects.front()->layer, 13);
    EXPECT_TRUE(fight.BossSkillSkeleton->gameObject().activeSelf());
    EXPECT_TRUE(UIManager::Instance()->MainUI[3]->activeSelf());
}

TEST_F(SanctuaryTest, WithFastStartTheHitPointsAndBreathComeFromTheEntryRowTheDefenceFromTheProgressRow) {
    f.record().worldBossIndex = 2;
    KeyDungeons::SetFastSetting(3, true);
    Enter();
    ASSERT_EQ(KeyDungeons::EntryRow(3), 11);
    const auto& rows = GameData::tables().worldBossInfo;
    // If both rows shared an abilityIndex, the checks below would pass whichever row was used, so
    // the test first makes sure that they differ.
    ASSERT_NE(rows[11].abilityIndex, rows[2].abilityIndex);
    EXPECT_EQ(Fight().abilityIndex, rows[11].abilityIndex);
    EXPECT_EQ(Fight().maxHp, DataController::GetMonsterHp(rows[11].abilityIndex, true) * BigValue(3));
    EXPECT_EQ(Body().abilityIndex, rows[2].abilityIndex);
}

TEST_F(SanctuaryTest, NoHitFailsOnTheThreeHundredAndFirstTick) {
    Enter();
    BossManager& fight = Fight();
    // 30 s over 300 ticks is 0.1 s a tick. The 300th brings the clock to about zero, which does
    // not end the fight yet; the next one does.
    for (int tick = 1; tick <= 300; ++tick) fight.SetTime();
    EXPECT_FALSE(fight.isDead);
    EXPECT_EQ(Results(), 0);
    fight.SetTime();
    EXPECT_TRUE(fight.isDead);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Clears(), 0);
    EXPECT_EQ(fight.BossObjects.front()->layer, 7);
}

TEST_F(SanctuaryTest, TheBreathComesAtTwoPointEightSecondsThenEveryTwoAndStopsWithTheResult) {
    Enter();
    Untargetable();
    engine::AudioSource& breath = *Fight().Audio;
    // The checks at 2.7, 2.9 and 4.9 s bracket the breaths due at 2.8 and 4.8 s.
    f.Run(2.7);
    EXPECT_EQ(breath.playsStarted(), 0u);
    f.Run(0.2);
    EXPECT_EQ(breath.playsStarted(), 1u);
    f.Run(2.0);
    EXPECT_EQ(breath.playsStarted(), 2u);
    f.Run(0.5);   // 5.4 s: the next breath is 0.8 s away from 6 s
    Fight().SetAttack();
    Fight().Fail();
    // This runs from 5.4 to 8.4 s. A breath still on its two-second beat would start at 6.8 s,
    // inside that stretch.
    f.Run(3.0);
    EXPECT_EQ(breath.playsStarted(), 2u);
    EXPECT_EQ(Results(), 1);
}

TEST_F(SanctuaryTest, TheKillingBlowShowsTheTotalHitPointsAndWinsAfterTheSlowMotion) {
    Enter();
    Untargetable();
    BossManager& fight = Fight();
    // Only hit points that were there are counted: a blow of twice maxHp raises hitDamage to
    // maxHp.
    fight.GetDamaged(fight.maxHp * BigValue(2), 1);   // overkill
    EXPECT_TRUE(fight.isDead);
    EXPECT_EQ(fight.hitDamage, fight.maxHp);
    EXPECT_EQ(fight.HitDamage->text, DataController::FormatNumberTwo(fight.maxHp, true));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(fight.BossObjects.front()->layer, 7);
    f.Run(2.9);
    EXPECT_EQ(Results(), 0);
    f.Run(0.2);
    EXPECT_EQ(Clears(), 1);
    EXPECT_EQ(Results(), 1);
}

TEST_F(SanctuaryTest, ADeathStopsTheClockAndTheDamageAndFailsOneSecondLater) {
    Enter();
    Untargetable();
    f.Run(10.0);
    BossManager& fight = Fight();
    EventManager::Instance().CharacterDie();
    const float stopped = fight.time;
    const BigValue left = fight.curHp;
    // After the death both ways of doing damage are tried, a hit on the body and a direct
    // GetDamaged large enough to empty the bar; neither may change curHp.
    Body().DamageText(1, 3, 0.1f, true, 0, 0);
    fight.GetDamaged(fight.maxHp, 1);   // the dragon was about to fall
    EXPECT_EQ(fight.curHp, left);
    f.Run(0.9);
    EXPECT_FLOAT_EQ(fight.time, stopped);
    EXPECT_EQ(Results(), 0);
    f.Run(0.2);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Clears(), 0);
}

TEST_F(SanctuaryTest, AHitTintsTheDragonRedAndItFadesBackToWhite) {
    Enter();
    Untargetable();
    BossManager& fight = Fight();
    engine::Color& colour = fight.BossSkeleton->skeleton().color;
    fight.HitAni(10);   // 0.6 s
    // HitAni applies the first frame at once: 1/60 s of 0.6 s is 1/36 of the way from 0.38 to 1,
    // so green is about 0.397. Half way through it is 0.69.
    EXPECT_NEAR(colour.g, 0.38f + 0.62f * (1.0f / 60 / 0.6f), 1e-3);
    EXPECT_FLOAT_EQ(colour.r, 1);
    EXPECT_FLOAT_EQ(colour.b, colour.g);
    f.Run(0.3);
    EXPECT_NEAR(colour.g, 0.38f + 0.62f * 0.5f, 0.03f);
    f.Run(0.35);
    EXPECT_EQ(colour, engine::Color::white());
}

TEST_F(SanctuaryTest, TheCharacterWalksUpAndItsOwnAttacksWearTheDragonDown) {
    Enter();
    // Untargetable is not called here, so the dragon stays on layer 13 and the character can aim
    // at it. Eight seconds cover the walk to x = -5.2 and some attacks.
    f.Run(8.0);
    BossManager& fight = Fight();
    EXPECT_NEAR(CharacterControllData::Instance()->CharacterTransform->position().x, -5.2f, 0.1f);
    EXPECT_TRUE(CharacterControllData::Instance()->isAttack);
    EXPECT_LT(fight.curHp, fight.maxHp);
    EXPECT_NEAR(fight.hitDamage.ToDouble(), (fight.maxHp - fight.curHp).ToDouble(), 1e-6 * fight.maxHp.ToDouble());
}

TEST_F(SanctuaryTest, SkillHitsOnTheDragonsColliderReachTheFight) {
    Enter();
    BossManager& fight = Fight();
    auto* collider = fight.BossObjects.front()->GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    // No time passes between these calls, so the character's own attacks cannot be what lowers
    // curHp.
    SkillController::Instance()->SetDamage(collider, 1, 2, 0.1f, false, 0, 0);
    EXPECT_LT(fight.curHp, fight.maxHp);
    const BigValue after = fight.curHp;
    SkillController::Instance()->SetSummonDamage(collider, 1, 1, 0.1f, false, 0, 100, 0);
    EXPECT_LT(fight.curHp, after);
}

// ---- the boss body's damage ------------------------------------------------------------------

TEST_F(SanctuaryTest, TheBodysDamageFollowsPenetrationAndTheCriticalTierRule) {
    Enter();
    Untargetable();
    BossManager& fight = Fight();
    WorldBoss& body = Body();
    DataController& dc = *f.dc;
    // The penetration of a case is a multiple of this defence, read for the body's own row, so the
    // expected damage does not depend on the figures in the game data.
    const BigValue def = DataController::GetMonsterDef(body.abilityIndex);
    PlayerData& pd = f.record();
    auto maxlv = [&dc](int k) { return dc.StatInfoObjs.at("criRate_" + std::to_string(k)).maxlv; };
    // Expected damage is 1000 times the penetration ratio, capped at 10, times a critical factor.
    // At ratio 1 a plain hit gives 1000 and the first tier 1000 x 2. Maxed rates raise the floor:
    // with two maxed it is criDmg_2 = 3, and the 50 % roll for the third tier gives 4. The fifth
    // tier, 6, needs all four maxed and staff index 40; index 10 stays at 5. At ratio 0.4 the hit
    // is a flat 10 and the alert shows.
    struct Case {
        const char* what;
        double penetration;        // times the defence
        int maxed;                 // critical-rate stats at their maximum, from the first
        int staff;
        std::vector<double> allowed;   // the damage of one sub-hit may only be one of these
        bool alert;
    };
    // atk 1000, every factor 1, the roll fixed at 1; criDmg_t = t + 1; every chance 50 %.
    const Case cases[] = {
        {"low penetration", 0.4, 0, 0, {10}, true},
        {"penetration capped at ten", 25, 0, 0, {10000, 20000}, false},
        {"first rate not maxed", 1, 0, 0, {1000, 2000}, false},
        {"two maxed, third not", 1, 2, 0, {3000, 4000}, false},
        {"all four maxed, staff below 40", 1, 4, 10, {5000}, false},
        {"all four maxed, staff 40", 1, 4, 40, {5000, 6000}, false},
    };
    for (const Case& c : cases) {
        dc.atk = BigValue(1000);
        dc.atk_vol = 1;
        dc.penetration = def * BigValue(c.penetration);
        dc.bossDmg = dc.basicDmg = dc.skillDmg = BigValue(1);
        dc.lastDmg = 1;
        dc.criDmg_1 = 2, dc.criDmg_2 = 3, dc.criDmg_3 = 4, dc.criDmg_4 = 5, dc.criDmg_5 = 6;
        dc.criPer_1 = dc.criPer_2 = dc.criPer_3 = dc.criPer_4 = dc.criPer_5 = 50;
        int* levels[4] = {&pd.goldCriPerLv_1, &pd.goldCriPerLv_2, &pd.goldCriPerLv_3, &pd.goldCriPerLv_4};
        for (int k = 1; k <= 4; ++k) *levels[k - 1] = k <= c.maxed ? maxlv(k) : 0;
        pd.equipStaffIndex = c.staff;
        std::set<double> seen;
        for (int hit = 0; hit < 40; ++hit) {
            // Refilled before each hit, so the dragon cannot fall and hitDamage holds this one hit
            // alone.
            fight.SetHp(BigValue(1e30), 3);
            fight.hitDamage = BigValue(0);
            body.DamageText(1, 1, 0.1f, true, 0, 0);
            seen.insert(fight.hitDamage.ToDouble());
        }
        for (double d : seen)
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), d), c.allowed.end()) << c.what << ": " << d;
        // Together with the check above, this makes the two sets equal. The chance that 40 even
        // rolls all fall the same way is 2 in 2^40, about 2 in 10^12.
        EXPECT_EQ(seen.size(), c.allowed.size()) << c.what;   // 40 rolls at 50 % show every tier allowed
        EXPECT_EQ(UIManager::Instance()->PenetAlert->activeSelf(), c.alert) << c.what;
    }
}

// ---- the promotion trial ---------------------------------------------------------------------

class TrialTest : public ::testing::Test {
protected:
    TrialTest() { DungeonRewardManager::results = DungeonRewardManager::clears = 0; }
    void Enter(int promotionLevel) {
        // Set before entering, because the trial is chosen from the record: level 30 leads to
        // circle 31.
        f.record().promotionLevel = promotionLevel;
        f.EnterOn(Maps::PromotionMap);
        if (auto* hp = CharacterHp::Instance()) hp->invincibility = true;
    }
    PromotionManager& Trial() { return *PromotionManager::Instance(); }
    int Results() const { return DungeonRewardManager::results; }

    DungeonFixture f;
};

TEST(PromotionTrial, CirclesPastThirtyStartAgainAtTheFirstBoss) {
    // 30 and 60 are the edges: a bare circle % 30 gives 0 there, while the name wanted is p30.
    const std::pair<int, const char*> cases[] = {{1, "p1"}, {2, "p2"}, {30, "p30"}, {31, "p1"}, {60, "p30"}};
    for (auto [circle, name] : cases) EXPECT_EQ(PromotionManager::TemplateName(circle), name) << circle;
}

TEST_F(TrialTest, CircleThirtyOneFightsTheFirstBossWithItsOwnRowsHitPoints) {
    Enter(30);
    // Rows count from 0 and circles from 1, so level 30 picks row 30, whose index is 31. Only the
    // boss object is shared with circle 1; the hit points come from this row.
    const PromotionInfoObj& row = GameData::tables().promotionInfo[30];
    ASSERT_EQ(row.index, 31);
    EXPECT_EQ(f.ActiveCount("p1"), 1);
    EXPECT_EQ(Trial().maxHp, DataController::GetMonsterHp(row.abilityIndex, true));
    EXPECT_FALSE(Trial().isGameEnd);
    EXPECT_TRUE(UIManager::Instance()->MainUI[4]->activeSelf());
}

TEST_F(TrialTest, ADeathEndsTheDamageAndFailsOneSecondLaterWithThePoolsEmptied) {
    Enter(0);
    f.Run(1.0);
    PromotionManager& trial = Trial();
    // The event is raised directly, so the trial sees a death although invincibility is set.
    EventManager::Instance().CharacterDie();
    const BigValue left = trial.curHp;
    trial.GetDamaged(trial.maxHp);
    EXPECT_EQ(trial.curHp, left);
    f.Run(0.9);
    EXPECT_EQ(Results(), 0);
    EXPECT_EQ(f.ActiveCount("p1"), 1);
    f.Run(0.2);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(DungeonRewardManager::clears, 0);
    EXPECT_EQ(f.ActiveCount("p1"), 0);
    EXPECT_EQ(f.record().promotionLevel, 0);
}

TEST_F(TrialTest, TheKillingHitWinsAfterTwoSecondsAtHalfSpeedAndOneAtFullAndRaisesTheCircle) {
    Enter(0);
    PromotionManager& trial = Trial();
    trial.GetDamaged(trial.curHp);
    EXPECT_TRUE(trial.isGameEnd);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The runs add up to 1.95, 2.05, 2.9 and 3.1 s: full speed returns at about 2 s and the win
    // follows at about 3 s.
    f.Run(1.95);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    f.Run(0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    f.Run(0.85);
    EXPECT_EQ(Results(), 0);
    f.Run(0.2);
    EXPECT_EQ(DungeonRewardManager::clears, 1);
    EXPECT_EQ(f.record().promotionLevel, 1);
}

TEST_F(TrialTest, TheClockEndsOnlyBelowZero) {
    Enter(0);
    PromotionManager& trial = Trial();
    // Set by hand so that the clock is exactly 0; counting down in small float steps could end
    // beside it.
    trial.time = 0;
    trial.SetTime();   // at exactly 0 it ticks once more
    EXPECT_EQ(Results(), 0);
    trial.SetTime();
    EXPECT_EQ(Results(), 1);
}

// ---- the picture -----------------------------------------------------------------------------

// The sanctuary a few seconds in, drawn offscreen: the stacked bar with its count, the clock and
// the damage label over the fight.
TEST(DungeonScreenshot, TheSanctuaryFightWithItsStackedBarClockAndDamageIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    DungeonFixture f;
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().gemData.bossKey = 3;
    f.record().worldBossIndex = 10;   // a level of two bars
    KeyDungeons::EntryRow(3) = 10;
    ASSERT_EQ(GameData::tables().worldBossInfo[10].hpCount, 2);
    f.EnterOn(Maps::WorldBoss);
    if (auto* hp = CharacterHp::Instance()) hp->hp = hp->nowHp = BigValue(1e300);
    f.Run(4.0);
    BossManager& fight = *BossManager::Instance();
    // This takes 0.6 of a bar from two, so 1.4 remain and the count still reads 2, provided the
    // character's own hits take less than 0.4.
    fight.GetDamaged(fight.singleHp * BigValue(0.6), 5);
    f.Run(0.5);
    EXPECT_EQ(fight.HpCountText->text, "X 2");
    EXPECT_FALSE(fight.TimeText->text.empty());
    EXPECT_FALSE(fight.HitDamage->text.empty());
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // With SCREENSHOT_DIR unset or empty, the picture goes to the test's own data directory.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "dungeon_sanctuary_fight.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
