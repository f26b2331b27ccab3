/*
 * Forwards a component's enabling, routines and delayed calls to the world of its game object. The
 * component passes itself along as owner, and the stop and cancel calls pick out their entries by
 * that owner. While the object pointer is null, stopping and cancelling do nothing and IsInvoking
 * answers false.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new flag is already stored, so a change made on an inactive object runs no callback
    // here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !alive()) return;
    World& w = gameObject_->world();
    if (value) {
        w.Activate(*this);
    } else if (onEnabled_) {
        onEnabled_ = false;
        w.Call(*this, &Component::OnDisable, "OnDisable");
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !alive()) {
        Debug::LogWarning("a routine cannot start on the inactive object " + (gameObject_ ? gameObject_->name() : ""));
        return 0;
    }
    return gameObject_->world().Timetable().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    // An id that belongs to another component is ignored.
    if (gameObject_ && gameObject_->world().Timetable().OwnerOf(id) == this) gameObject_->world().Timetable().Stop(id);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->world().Timetable().StopAll(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    if (!alive()) return;
    // The period of -1 marks a single call; InvokeRepeating raises negative periods to 0, so its
    // calls never carry that mark.
    gameObject_->world().Timetable().Invoke(this, std::move(name), delay, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn) {
    if (!alive()) return;
    gameObject_->world().Timetable().Invoke(this, std::move(name), delay, period < 0 ? 0 : period, std::move(fn));
}

void Component::CancelInvoke() {
    if (gameObject_) gameObject_->world().Timetable().CancelInvoke(this);
}

void Component::CancelInvoke(std::string_view name) {
    if (gameObject_) gameObject_->world().Timetable().CancelInvoke(this, name);
}

bool Component::IsInvoking() const { return gameObject_ && gameObject_->world().Timetable().IsInvoking(this); }

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_ && gameObject_->world().Timetable().IsInvoking(this, name);
}

}  // namespace engine
