#pragma once
// Skill effects against real monsters on a bare field: SkillFixture's controller and character
// (the skills' scene parts, launchers and pools included), plus monsters and bosses that take
// hits through their own damage entry with every random part of the damage switched off, so a
// hit of factor f and n rolls costs exactly n x f x PerRoll() hit points.
//
//   StrikeFixture f;
//   Monster& m = f.Foe(8, {3, 0});
//   ... strike ...
//   EXPECT_NEAR(f.Lost(m), 6 * factor * f.PerRoll(), 1e-3);

#include "SkillFixture.h"

#include "battle/Monster.h"
#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

class StrikeFixture : public SkillFixture {
public:
    static constexpr double kHp = 1e12;

    explicit StrikeFixture(std::uint64_t seed = 1) : SkillFixture(seed) {
        tw.Add<EventManager>("EventManager");
        Loadout({-1, -1, -1, -1});
        dc->atk = BigValue(1);
        dc->atk_vol = 1;
        dc->extraDmg = dc->bossDmg = BigValue(1);
        dc->basicDmg = BigValue(2);
        dc->skillDmg = BigValue(5);
        dc->lastDmg = 1;
        dc->criPer_1 = dc->criPer_2 = dc->criPer_3 = dc->criPer_4 = dc->criPer_5 = 0;
    }

    // A skill hit of factor 1 and one roll (no defence counts as x10, skill damage x5).
    static double PerRoll() { return 50; }
    static double PerBasicRoll() { return 20; }

    // A monster (layer 8) or a boss (13) standing at `at` with kHp hit points.
    Monster& Foe(int layer, engine::Vector2 at) {
        engine::GameObject& o = engine::GameObject::Create(layer == 13 ? "Boss" : "Monster", nullptr, false);
        o.layer = layer;
        o.transform().localPosition = {at.x, at.y, 0};
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.bodyType = engine::RigidbodyType2D::Kinematic;
        body.gravityScale = 0;
        auto& box = o.AddComponent<engine::BoxCollider2D>(engine::Vector2{1, 2});
        box.offset = {0, 1};
        engine::GameObject& hit = engine::GameObject::Create("HitPosition", &o);
        hit.transform().localPosition = {0, 1, 0};
        auto& m = o.AddComponent<Monster>();
        m.HitPosition = &hit.transform();
        m.isBoss = layer == 13;
        m.motion = -1;                 // stands still
        m.hp = m.nowHp = BigValue(kHp);
        o.SetActive(true);
        return m;
    }
    static engine::Collider2D& Box(Monster& m) { return *m.gameObject().GetComponent<engine::BoxCollider2D>(); }
    static double Lost(const Monster& m) { return (BigValue(kHp) - m.nowHp).ToDouble(); }

    // Projectiles fly through everything: a test counts them in flight.
    static void NoContacts() {
        engine::Physics2D::IgnoreLayerCollision(12, 8);
        engine::Physics2D::IgnoreLayerCollision(12, 13);
    }

    template <class T>
    std::vector<T*> Live() { return tw.world().FindObjectsOfType<T>(); }
};
