/*
 * Checks when trigger callbacks arrive, and in what order, by having objects write down what they
 * hear. Thing builds a named unit box with a Listener, and the Listeners of one test append to the
 * same Journal, so the order between objects can be compared as well. Tests place or move objects
 * through their transforms, advance by fixed steps or by time, then compare the journal, in places
 * clearing it first so that it holds just the latest events.
 */
#include "engine/Clock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Notes "<own object>.<callback>:<other object>" for every trigger callback it hears.
class Listener : public Component {
public:
    explicit Listener(Journal& j) : journal(j) {}
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
    Journal& journal;

private:
    void Note(const char* what, Collider2D& other) {
        journal.push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
};

// No body is added. Boxes are 1 wide, so two on one line overlap when their centres are less than
// 1 apart: 0.5 touches, 5 does not.
GameObject& Thing(const char* name, Vector2 at, bool trigger, Journal& j, int layer = 0) {
    GameObject& o = GameObject::Create(name);
    o.layer = layer;
    o.transform().localPosition = Vector3(at);
    auto& box = o.AddComponent<BoxCollider2D>(Vector2{1, 1});
    box.isTrigger = trigger;
    o.AddComponent<Listener>(j);
    return o;
}

// Frames until exactly one more fixed step has run.
void OneFixedStep(TestWorld& w) {
    // A 1/60 s frame is shorter than a 0.02 s step, so a frame runs one step or none and the loop
    // cannot overshoot. With the time scale at zero the count stands still and the loop would not
    // end.
    auto& p = PhysicsWorld2D::Of(w.world());
    std::uint64_t before = p.stepCount();
    while (p.stepCount() == before) w.Step();
}

TEST(Trigger, EnterOnceStayEveryStepAndExitWhenApart) {
    TestWorld w;
    Journal j;
    GameObject& zone = Thing("zone", {0, 0}, true, j);
    GameObject& mover = Thing("mover", {5, 0}, false, j);
    OneFixedStep(w);
    EXPECT_TRUE(j.empty());

    mover.transform().localPosition = {0.5f, 0, 0};   // moved by its transform, no body
    OneFixedStep(w);
    // The first touching step sends Enter and then Stay as well; within each kind the zone,
    // created first, hears first.
    EXPECT_EQ(j, (Journal{"zone.enter:mover", "mover.enter:zone", "zone.stay:mover", "mover.stay:zone"}));
    j.clear();
    OneFixedStep(w);
    OneFixedStep(w);
    EXPECT_EQ(j, (Journal{"zone.stay:mover", "mover.stay:zone", "zone.stay:mover", "mover.stay:zone"}));
    j.clear();
    mover.transform().localPosition = {5, 0, 0};
    OneFixedStep(w);
    // The step that finds them apart sends Exit and no last Stay.
    EXPECT_EQ(j, (Journal{"zone.exit:mover", "mover.exit:zone"}));
    (void)zone;
}

TEST(Trigger, StayCountsFixedStepsNotFrames) {
    TestWorld w;
    Journal j;
    Thing("zone", {0, 0}, true, j);
    Thing("monster", {0.2f, 0}, false, j);
    w.Run(1.0);   // 60 frames of 1/60 s make 50 fixed steps
    int stays = 0;
    // The step that sends Enter counts too, which makes 50 and not 49. Taking the zone's side
    // alone avoids counting the pair twice.
    for (auto& e : j) stays += e == "zone.stay:monster";
    EXPECT_EQ(stays, 50);
}

TEST(Trigger, DeactivatingOneSideSendsExitAtOnceToTheOther) {
    TestWorld w;
    Journal j;
    Thing("zone", {0, 0}, true, j);
    GameObject& drop = Thing("drop", {0.2f, 0}, false, j);
    OneFixedStep(w);
    j.clear();
    drop.SetActive(false);   // back to its pool
    // Exit comes from inside SetActive, before another step, and the object that left hears
    // nothing itself.
    EXPECT_EQ(j, (Journal{"zone.exit:drop"}));
    j.clear();
    OneFixedStep(w);
    EXPECT_TRUE(j.empty());
    drop.SetActive(true);
    OneFixedStep(w);
    // The two overlap as before, but the Exit ended that pair, so it begins again with a new
    // Enter.
    EXPECT_EQ(j.front(), "zone.enter:drop");
}

TEST(Trigger, AnObjectThatLeavesInItsOwnEnterIsNotHeardOfAgain) {
    // A pick-up grants itself on the first touch and goes back to its pool at once.
    class PickUp : public Component {
    public:
        int enters = 0;
        void OnTriggerEnter2D(Collider2D&) override {
            ++enters;
            gameObject().SetActive(false);
        }
    };
    TestWorld w;
    Journal j;
    GameObject& character = Thing("character", {0, 0}, true, j, 9);
    GameObject& item = GameObject::Create("item");
    item.AddComponent<BoxCollider2D>(Vector2{1, 1}).isTrigger = true;
    auto& pick = item.AddComponent<PickUp>();
    OneFixedStep(w);
    OneFixedStep(w);
    EXPECT_EQ(pick.enters, 1);
    EXPECT_FALSE(item.activeSelf());
    // The older side hears Enter first; then the item leaves, and no Stay follows.
    EXPECT_EQ(j, (Journal{"character.enter:item", "character.exit:item"}));
    (void)character;
}

TEST(Trigger, LayersTheMatrixKeepsApartNeverTouch) {
    TestWorld w;
    Journal j;
    Thing("zone", {0, 0}, true, j, 9);
    Thing("bounds", {0, 0}, false, j, 20);
    Thing("monster", {0, 0}, false, j, 8);
    // Zone and bounds are kept apart by layer; bounds and monster are both solid, so they send no
    // trigger calls either. That leaves the zone and monster pair.
    PhysicsWorld2D::Of(w.world()).IgnoreLayerCollision(20, 9);
    OneFixedStep(w);
    EXPECT_EQ(j, (Journal{"zone.enter:monster", "monster.enter:zone", "zone.stay:monster", "monster.stay:zone"}));
}

TEST(Trigger, CollidersOfOneBodyDoNotTriggerEachOther) {
    TestWorld w;
    Journal j;
    GameObject& drop = Thing("drop", {0, 0}, false, j);
    drop.AddComponent<Rigidbody2D>().gravityScale = 0;
    // The sensor has no body of its own and hangs below the drop, so both colliders belong to the
    // drop's body although they overlap.
    GameObject& sensor = GameObject::Create("sensor", &drop);
    sensor.AddComponent<CircleCollider2D>(1.0f).isTrigger = true;
    OneFixedStep(w);
    EXPECT_TRUE(j.empty());
}

TEST(Trigger, NothingHappensWhileTheTimeScaleIsZero) {
    TestWorld w;
    Journal j;
    Thing("zone", {0, 0}, true, j);
    GameObject& mover = Thing("mover", {5, 0}, false, j);
    GameObject& faller = GameObject::Create("faller");
    faller.transform().localPosition = {20, 10, 0};
    faller.AddComponent<BoxCollider2D>();
    faller.AddComponent<Rigidbody2D>();
    w.Step(3);
    auto& physics = PhysicsWorld2D::Of(w.world());
    Time::SetTimeScale(0);
    std::uint64_t steps = physics.stepCount();
    float y = faller.transform().position().y;
    // Put on the zone during the pause: the overlap goes unnoticed until steps run again.
    mover.transform().localPosition = {0, 0, 0};
    w.Run(2.0);
    EXPECT_EQ(physics.stepCount(), steps);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(faller.transform().position().y, y);
    Time::SetTimeScale(1);
    w.Run(0.1);
    EXPECT_GT(physics.stepCount(), steps);
    EXPECT_FALSE(j.empty());
    EXPECT_LT(faller.transform().position().y, y);
}

}  // namespace
