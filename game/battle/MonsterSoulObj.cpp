/*
 * Carries an orb along a cubic curve and pays out when it meets the character. The caller fills
 * `master` and `enemy`, then calls Setting, which fixes three control points and rewinds `t`.
 * FixedUpdate then advances `t` against the target's current position, and the trigger handler
 * grants the experience, logs it and returns the object to its pool.
 */
#include "battle/MonsterSoulObj.h"

#include "core/ObjectPoolManager.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "growth/SoulManager.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

#include <cmath>

using engine::Vector2;

Vector2 MonsterSoulObj::Bezier(const std::array<Vector2, 3>& p, Vector2 p3, float t) {
    const float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p3 * (t * t * t);
}

// The two angles are drawn separately, so the point can fall anywhere in a box around `origin`,
// not just on an ellipse. With posA 10, posB 5 and draws of 60 and 90 degrees the offset is (5,
// 5).
Vector2 MonsterSoulObj::PointSetting(Vector2 origin) const {
    constexpr float kDegree = engine::Mathf::PI / 180.0f;
    const float a = static_cast<float>(engine::Random::Range(0, 360)) * kDegree;
    const float b = static_cast<float>(engine::Random::Range(0, 360)) * kDegree;
    return {origin.x + posA * std::cos(a), origin.y + posB * std::sin(b)};
}

void MonsterSoulObj::Setting() {
    // A reused orb still holds the `t` and `Target` of its last flight, so both are set anew. With
    // no enemy, `Target` becomes null and FixedUpdate leaves the orb where it is.
    t = 0;
    Target = enemy;
    const Vector2 from = master ? master->position().xy() : transform().position().xy();
    const Vector2 to = enemy ? enemy->position().xy() : from;
    point = {from, PointSetting(from), PointSetting(to)};
    transform().SetPosition({from.x, from.y, 0});
}

void MonsterSoulObj::FixedUpdate() {
    if (!Target) return;
    // At spd 1.5 the curve's end, t = 1, is reached after about 0.67 s; from there to t = 2 the
    // orb overshoots.
    t += engine::Time::fixedDeltaTime() * spd;
    const engine::Vector3 end = Target->position();
    // Past t = 2 the cubic runs off far beyond the map; an orb that has not touched the
    // character by then waits at the curve's end, over the character, until it does.
    const Vector2 at = t < 2 ? Bezier(point, {end.x, end.y + 1}, t) : Vector2{end.x, end.y + 1};
    transform().SetPosition({at.x, at.y, 0});
}

void MonsterSoulObj::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!enemy || &other.gameObject() != &enemy->gameObject() || other.gameObject().layer != 9) return;
    const int s = DataController::playerData().nomalStageIndex;
    if (SoulManager* souls = SoulManager::Instance()) souls->GetExp(s);
    // `x` feeds only the log line; the grant above was handed just the stage index.
    BigValue x = SoulManager::GetStageExp(s);
    GameController* game = GameController::Instance();
    if (game && game->isHotTime) x *= BigValue(game->hotTime);
    if (UIManager* ui = UIManager::Instance())
        ui->SetLog("몬스터 소울을 획득했습니다 [+" + DataController::FormatNumberTwo(x, true) + "]");
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}
