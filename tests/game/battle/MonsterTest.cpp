/*
 * Puts monsters into one situation at a time in a headless battle and checks their hit points,
 * defence, layer, motion and fade. Some cases spawn a monster by hand: the map and the table index
 * are set first, and SetMonsterInfo then works out the stats, so that order must be kept. The
 * other cases take monsters from the running stage and read them after enough frames have passed.
 */
#include "support/BattleWorldFixture.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"

using Maps = EnumManager::Maps;

namespace {

// The monster comes back placed but without stats; callers run SetMonsterInfo themselves once the
// map is chosen. The key must belong to a pooled object that carries a Monster, since the
// component is dereferenced directly.
Monster& Fresh(BattleWorldFixture& f, const char* key, engine::Vector3 at) {
    engine::GameObject* o = f.pools->Spawn(key);
    o->transform().SetPosition(at);
    return *o->GetComponent<Monster>();
}

}  // namespace

TEST(Monster, AGuildDungeonBossHasTenTimesTheHitPointsAndWanders) {
    BattleWorldFixture f;
    f.Enter();
    f.game->nowMap = Maps::GuildDungeon;
    f.record().guildDungeonIndex2 = 3;
    const int a = GameData::guildDungeonInfo()[3].abilityIndex;
    Monster& boss = Fresh(f, "b1", {0, 0, 0});
    boss.SetMonsterInfo(true);
    EXPECT_EQ(boss.hp, DataController::GetMonsterHp(a, false) * BigValue(10));
    EXPECT_EQ(boss.gameObject().layer, 13);
    EXPECT_TRUE(boss.IsInvoking("SetMotion"));
}

TEST(Monster, TowerRowTypesRaiseHitPointsOrDefence) {
    BattleWorldFixture f;
    f.Enter();
    f.game->nowMap = Maps::InfinityTower;
    const auto& rows = GameData::towerInfo();
    for (int type = 0; type <= 4; ++type) {
        int index = -1;
        for (std::size_t i = 0; i < rows.size() && index < 0; ++i)
            if (rows[i].type == type) index = static_cast<int>(i);
        // Stops the test when the table has no row of this type, because index would still be -1
        // and the cast below would turn it into a huge subscript.
        ASSERT_GE(index, 0) << type;
        f.record().infinityTowerIndex = index;
        const int a = rows[static_cast<std::size_t>(index)].abilityIndex;
        Monster& m = Fresh(f, "m1", {0, 0, 0});
        m.SetMonsterInfo(false);
        const BigValue hp = DataController::GetMonsterHp(a, false), def = DataController::GetMonsterDef(a);
        // Type 0 raises only hit points and types 2 and 4 only defence, each by half; types 1 and
        // 3 leave both at the table values.
        EXPECT_EQ(m.hp, type == 0 ? hp * BigValue(1.5) : hp) << type;
        EXPECT_EQ(m.def, type == 2 || type == 4 ? def * BigValue(1.5) : def) << type;
    }
}

TEST(Monster, APromotionTrialMonsterIsABossLayerAndFacesLeft) {
    BattleWorldFixture f;
    f.Enter();
    f.game->nowMap = Maps::PromotionMap;
    Monster& m = Fresh(f, "m2", {0, 0, 0});
    m.SetMonsterInfo(false);
    // The layer follows from the map here, as SetMonsterInfo was given false.
    EXPECT_EQ(m.gameObject().layer, 13);
    EXPECT_FALSE(m.IsInvoking("SetMotion"));
    EXPECT_FLOAT_EQ(m.skeletonAnimation->skeleton().scaleX, -1);
}

TEST(Monster, AtThePlatformEdgeAWalkerStandsStillPlayingWalk) {
    BattleWorldFixture f;
    f.Enter();
    f.map().mapRoots[0]->SetActive(true);
    Monster& m = Fresh(f, "m1", {-13, 4, 0});   // the left end of the left platform
    m.SetMonsterInfo(false);
    // Without this the wander timer could replace the motion set by hand below.
    m.CancelInvoke("SetMotion");
    m.motion = 1;
    f.Run(0.5);
    EXPECT_FLOAT_EQ(m.transform().position().x, -13);
    EXPECT_EQ(m.skeletonAnimation->animationName(), "walk");
    m.motion = 2;
    f.Run(0.5);
    // Motion 2 walks right, from -13 to about -12 in half a second, so roughly two units per
    // second.
    EXPECT_NEAR(m.transform().position().x, -12, 0.05);
    EXPECT_FLOAT_EQ(m.transform().position().y, 4);
}

TEST(Monster, AHitRecoilsAwayThenChasesButABossOnlyTurns) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.6);
    Monster& m = *f.Living().front();   // left of the character at the origin
    m.nowHp = m.hp = BigValue(1e9);
    m.Hit(m.transform().position().x - 1);
    EXPECT_EQ(m.motion, 3);
    f.Run(0.35);
    EXPECT_EQ(m.motion, 2);   // towards the character
    EXPECT_TRUE(m.IsInvoking("FollowTarget"));

    f.game->stageDieMonsterCount = 10;
    f.map().StageBossButton();
    Monster& boss = *f.Living(true).front();   // right of the character
    // The hit comes from the far right, yet the boss ends up with motion 1, left, towards the
    // character.
    boss.Hit(100);
    EXPECT_EQ(boss.motion, 1);
    EXPECT_FALSE(boss.IsInvoking("ResetHit"));
}

TEST(Monster, ASpawnedMonsterFadesInOverHalfASecond) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.52);
    Monster& m = *f.Living().front();
    // Spawning happens about 0.5 s after the set-up, so at 0.52 s the fade has barely begun.
    EXPECT_LT(m.skeletonAnimation->skeleton().color.a, 0.5f);
    f.Run(0.55);
    EXPECT_FLOAT_EQ(m.skeletonAnimation->skeleton().color.a, 1);
}
