/*
 * Checks body motion, landing and repeatability by stepping small scenes built in code. A
 * TestWorld is made first, then objects with colliders and bodies are put into it, and results are
 * read back from the body or its transform. The force test calls PhysicsWorld2D::Step itself to
 * get exact fixed steps; the others go through TestWorld's Step or Run, which advance frames.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Adds one layer per Enter, so front() is the first thing hit and size() counts landings, while
// normal keeps the latest contact.
class Bumps : public Component {
public:
    std::vector<int> layers;
    Vector2 normal;
    void OnCollisionEnter2D(Collision2D& c) override {
        layers.push_back(c.gameObject->layer);
        normal = c.normal;
    }
};

// By default the box is centred at y -0.5 and is 1 high, which puts its top surface at y 0.
GameObject& Ground(Vector2 at = {0, -0.5f}, Vector2 size = {40, 1}) {
    GameObject& g = GameObject::Create("ground");
    g.layer = 15;
    g.transform().localPosition = Vector3(at);
    g.AddComponent<BoxCollider2D>(size);
    return g;
}

// With rotation frozen the half-unit box stays upright, so at rest on y 0 its centre is at 0.25.
GameObject& Drop(Vector2 at, float bounciness = 0) {
    GameObject& d = GameObject::Create("drop");
    d.transform().localPosition = Vector3(at);
    d.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f}).bounciness = bounciness;
    d.AddComponent<Rigidbody2D>().freezeRotation = true;
    return d;
}

TEST(Rigidbody, AForceActsOverOneFixedStep) {
    TestWorld w;
    GameObject& d = Drop({0, 10});
    auto& body = *d.GetComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.mass = 2;
    auto& physics = PhysicsWorld2D::Of(w.world());
    body.AddForce({-20, 400});
    physics.Step();
    EXPECT_NEAR(body.velocity.x, -20.0f / 2 * 0.02f, 1e-4);   // v = F / m x step
    EXPECT_NEAR(body.velocity.y, 400.0f / 2 * 0.02f, 1e-4);
    // No force is added here: had the first one been kept, the speed would reach 8 instead of
    // staying at 4.
    physics.Step();
    EXPECT_NEAR(body.velocity.y, 4.0f, 1e-4);                 // and only over that step
    // An impulse changes speed by F / m without the step time: 3 / 2 = 1.5 on top of 4.
    body.AddForce({0, 3}, ForceMode2D::Impulse);
    physics.Step();
    EXPECT_NEAR(body.velocity.y, 5.5f, 1e-4);
}

TEST(Rigidbody, GravityScaleDecidesTheFall) {
    TestWorld w;
    GameObject& falls = Drop({0, 10});
    GameObject& floats = Drop({5, 10});
    floats.GetComponent<Rigidbody2D>()->gravityScale = 0;
    w.Run(1.0);
    EXPECT_LT(falls.transform().position().y, 6.0f);   // about 4.9 in a second
    EXPECT_GT(falls.transform().position().y, 4.5f);
    EXPECT_FLOAT_EQ(floats.transform().position().y, 10);
}

TEST(Rigidbody, ADropLandsReportsTheGroundAndBouncesByItsBounciness) {
    TestWorld w;
    Ground();
    GameObject& flat = Drop({0, 3}, 0);
    GameObject& bouncy = Drop({5, 3}, 0.8f);
    auto& flatBumps = flat.AddComponent<Bumps>();
    auto& bouncyBumps = bouncy.AddComponent<Bumps>();
    float peak = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        w.Step();
        if (!bouncyBumps.layers.empty()) landed = true;
        // The start height of 3 would already pass the peak check, so heights count only from the
        // first landing.
        if (landed) peak = std::max(peak, bouncy.transform().position().y);
    }
    ASSERT_FALSE(flatBumps.layers.empty());
    EXPECT_EQ(flatBumps.layers.front(), 15);
    EXPECT_NEAR(flatBumps.normal.y, 1, 1e-3);                 // from the ground towards the drop
    EXPECT_NEAR(flat.transform().position().y, 0.25f, 0.03f);  // resting on the ground
    EXPECT_GT(peak, 1.0f);                                    // it rose well off the ground again
    EXPECT_GE(bouncyBumps.layers.size(), 2u);                 // and landed again
}

TEST(Rigidbody, KinematicBodiesMoveByVelocityAndIgnoreGravity) {
    TestWorld w;
    GameObject& m = GameObject::Create("monster");
    m.AddComponent<BoxCollider2D>();
    auto& body = m.AddComponent<Rigidbody2D>();
    body.bodyType = RigidbodyType2D::Kinematic;
    body.velocity = {-2, 0};
    w.Run(1.0);
    EXPECT_NEAR(m.transform().position().x, -2, 1e-3);
    EXPECT_FLOAT_EQ(m.transform().position().y, 0);
}

TEST(Rigidbody, ABodyMovedByItsTransformIsPlacedThereAndAPooledOneComesBackAtRest) {
    TestWorld w;
    GameObject& d = Drop({0, 10});
    w.Run(0.5);
    d.transform().localPosition = {30, 2, 0};
    w.Step(2);
    EXPECT_NEAR(d.transform().position().x, 30, 1e-3);
    EXPECT_LT(d.GetComponent<Rigidbody2D>()->velocity.y, 0);
    d.SetActive(false);
    d.transform().localPosition = {0, 5, 0};
    d.SetActive(true);
    EXPECT_EQ(d.GetComponent<Rigidbody2D>()->velocity, Vector2{});
    w.Step();
    // From rest, one 0.02 s step of gravity moves it about 0.004; the old fall speed of roughly 5
    // would move it 0.1 and fail.
    EXPECT_NEAR(d.transform().position().y, 5, 0.05f);
}

TEST(Rigidbody, TheSameSceneFallsTheSameWayEveryRun) {
    auto run = [] {
        TestWorld w;
        Ground();
        std::vector<GameObject*> drops;
        for (int i = 0; i < 11; ++i) {
            GameObject& d = Drop({0, 2}, 0.3f);
            // Integer division spreads the side forces in pairs: 0, 20, -20, 40, -40, up to 100
            // and -100 for i = 9 and 10.
            d.GetComponent<Rigidbody2D>()->AddForce({static_cast<float>((i % 2 ? 1 : -1) * 20 * ((i + 1) / 2)), 400});
            drops.push_back(&d);
        }
        w.Run(3.0);
        std::vector<float> xs;
        for (GameObject* d : drops) xs.push_back(d->transform().position().x);
        return xs;
    };
    // Compared without tolerance, so the two fresh worlds must agree on each float exactly.
    EXPECT_EQ(run(), run());
}

}  // namespace
