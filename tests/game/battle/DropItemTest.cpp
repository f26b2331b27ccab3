// Pickups: launch slots, the pull after a ground contact, the grants, and soul orbs.

#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"
#include "battle/DropItem.h"
#include "battle/MonsterSoulObj.h"

#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <set>

namespace {

// Places the drop and names it before SetItemData, because that call turns the slot into a launch
// from where the drop stands and needs the name: "word_3" must already read as wordIndex 3 when
// this returns. The default slot 0 launches with no sideways force, so the drop comes down about
// where it was put.
DropItem& Spawn(BattleWorldFixture& f, const std::string& kind, engine::Vector3 at, int slot = 0) {
    engine::GameObject* o = f.pools->Spawn("DropItem");
    EXPECT_NE(o, nullptr);
    o->transform().SetPosition(at);
    auto& drop = *o->GetComponent<DropItem>();
    drop.itemName = kind;
    drop.SetItemData(slot);
    return drop;
}

// The character held still, away from the monsters, so the test decides what it touches.
engine::Transform& Park(BattleWorldFixture& f, engine::Vector3 at) {
    // Motion is stopped and the controller disabled before the step, so that one frame settles the
    // halt and the move afterwards is not overwritten by a chase. Disabling the component leaves
    // the object and its transform alive, so a drop can still fly to the returned transform and
    // touch it.
    auto* c = CharacterControllData::Instance();
    c->StopMotion();
    c->SetEnabled(false);   // no chase step
    f.Step();
    c->CharacterTransform->SetPosition(at);
    return *c->CharacterTransform;
}

}  // namespace

// Odd slots go left and even ones right, 20 wider for each pair: slot 9 is in the fifth pair, so
// -5 * 20 = -100, and slot 11 opens the sixth with -120. No table ends at ten. Both EquipPicture
// samples lie 18 below their argument.
TEST(DropItem, SlotsFanOutLeftAndRightWiderEachPairAndGoOnPastTen) {
    EXPECT_EQ(DropItem::SlotForce(0).x, 0);
    EXPECT_EQ(DropItem::SlotForce(1).x, -20);
    EXPECT_EQ(DropItem::SlotForce(2).x, 20);
    EXPECT_EQ(DropItem::SlotForce(9).x, -100);
    EXPECT_EQ(DropItem::SlotForce(10).x, 100);
    EXPECT_EQ(DropItem::SlotForce(11).x, -120);
    EXPECT_EQ(DropItem::SlotForce(12).y, 400);
    EXPECT_EQ(DropItem::EquipPicture(29), 11);
    EXPECT_EQ(DropItem::EquipPicture(23), 5);
}

// The drop starts 8 units from the character, so a grant must come from the pull and not from
// where it was spawned. The pull waits 2 s from the ground contact, which makes 1.5 s after the
// spawn too early whatever the fall took.
TEST(DropItem, AGroundedDropIsPulledTwoSecondsLaterAndGrantsOnTouch) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.2);
    engine::Transform& character = Park(f, {-18, 0, 0});
    const BigValue gold = f.record().gemData.gold;
    DropItem& drop = Spawn(f, "gold", {-10, 1, 0});
    f.Run(1.5);
    EXPECT_FALSE(drop.isGetting);
    f.Run(1.5);
    // At 3 s the drop may be on its way or already collected, depending on when it landed, so
    // either state passes here. The stricter check comes 2 s later.
    EXPECT_TRUE(!drop.gameObject().activeSelf() || drop.isGetting);
    f.Run(2.0);
    EXPECT_FALSE(drop.gameObject().activeSelf());   // back in its pool
    EXPECT_GT(f.record().gemData.gold, gold);
    (void)character;
}

// The rest time must be known here, since the walker has to arrive inside the 2 s wait. The drop
// lies 28 units from the character, so nothing but its own pull can bring the two together.
TEST(DropItem, SomethingWalkingOverARestingDropDoesNotCancelItsPull) {
    BattleWorldFixture f;
    f.Enter();
    f.Run(0.2);
    Park(f, {-18, 0, 0});
    DropItem& drop = Spawn(f, "gold", {10, 0.5f, 0});
    // Without a bounce there is one ground contact, and one pull 2 s after it.
    for (auto* c : drop.gameObject().GetComponentsInChildren<engine::CircleCollider2D>()) c->bounciness = 0;
    auto* body = drop.gameObject().GetComponent<engine::Rigidbody2D>();
    int frames = 0;
    // Ten frames are run at least, as a vertical speed near zero early in the launch would look
    // like rest. The limit of 300 frames, 5 s, ends the loop for a body that never settles.
    do {
        f.Step();
    } while ((++frames < 10 || std::fabs(body->velocity.y) > 1e-3f) && frames < 300);
    f.Run(1.0);
    // One second after coming to rest the pull is still pending. This is an ASSERT because the
    // rest of the test means nothing once the pull has begun.
    ASSERT_FALSE(drop.isGetting);
    // Something other than the character walks over it (monsters are kept from touching drops by
    // the layer matrix; anything that does touch must not matter either).
    engine::GameObject& walker = engine::GameObject::Create("Walker");
    walker.transform().SetPosition(drop.transform().position());
    // A 2 by 2 trigger centred on the drop overlaps it at once without pushing it, so the contact
    // is reported while the body stays at rest.
    walker.AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 2}).isTrigger = true;
    const BigValue gold = f.record().gemData.gold;
    // Four seconds cover what is left of the 2 s wait and the flight over 28 units. A pull
    // cancelled or started anew by the walker's contact would leave the drop lying here or delay
    // it.
    f.Run(4.0);
    EXPECT_FALSE(drop.gameObject().activeSelf());
    EXPECT_GT(f.record().gemData.gold, gold);
}

// GetWord is called directly, so neither fall nor pull matters. The server option lets the fixture
// count uploads by their tag: the first call sets the word's flag and uploads once, the second
// finds the flag set and the count stays at 1.
TEST(DropItem, ASecondPickupOfTheSameWordGrantsAndSavesNothing) {
    BattleWorldFixture f({.server = true});
    f.Enter();
    DropItem& first = Spawn(f, "word_3", {0, 5, 0});
    EXPECT_EQ(first.wordIndex, 3);
    first.GetWord();
    EXPECT_TRUE(f.record().get_event_words[3]);
    EXPECT_EQ(f.Uploads("get_word_item_3"), 1);
    first.GetWord();
    EXPECT_EQ(f.Uploads("get_word_item_3"), 1);
}

TEST(DropItem, HotTimeRubyIsThirtyTwoToFortyEightInStepsOfTwo) {
    BattleWorldFixture f;
    f.Enter();
    f.game->isHotTime = true;
    f.game->hotTime = 2;
    DropItem& drop = Spawn(f, "ruby", {0, 5, 0});
    // Comparing whole sets checks both ends, the step of two and that no other amount occurs. With
    // nine possible amounts, 400 draws make it practically certain that each turns up if they are
    // about equally likely. 32 to 48 in twos is what whole amounts from 16 to 24 give when
    // doubled.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const double before = f.record().gemData.ruby;
        drop.GetRuby();
        seen.insert(static_cast<int>(f.record().gemData.ruby - before));
    }
    std::set<int> expected;
    for (int a = 32; a <= 48; a += 2) expected.insert(a);
    EXPECT_EQ(seen, expected);
}

TEST(DropItem, AnEquipmentPieceCountsAsSpareCopiesHotTimeDoubled) {
    BattleWorldFixture f;
    // The stage is set before Enter, and the equipment index below is computed for the same stage
    // 300, so the test looks at the entry the drop grants.
    f.record().nomalStageIndex = f.record().maxStageIndex = 300;
    f.Enter();
    f.game->isHotTime = true;
    DropItem& drop = Spawn(f, "hat", {0, 5, 0});
    const int e = DataController::GetEquipNum(300);
    drop.GetHat();
    EXPECT_EQ(f.record().HatDatas[static_cast<std::size_t>(e)].itemCount, 2);
    EXPECT_TRUE(f.record().HatDatas[static_cast<std::size_t>(e)].isOwn);
}

// Runs the same orb with and without hot time; the grant doubles from 400 to 800.
TEST(MonsterSoul, AnOrbAtStageFiveHundredGrantsFourHundredSoulExperience) {
    for (bool hot : {false, true}) {
        BattleWorldFixture f;
        f.record().nomalStageIndex = f.record().maxStageIndex = 500;
        f.Enter();
        f.game->isHotTime = hot;
        f.Run(0.2);
        engine::Transform& character = Park(f, {0, 0, 0});
        engine::GameObject& from = engine::GameObject::Create("Slain");
        from.transform().SetPosition({15, 1, 0});
        engine::GameObject* orb = f.pools->Spawn("MonsterSoulObj");
        ASSERT_NE(orb, nullptr);
        const BigValue before = f.record().soulExp;
        auto& soul = *orb->GetComponent<MonsterSoulObj>();
        // Both ends of the flight must be set before Setting, which starts it: master is where the
        // orb comes from and enemy is whom it flies to. The slain monster is a bare object, since
        // its transform is enough.
        soul.master = &from.transform();
        soul.enemy = &character;
        soul.Setting();
        f.Run(1.5);
        EXPECT_FALSE(orb->activeSelf());
        EXPECT_NEAR((f.record().soulExp - before).ToDouble(), hot ? 800.0 : 400.0, 1e-6);
    }
}

// A Bezier curve passes through its first and last points alone. The two middle points are placed
// far out on opposite sides, so any weight left on them at t = 0 or t = 1 would move the result
// well away from 0 or from (3, 1).
TEST(MonsterSoul, TheCurveStartsAtTheMonsterAndEndsAboveTheCharacter) {
    const std::array<engine::Vector2, 3> p{engine::Vector2{0, 0}, engine::Vector2{-50, 9}, engine::Vector2{40, -7}};
    const engine::Vector2 end{3, 1};
    EXPECT_FLOAT_EQ(MonsterSoulObj::Bezier(p, end, 0).x, 0);
    EXPECT_FLOAT_EQ(MonsterSoulObj::Bezier(p, end, 1).x, 3);
    EXPECT_FLOAT_EQ(MonsterSoulObj::Bezier(p, end, 1).y, 1);
}
