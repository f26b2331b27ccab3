/*
 * Counts game time while the object is active and hands it back to the pools once the lifetime has
 * passed. Update drives the count, and OnDisable clears it and drops the event subscription, so a
 * reused object starts afresh.
 */
#include "core/ObjectPoolTimer.h"

#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"

namespace {
// Summed frame times land a hair off the exact sum: 60 frames of 1/60 s are one second, not more.
constexpr float kSlack = 1e-5f;
}  // namespace

void ObjectPoolTimer::SetTimer() { _elapsedTime = 0; }

float ObjectPoolTimer::GetTimer() {
    _elapsedTime += engine::Time::deltaTime();
    return _elapsedTime;
}

void ObjectPoolTimer::PushSkill() {
    if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

void ObjectPoolTimer::OnEnable() {
    if (isSkill) {
        EventManager::PushSkillObjectEvent.Add(this, &ObjectPoolTimer::PushSkill);
        listening_ = true;
    }
}

void ObjectPoolTimer::Update() {
    // GetTimer also advances the count, so it must run just once per frame. With lifeTime 1 the
    // limit is 1.00001: 60 frames of 1/60 s stay under it, and the 61st, at about 1.0167, gives
    // the object back.
    if (lifeTime + kSlack < GetTimer()) {
        if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
    }
}

void ObjectPoolTimer::OnDisable() {
    _elapsedTime = 0;
    // Tests listening_ rather than isSkill, so the handler is removed even if isSkill was changed
    // while the object was active.
    if (listening_) {
        EventManager::PushSkillObjectEvent.Remove(this, &ObjectPoolTimer::PushSkill);
        listening_ = false;
    }
}
