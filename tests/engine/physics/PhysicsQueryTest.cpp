/*
 * Checks overlap and ray queries against boxes, circles and polygons placed in a simulated world.
 * Most tests create named colliders, query through the static physics functions and compare the
 * names or hit data. Several change a layer, a transform or the active flag between queries with
 * no step in between, so a query must see the present state. The last test needs no world: it
 * builds bare geometry and compares the engine's own overlap answer with Box2D's.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Places a box by its centre and full size, so a 1 x 1 box at x = 9 covers 8.5 to 9.5.
GameObject& Box(const char* name, Vector2 at, Vector2 size, int layer = 8) {
    GameObject& o = GameObject::Create(name);
    o.layer = layer;
    o.transform().localPosition = Vector3(at);
    o.AddComponent<BoxCollider2D>(size);
    return o;
}

// Keeps the order of the result, which is itself under test.
std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->gameObject().name());
    return out;
}

using Names_ = std::vector<std::string>;

TEST(PhysicsQuery, OverlapsComeInCreationOrderWhereverTheCollidersStand) {
    // Run twice, each time in a new world, so that the order cannot depend on what an earlier
    // world left behind.
    for (int run = 0; run < 2; ++run) {
        TestWorld w;
        Box("far", {9, 0}, {1, 1});
        Box("near", {0.5f, 0}, {1, 1});
        Box("middle", {4, 0}, {1, 1});
        // Creation order differs here from both distance and position along x, so a result sorted
        // by either would fail.
        EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {30, 2.5f}, 0, LayerBit(8))), (Names_{"far", "near", "middle"}));
        w.Step(10);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({4, 0}, 10, LayerBit(8))), (Names_{"far", "near", "middle"}));
    }
}

TEST(PhysicsQuery, PooledCollidersKeepTheirPlaceInTheOrder) {
    TestWorld w;
    GameObject& first = Box("first", {0, 0}, {1, 1});
    Box("second", {1, 0}, {1, 1});
    // An inactive collider drops out of queries but does not lose its turn: once active again it
    // comes before the second, not after it.
    first.SetActive(false);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 10}, 0)), (Names_{"second"}));
    first.SetActive(true);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 10}, 0)), (Names_{"first", "second"}));
}

TEST(PhysicsQuery, TheMaskSelectsLayersAndALayerChangeCountsAtOnce) {
    TestWorld w;
    GameObject& monster = Box("monster", {0, 0}, {1, 1}, 8);
    Box("boss", {1, 0}, {1, 1}, 13);
    Box("ground", {0, -1}, {20, 1}, 15);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 10}, 0, LayerBit(8))), (Names_{"monster"}));
    // 8448 is 256 + 8192, bits 8 and 13. The ground overlaps as well, but its bit 15 is not in the
    // mask.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 10}, 0, 8448)), (Names_{"monster", "boss"}));
    monster.layer = 7;   // dead: no longer a target, with no step in between
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {10, 10}, 0, LayerBit(8)).empty());
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 10}, 0, LayerBit(7))), (Names_{"monster"}));
}

TEST(PhysicsQuery, ACollidersPlaceFollowsItsTransformAtOnce) {
    TestWorld w;
    GameObject& o = Box("mover", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), o.GetComponent<Collider2D>());
    o.transform().localPosition = {50, 3, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The box now covers 49.5 to 50.5 by 2.5 to 3.5, so this point is just inside its corner.
    EXPECT_EQ(Physics2D::OverlapPoint({50.4f, 3.4f}), o.GetComponent<Collider2D>());
    o.transform().localScale = {4, 1, 1};   // scaled, the box is 4 wide
    // At four times the width the right side is at x = 52, just past the point.
    EXPECT_NE(Physics2D::OverlapPoint({51.9f, 3}), nullptr);
}

TEST(PhysicsQuery, WhatTouchesTheBoxCountsAndWhatIsOffOrBeyondDoesNot) {
    TestWorld w;
    Box("edge", {2, 0}, {2, 2});                   // left side exactly at x = 1
    Box("beyond", {3.1f, 0}, {2, 2});              // left side at 2.1
    GameObject& off = Box("off", {0, 0}, {1, 1});
    off.GetComponent<Collider2D>()->SetEnabled(false);
    GameObject& circle = GameObject::Create("circle");
    circle.transform().localPosition = {0, 3, 0};
    circle.AddComponent<CircleCollider2D>(1.0f);
    // The query covers -1 to 1 on both axes. The edge box touches it at x = 1 and counts; the
    // disabled box lies right inside but does not; the circle starts higher, at y = 2.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0)), (Names_{"edge"}));
    // The top of this query is at 1.5 + 0.505 = 2.005, just past the circle's lowest point at 2.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 1.5f}, {1, 1.01f}, 0)), (Names_{"circle"}));
    // Turned 45 degrees, a 2 x 2 box reaches 1.41 to the side: from 0.8 past 2.1.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.8f, 0}, {2, 2}, 0)), (Names_{"edge"}));
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.8f, 0}, {2, 2}, 45)), (Names_{"edge", "beyond"}));
}

TEST(PhysicsQuery, TheTinyGroundProbeFindsTheGroundUnderAPoint) {
    TestWorld w;
    Box("ground", {0, -0.5f}, {10, 1}, 15);
    // The ground's top is at y = 0 and the probe covers -0.006 to 0.004, so it crosses the
    // surface. 0x8000 is bit 15, the ground's layer.
    EXPECT_NE(Physics2D::OverlapBox({3, -0.001f}, {0.01f, 0.01f}, 0, 0x8000), nullptr);
    // The probe's lower edge is at 0.015, clear of the surface.
    EXPECT_EQ(Physics2D::OverlapBox({3, 0.02f}, {0.01f, 0.01f}, 0, 0x8000), nullptr);
    // The ground ends at x = 5, so there is nothing below this point.
    EXPECT_EQ(Physics2D::OverlapBox({6, -0.001f}, {0.01f, 0.01f}, 0, 0x8000), nullptr);
}

TEST(PhysicsQuery, RaysHitTheNearestColliderOfTheMask) {
    TestWorld w;
    Box("low", {0, -5}, {10, 1}, 15);
    Box("high", {0, -2}, {10, 1}, 15);
    Box("monster", {0, -1}, {1, 1}, 8);
    struct Case {
        Vector2 origin;
        float length;
        LayerMask mask;
        const char* hit;   // nullptr: none
        float distance;
    };
    // Going down from y = 0, the tops are at -0.5 for the monster, -1.5 for the high ground and
    // -4.5 for the low one. The expected distance is from the origin to the first top whose layer
    // is in the mask, for example 1.5 from -3 to -4.5.
    const Case cases[] = {
        {{0, 0}, 3, LayerBit(15), "high", 1.5f},        // through the monster, to the ground
        {{0, 0}, 1.4f, LayerBit(15), nullptr, 0},       // too short
        {{0, 0}, 3, LayerBit(8), "monster", 0.5f},
        {{0, -2}, 3, LayerBit(15), "high", 0},          // starts inside: hit at the start
        {{0, -3}, 3, LayerBit(15), "low", 1.5f},
        {{6, 0}, 10, LayerBit(15), nullptr, 0},         // beside the grounds
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, {0, -1}, c.length, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.origin.y;
            continue;
        }
        ASSERT_TRUE(hit) << c.hit;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-4);
    }
}

TEST(PhysicsQuery, ARayReportsTheSurfaceNormal) {
    TestWorld w;
    Box("wall", {5, 0}, {1, 10}, 15);
    // The direction has length 2 but only its heading counts: the ray is still 10 long, so the hit
    // at 4.5 gives a fraction of 0.45.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, LayerBit(15));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.fraction, 0.45f, 1e-4);
}

TEST(PhysicsQuery, APolygonOfAnyShapeIsFoundByItsArea) {
    TestWorld w;
    GameObject& bounds = GameObject::Create("bounds");
    bounds.layer = 20;
    // An L shape: the notch at the top right is outside.
    bounds.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
    auto* poly = bounds.GetComponent<PolygonCollider2D>();
    EXPECT_TRUE(poly->OverlapPoint({2, 8}));
    // Inside the outline's bounding box but in the notch, so a test by bounds alone would wrongly
    // find it.
    EXPECT_FALSE(poly->OverlapPoint({8, 8}));
    EXPECT_EQ(Physics2D::OverlapPoint({8, 8}, LayerBit(20)), nullptr);
    EXPECT_NE(Physics2D::OverlapBox({2, 2}, {0.5f, 0.5f}, 0, LayerBit(20)), nullptr);   // wholly inside
    // This box covers x from 3.5 to 12.5, so its left end reaches into the upright arm, which ends
    // at x = 4.
    EXPECT_NE(Physics2D::OverlapBox({8, 8}, {9, 1}, 0, LayerBit(20)), nullptr);         // across an edge
    // The circle stays within 7 to 9 on both axes, well inside the notch.
    EXPECT_EQ(Physics2D::OverlapCircleAll({8, 8}, 1, LayerBit(20)).size(), 0u);
    // Starts in the notch and travels left to the inner wall at x = 4.
    RaycastHit2D hit = Physics2D::Raycast({8, 8}, {-1, 0}, 10, LayerBit(20));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 4, 1e-4);
    EXPECT_EQ(poly->WorldPoints().size(), 6u);
}

}  // namespace

// Overlap tests between upright boxes and circles are worked out directly; the answer must be
// Box2D's own wherever the shapes stand: deep in, edge to edge, a hair apart, turned, far.
TEST(PhysicsQuery, ShapeOverlapAgreesWithBox2DAtEveryGap) {
    // The shapes below hold their own world position and angle, so Box2D gets an identity
    // transform for both.
    b2Transform id;
    id.SetIdentity();
    // Takes half sizes, a centre and an angle in degrees. The polygon is filled in before Finish
    // is called, and its bounds are read only after that.
    auto box = [](b2Vec2 c, float hx, float hy, float degrees) {
        Collider2D::Geometry g;
        g.kind = Collider2D::Geometry::Kind::Polygon;
        g.polygon.SetAsBox(hx, hy, c, degrees * Mathf::Deg2Rad);
        g.Finish(false);
        return g;
    };
    auto circle = [](b2Vec2 c, float r) {
        Collider2D::Geometry g;
        g.kind = Collider2D::Geometry::Kind::Circle;
        g.circle.m_p = c;
        g.circle.m_radius = r;
        g.Finish(false);
        return g;
    };
    // A negative gap pushes the shapes into each other. The values crowd around zero, where
    // rounding can decide the answer.
    const float gaps[] = {-1.5f, -0.5f, -0.01f, -1e-3f, -1e-4f, -1e-6f, 0.0f, 1e-7f, 1e-6f, 2e-6f, 1e-4f, 1e-3f, 0.01f, 0.3f};
    const Collider2D::Geometry fixed[] = {box({12.3f, -4.1f}, 0.75f, 1.25f, 0), circle({12.3f, -4.1f}, 0.9f),
                                          box({12.3f, -4.1f}, 0.75f, 1.25f, 30)};
    for (const auto& a : fixed) {
        const b2AABB& ab = a.aabb;
        for (float gap : gaps) {
            for (int side = 0; side < 4; ++side) {
                // A second shape placed off one side of the first's bounds by `gap`, and corner-wise.
                const float w = 0.6f, h = 0.4f;
                // Side 0 is to the right, 1 below, 2 diagonally off the top right corner, and 3 to
                // the left.
                b2Vec2 c = side == 0   ? b2Vec2(ab.upperBound.x + gap + w, -4.1f)
                           : side == 1 ? b2Vec2(-4.1f, ab.lowerBound.y - gap - h)
                           : side == 2 ? b2Vec2(ab.upperBound.x + gap + w, ab.upperBound.y + gap + h)
                                       : b2Vec2(ab.lowerBound.x - gap - w, ab.lowerBound.y + 0.2f);
                // Centres the shape below the fixed one, whose centre is at x = 12.3.
                if (side == 1) c.x = 12.3f;
                // An upright box, a turned box and two circles. The last circle is moved left by w
                // - h = 0.2, so its left edge is at c.x - w, as the upright box's is, and on side
                // 0 it is exactly the gap away from the bounds.
                for (const auto& b : {box(c, w, h, 0), box(c, w, h, 45), circle(c, h), circle({c.x - w + h, c.y}, h)}) {
                    const b2Shape* sa = a.shape();
                    const b2Shape* sb = b.shape();
                    // The expected answer takes two stages: the bounds must overlap first, then
                    // the shapes themselves.
                    const bool expected = b2TestOverlap(a.aabb, b.aabb) && b2TestOverlap(sa, 0, sb, 0, id, id);
                    EXPECT_EQ(a.Overlaps(b), expected) << "gap " << gap << " side " << side;
                    // Asked both ways round, as the answer must not depend on which shape comes
                    // first.
                    EXPECT_EQ(b.Overlaps(a), expected) << "gap " << gap << " side " << side;
                }
            }
        }
    }
    // Two boxes on the same ground, one within the other's width: Box2D's own answer (no
    // overlap, from its rounding so far from the origin) is what the game has always played by.
    const auto small = box({-19.4800568f, 0.8f}, 0.52500033f, 0.8f, 0), wide = box({-19.2499905f, 1.25f}, 3.0f, 1.25f, 0);
    // By their numbers the small box covers x from about -20.0 to -18.96, within the wide one's
    // -22.25 to -16.25, and both stand on y = 0. The expected value is asked of Box2D in the same
    // order of arguments and not written down as a constant.
    EXPECT_EQ(small.Overlaps(wide), b2TestOverlap(small.shape(), 0, wide.shape(), 0, id, id));
    EXPECT_EQ(wide.Overlaps(small), b2TestOverlap(wide.shape(), 0, small.shape(), 0, id, id));
}
