/*
 * Changes values over time: a tween reads its start value, then writes eased values until its
 * duration is up. The makers add a state to the world's TweenScheduler and return a handle, whose
 * setters edit that same shared state. Step, hooked into Stage::Tweens, takes each state through
 * delay, capture, rendering and finish. Killing only marks a state; Step alone removes it, so
 * callbacks may add or kill tweens during a pass.
 */
#include "engine/tween/Tween.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace detail {

float Evaluate(Ease ease, float p) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return E::linear.run(p, 0.0f, 1.0f);
        case Ease::InQuad: return E::quadraticIn.run(p, 0.0f, 1.0f);
        case Ease::OutQuad: return E::quadraticOut.run(p, 0.0f, 1.0f);
        case Ease::InOutQuad: return E::quadraticInOut.run(p, 0.0f, 1.0f);
        case Ease::InCubic: return E::cubicIn.run(p, 0.0f, 1.0f);
        case Ease::OutCubic: return E::cubicOut.run(p, 0.0f, 1.0f);
        case Ease::InOutCubic: return E::cubicInOut.run(p, 0.0f, 1.0f);
        case Ease::InSine: return E::sinusoidalIn.run(p, 0.0f, 1.0f);
        case Ease::OutSine: return E::sinusoidalOut.run(p, 0.0f, 1.0f);
        case Ease::InOutSine: return E::sinusoidalInOut.run(p, 0.0f, 1.0f);
        case Ease::InExpo: return E::exponentialIn.run(p, 0.0f, 1.0f);
        case Ease::OutExpo: return E::exponentialOut.run(p, 0.0f, 1.0f);
        case Ease::InOutExpo: return E::exponentialInOut.run(p, 0.0f, 1.0f);
        case Ease::InBack: return E::backIn.run(p, 0.0f, 1.0f);
        case Ease::OutBack: return E::backOut.run(p, 0.0f, 1.0f);
        case Ease::InOutBack: return E::backInOut.run(p, 0.0f, 1.0f);
        case Ease::OutBounce: return E::bounceOut.run(p, 0.0f, 1.0f);
    }
    // A value outside the enum acts as linear.
    return p;
}

namespace {
// An exception from a callback is logged here, so it does not stop Step from reaching the other
// tweens.
void Guarded(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("tween ") + what + ": " + e.what(), CurrentStackTrace());
    }
}
}  // namespace

void TweenState::Finish() {
    if (!live()) return;
    // Set before the callbacks, so IsComplete already answers true inside them.
    complete = true;
    Render(1.0f);    // the exact end, whatever the easing gives at 1
    Guarded(onUpdate, "OnUpdate");
    Guarded(onComplete, "OnComplete");
}

void TweenState::Kill(bool completeIt) {
    if (!live()) return;
    if (completeIt) {
        // A tween killed during its delay has no start value yet, so it is captured before the
        // final render. OnStart is not called on this path.
        if (!started) {
            started = true;
            Capture();
        }
        Finish();
    } else {
        // Only a mark: no final render and no OnComplete. The state is freed in the next Step.
        killed = true;
    }
}

}  // namespace detail

// ---- the handle --------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // A handle without a state ignores its setters, so a chain of them needs no check.
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A delay has no meaning once the tween has started, so it is then ignored; a negative one
    // counts as zero.
    if (state_ && !state_->started) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    // Step reads this flag on each pass; with it set the tween runs on unscaled time and ignores a
    // slowed or stopped game clock.
    if (state_) state_->realTime = realTime;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (state_) state_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) state_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (state_) state_->Kill(complete);
}

bool Tween::IsActive() const { return state_ && state_->live(); }
bool Tween::IsComplete() const { return state_ && state_->complete; }
// Counts from the end of the delay, since Step adds time only after that.
float Tween::Elapsed() const { return state_ ? static_cast<float>(state_->elapsed) : 0.0f; }
float Tween::Duration() const { return state_ ? state_->duration : 0.0f; }

// ---- makers ------------------------------------------------------------------------------

Tween Tweens::To(GameObject* target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
    return TweenScheduler::Of(World::Current()).Add(target, duration, std::move(get), std::move(set), end);
}

Tween Tweens::To(GameObject* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                 float duration) {
    // The two lambdas share `from`: the first fills it when the tween starts, the second reads it
    // for each render. The start is thus the value after any delay, not the one when the tween was
    // made.
    auto from = std::make_shared<Vector3>();
    return TweenScheduler::Of(World::Current())
        .Add(target, duration, [get = std::move(get), from] { *from = get(); },
             [set = std::move(set), from, end](float t) { set(*from + (end - *from) * t); });
}

Tween Tweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    // The lambdas hold a bare pointer. The group's object is passed as the target, so Step drops
    // the tween once that object is gone, before calling them.
    CanvasGroup* g = &group;
    return To(&group.gameObject(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration);
}

Tween Tweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return To(&graphic.gameObject(), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha,
              duration);
}

Tween Tweens::MoveLocal(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return To(&t.gameObject(), [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, end,
              duration);
}

// Writes x alone, so it can run beside a MoveLocalY on the same transform.
Tween Tweens::MoveLocalX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To(&t.gameObject(), [p] { return p->localPosition.x; }, [p](float x) { p->localPosition.x = x; }, end,
              duration);
}

Tween Tweens::MoveLocalY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To(&t.gameObject(), [p] { return p->localPosition.y; }, [p](float y) { p->localPosition.y = y; }, end,
              duration);
}

Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return To(&t.gameObject(), [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, end, duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

int Tweens::Kill(GameObject& target, bool complete) {
    return TweenScheduler::Of(World::Current()).Kill(target, complete);
}

int Tweens::ActiveCount() { return TweenScheduler::Of(World::Current()).activeCount(); }

// ---- the scheduler -----------------------------------------------------------------------

TweenScheduler& TweenScheduler::Of(World& world) {
    // The scheduler is made on first use, and its constructor installs the Step hook.
    if (auto* s = world.Service<TweenScheduler>()) return *s;
    return world.SetService(std::make_shared<TweenScheduler>(world));
}

TweenScheduler::TweenScheduler(World& world) : world_(world) {
    world.AddHook(Stage::Tweens, [this] { Step(); });
}

Tween TweenScheduler::Add(GameObject* target, float duration, std::function<void()> capture,
                          std::function<void(float)> render) {
    auto s = std::make_shared<detail::TweenState>();
    s->target = target;
    // The plain address stays after the object is gone, so Unindex can still find the entry; it
    // serves as a map key and is not dereferenced.
    s->key = target;
    // Tells a tween whose target has died from one that never had a target.
    s->bound = target != nullptr;
    s->duration = std::max(0.0f, duration);
    s->capture = std::move(capture);
    s->render = std::move(render);
    tweens_.push_back(s);
    // The index holds bare pointers; tweens_ owns the states.
    if (target) byTarget_[target].push_back(s.get());
    return Tween(s);
}

Tween TweenScheduler::Add(GameObject* target, float duration, std::function<float()> get,
                          std::function<void(float)> set, float end) {
    Tween t = Add(target, duration, std::function<void()>{}, std::function<void(float)>{});
    t.state_->getValue = std::move(get);
    t.state_->setValue = std::move(set);
    t.state_->to = end;
    return t;
}

int TweenScheduler::Kill(GameObject& target, bool complete) {
    auto it = byTarget_.find(&target);
    if (it == byTarget_.end()) return 0;
    // By index: an OnComplete may bind new tweens to the object, which this call kills too.
    // Entries leave the index only in Step, so the states stay alive meanwhile.
    const std::vector<detail::TweenState*>& list = it->second;
    int n = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        detail::TweenState* s = list[i];
        // A new object may reuse the address of a dead one, so the target itself is compared too,
        // not just the key.
        if (!s->live() || s->target.get() != &target) continue;
        ++n;
        s->Kill(complete);
    }
    return n;
}

void TweenScheduler::Unindex(const detail::TweenState& s) {
    auto it = byTarget_.find(s.key);
    if (it == byTarget_.end()) return;
    std::erase(it->second, &s);
    // Empty lists are removed, so the map does not grow with each object ever tweened.
    if (it->second.empty()) byTarget_.erase(it);
}

int TweenScheduler::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) {
        // Leaves out tweens whose target has died but which Step has not reached yet.
        return s->live() && (!s->bound || s->target);
    }));
}

void TweenScheduler::Step() {
    const Clock& clock = world_.ClockState();
    // Tweens made by callbacks in this pass start in this pass too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // Callbacks may add tweens and move the vector, but the states stay where they are
        // (they leave only below).
        detail::TweenState* s = tweens_[i].get();
        if (!s->live()) continue;
        // Ends without callbacks, before any getter or setter could touch the dead object.
        if (s->bound && !s->target) {
            s->killed = true;
            continue;
        }
        // The first pass adds no time, so a tween is not charged for the part of the frame before
        // it was made.
        double dt = s->fresh ? 0.0 : (s->realTime ? clock.unscaledDeltaTime : clock.deltaTime);
        s->fresh = false;
        if (s->delay > 0) {
            // Time beyond the delay is carried over: a delay of 0.05 and a step of 0.08 start the
            // tween with 0.03 already elapsed. A remainder within the epsilon counts as due.
            double left = s->delay - dt;
            if (left > Clock::kDueEpsilon) {
                s->delay = static_cast<float>(left);
                continue;
            }
            s->delay = 0;
            dt = std::max(0.0, -left);
        }
        if (!s->started) {
            s->started = true;
            s->Capture();
            detail::Guarded(s->onStart, "OnStart");
            // OnStart may have killed or completed this very tween.
            if (!s->live()) continue;
            s->Render(detail::Evaluate(s->ease, 0.0f));
        }
        s->elapsed += dt;
        // A zero duration finishes here, so the division below does not meet it.
        if (s->elapsed + Clock::kDueEpsilon >= s->duration) {
            s->Finish();
            continue;
        }
        float p = static_cast<float>(s->elapsed / s->duration);
        s->Render(detail::Evaluate(s->ease, p));
        detail::Guarded(s->onUpdate, "OnUpdate");
    }
    std::erase_if(tweens_, [this](const auto& s) {
        if (s->live()) return false;
        // Must come before the state is freed, or the index would keep a dangling pointer.
        if (s->key) Unindex(*s);
        return true;
    });
}

}  // namespace engine
