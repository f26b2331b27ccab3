// Contact damage, its once-a-second limit, regeneration and the death flow.

#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "skills/SkillController.h"

#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

// A stand-in for a monster touching the character: a collider on the monster layer.
engine::GameObject& Toucher(engine::Vector3 at, int layer = 8) {
    // The object has no Monster component, so whatever damage it causes comes from its layer and
    // its collider overlap alone.
    engine::GameObject& o = engine::GameObject::Create("Toucher");
    o.layer = layer;
    o.transform().localPosition = at;
    o.AddComponent<engine::BoxCollider2D>(engine::Vector2{1, 2});
    return o;
}

}  // namespace

// The ratio is penetration divided by defence. Half the defence gives 2, a twelfth would give 12
// but is cut to 10, and equal values give 1 with no alert. The defence is derived from the
// monsters' own penetration, so the cases hold whatever the stage data contains.
TEST(CharacterHp, DamageIsAttackTimesThePenetrationRatioCappedAtTen) {
    BattleWorldFixture f;
    f.Enter();
    const BigValue penet = DataController::GetMonsterPenet(0), atk = DataController::GetMonsterAtk(0);
    struct Case {
        double defence;       // as a fraction of the monsters' penetration
        double times;         // damage / attack
        bool alert;
    };
    for (const Case& c : {Case{0.5, 2, true}, Case{1.0 / 12, 10, true}, Case{1.0, 1, false}}) {
        f.dc->def = penet * BigValue(c.defence);
        bool alert = false;
        const BigValue damage = CharacterHp::ContactDamage(0, false, alert);
        EXPECT_NEAR((damage / atk).ToDouble(), c.times, 1e-6) << c.defence;
        EXPECT_EQ(alert, c.alert) << c.defence;
    }
    // A tiny attack still hurts by 1.
    f.dc->def = penet * BigValue(4);
    // At four times the penetration the ratio is 0.25, and the result is then lifted to at least
    // 1. The flag starts as true, so reading false shows that the call writes it in both
    // directions.
    bool alert = true;
    EXPECT_GE(CharacterHp::ContactDamage(0, false, alert), BigValue(1));
    EXPECT_FALSE(alert);
}

TEST(CharacterHp, ThreeMonstersTouchingHitOncePerSecond) {
    BattleWorldFixture f;
    f.Enter();
    auto* hp = CharacterHp::Instance();
    // The huge health keeps the character alive through all hits, and zero regeneration keeps
    // healing from masking a drop. ResetHp then brings the current points up to the new maximum.
    f.dc->hp = BigValue(1e12);
    f.dc->hpRegen = BigValue(0);
    hp->ResetHp();
    engine::Transform* character = CharacterControllData::Instance()->CharacterTransform;
    std::vector<engine::GameObject*> touching;
    for (int i = 0; i < 3; ++i) touching.push_back(&Toucher(character->position()));
    int hits = 0;
    BigValue last = hp->nowHp;
    // 210 frames are 3.5 s, long enough for the hit at 3 s and too short for one at 4 s. Contact
    // is permanent, so the limit alone spaces the hits, and three monsters share it.
    for (int frame = 0; frame < 60 * 3 + 30; ++frame) {
        for (engine::GameObject* t : touching) t->transform().SetPosition(character->position());   // they keep up
        f.Step();
        if (hp->nowHp < last) ++hits;
        last = hp->nowHp;
    }
    EXPECT_EQ(hits, 4);   // at 0, 1, 2 and 3 s
}

TEST(CharacterHp, NoContactDamageWhileInvincibleOrOnTheWorldBoss) {
    BattleWorldFixture f;
    f.Enter();
    SkillController::Instance()->gameObject().SetActive(false);   // nobody fights: the touching monster lives
    auto* hp = CharacterHp::Instance();
    hp->invincibility = true;
    Toucher(CharacterControllData::Instance()->CharacterTransform->position());
    const BigValue full = hp->nowHp;
    f.Run(1.5);
    EXPECT_EQ(hp->nowHp, full);
    // The map changes before the next frame runs, so there is no moment in which the character is
    // neither invincible nor on the world boss map.
    hp->invincibility = false;
    f.game->nowMap = EnumManager::Maps::WorldBoss;
    f.Run(1.5);
    EXPECT_EQ(hp->nowHp, full);
    EXPECT_TRUE(hp->isHit);   // the cooling flag stays set until the next reset
}

// The death flow is timed: the character is dead at once, the panel opens between 0.45 and 0.55 s,
// and the stage falls from 5 to 4 within the following second. The second death must repeat the
// fall, to 3, but not the panel.
TEST(CharacterHp, ADeathOnTheStageOpensTheDefeatPanelOnceAndFallsBackAStage) {
    BattleWorldFixture f;
    f.record().nomalStageIndex = f.record().maxStageIndex = 5;
    f.Enter();
    f.Run(0.2);
    auto* hp = CharacterHp::Instance();
    auto* character = CharacterControllData::Instance();
    engine::GameObject* diePanel = &f.Panel(EnumManager::UI_Panels::DiePanel);
    // With almost no points left, even the minimum damage of 1 kills, so the outcome does not
    // depend on the monsters' attack.
    hp->nowHp = BigValue(1e-9);
    hp->Hit();
    EXPECT_TRUE(character->isDie);
    f.Run(0.45);
    EXPECT_FALSE(diePanel->activeSelf());
    f.Run(0.1);
    EXPECT_TRUE(diePanel->activeSelf());
    EXPECT_EQ(f.record().nomalStageIndex, 5);
    f.Run(1.0);
    EXPECT_EQ(f.record().nomalStageIndex, 4);
    // The panel is closed by hand, otherwise the later check could not tell a panel left open from
    // one opened again.
    diePanel->SetActive(false);

    // Within the same clock cycle the panel stays shut; the boss timer's death falls back too.
    f.Run(1.5);
    EXPECT_FALSE(character->isDie);
    hp->Die();
    f.Run(2.0);
    EXPECT_FALSE(diePanel->activeSelf());
    EXPECT_EQ(f.record().nomalStageIndex, 3);
}

TEST(CharacterHp, ADeathInADungeonStopsTheRepeatAndTellsTheDungeon) {
    BattleWorldFixture f;
    f.Enter();
    // The map is switched after entering, so the stage is built as usual and only the death itself
    // sees the dungeon.
    f.game->nowMap = EnumManager::Maps::SkillDungeon;
    f.record().RepeatDungeonSetting = true;
    int dies = 0;
    struct Listener : engine::Component {
        int* n = nullptr;
        void Hear() { ++*n; }
    };
    auto& l = f.tw.Add<Listener>("listener");
    l.n = &dies;
    EventManager::CharacterDieEvent.Add(&l, &Listener::Hear);
    auto* hp = CharacterHp::Instance();
    hp->nowHp = BigValue(1e-9);
    hp->Hit();
    EXPECT_EQ(dies, 1);
    EXPECT_FALSE(f.record().RepeatDungeonSetting);
    const int stage = f.record().nomalStageIndex;
    // Two seconds is longer than a stage death needs to lower the index, so an unchanged value
    // means that the fall was skipped and not merely late.
    f.Run(2.0);
    EXPECT_EQ(f.record().nomalStageIndex, stage);
    // The listener points at a local counter and the event is static, so the subscription must end
    // with the test.
    EventManager::CharacterDieEvent.Remove(&l, &Listener::Hear);
}

TEST(CharacterHp, RegenerationStopsAtTheMaximum) {
    BattleWorldFixture f;
    f.Enter();
    auto* hp = CharacterHp::Instance();
    f.dc->hp = BigValue(1000);
    hp->ResetHp();
    f.dc->hpRegen = BigValue(100);
    hp->nowHp = BigValue(950);
    // 950 + 100 would be 1050, and the result is held at the maximum of 1000.
    hp->HealRoof();
    EXPECT_EQ(hp->nowHp, BigValue(1000));
    hp->nowHp = BigValue(500);
    hp->invincibility = true;   // the stage's monsters may not touch it meanwhile
    f.Run(3.05);
    // One automatic tick falls within 3.05 s: 500 + 100 = 600.
    EXPECT_NEAR(hp->nowHp.ToDouble(), 600.0, 1e-9);
}

// SetMaxHp reads the new maximum from the data controller and does not refill. Raising it from
// 1000 to 2000 leaves 700 as it is, and lowering it to 500 cuts 700 down to 500.
TEST(CharacterHp, SetMaxHpKeepsTheCurrentPointsUnlessTheyExceedTheNewMaximum) {
    BattleWorldFixture f;
    f.Enter();
    auto* hp = CharacterHp::Instance();
    f.dc->hp = BigValue(1000);
    hp->ResetHp();
    hp->nowHp = BigValue(700);
    f.dc->hp = BigValue(2000);
    hp->SetMaxHp();
    EXPECT_EQ(hp->nowHp, BigValue(700));
    f.dc->hp = BigValue(500);
    hp->SetMaxHp();
    EXPECT_EQ(hp->nowHp, BigValue(500));
}
