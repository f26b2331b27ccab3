/*
 * Runs one state at a time from a shared controller, moving child transforms along the state's
 * paths and sending its events to the object's components. Play, Rebind, Awake and automatic
 * transitions all go through Enter, which resets the clock and counts the entry. Update advances
 * time, delivers events and then follows `next`, using that count to see whether a listener
 * changed the state in between.
 */
#include "engine/animation/Animator.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/AnimationLibrary.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

void Animator::Awake() {
    if (!controller_ && !path_.empty()) controller_ = AnimationLibrary::Of(gameObject().world()).Controller(path_);
    // An earlier Play may already have entered a state, and the default must not replace it.
    if (controller_ && !current_)
        if (const AnimatorState* s = controller_->Find(controller_->defaultState)) Enter(*s, 0);
}

bool Animator::HasState(std::string_view name) const { return controller_ && controller_->Find(name); }

void Animator::Enter(const AnimatorState& s, float time) {
    // Counts re-entry of the same state too, which comparing current_ would miss.
    ++entries_;
    current_ = &s;
    state_ = s.clip.name;
    time_ = time;
    shown_ = time > 0 ? time : -1;   // from the start, an event at 0 still fires
    Place(s, time);
}

// Loops wrap and one-shots stop at their end: 2.25 s into a 1 s state places at 0.25 or at 1.
void Animator::Place(const AnimatorState& s, float time) {
    if (s.paths.empty()) return;
    float t = time;
    if (s.clip.loop && s.clip.duration > 0) t = std::fmod(t, s.clip.duration);
    t = std::min(t, s.clip.duration);
    for (const AnimationPath& path : s.paths)
        if (Transform* child = transform().Find(path.child)) child->localPosition = path.At(t);
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    // A component that wakes before this one in the same activation may play it already.
    if (!controller_ && !path_.empty()) controller_ = AnimationLibrary::Of(gameObject().world()).Controller(path_);
    const AnimatorState* s = controller_ ? controller_->Find(name) : nullptr;
    if (!s) {
        Debug::LogWarning("animator of " + gameObject().name() + " has no state " + std::string(name));
        return false;
    }
    plays_.emplace_back(name);
    if (plays_.size() > 256) plays_.erase(plays_.begin());
    Enter(*s, Mathf::Clamp01(normalizedTime) * s->clip.duration);
    return true;
}

void Animator::Rebind() {
    if (controller_)
        if (const AnimatorState* s = controller_->Find(controller_->defaultState)) Enter(*s, 0);
}

float Animator::normalizedTime() const {
    // A state without length counts as finished; no state at all reads 0.
    if (!current_ || current_->clip.duration <= 0) return current_ ? 1.0f : 0.0f;
    return time_ / current_->clip.duration;
}

void Animator::Update() {
    if (!current_) return;
    const AnimatorState* s = current_;
    time_ += Time::deltaTime() * speed;
    std::vector<const AnimationEventKey*> events;
    EventsBetween(s->clip, s->clip.loop, shown_, time_, events);
    shown_ = time_;
    struct Heard {
        std::string name;
        float time;
    };
    // Names and times are copied, so delivery does not lean on the clip's keys while listeners
    // run.
    std::vector<Heard> heard;
    for (const AnimationEventKey* e : events) heard.push_back({e->name, e->time});
    const bool ended = !s->clip.loop && time_ >= s->clip.duration;
    // A `next` that names no state gives null, and the state then holds its end.
    const AnimatorState* next = ended && !s->next.empty() ? controller_->Find(s->next) : nullptr;
    if (!next) Place(*s, time_);
    const unsigned entry = entries_;
    GameObject& o = gameObject();
    for (const Heard& h : heard) {
        if (entries_ == entry) Place(*s, h.time);   // unless a listener played a state meanwhile
        const std::string& name = h.name;
        const auto& list = o.components();
        // The size is read again on each turn, and an index stays usable if a listener makes the
        // list grow.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (!c->isActiveAndEnabled()) continue;
            // One listener's exception is logged and the others still hear the event.
            try {
                c->OnAnimationEvent(name);
            } catch (const std::exception& e) {
                Debug::LogException("OnAnimationEvent " + name + " of " + o.name() + ": " + e.what(), CurrentStackTrace());
            }
        }
    }
    // A listener's Play takes precedence over both `next` and the final placement.
    if (entries_ != entry) return;
    if (next)
        Enter(*next, 0);
    else if (!heard.empty())
        Place(*s, time_);
}

}  // namespace engine
