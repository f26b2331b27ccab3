#pragma once
// Tweens: a value moved from where it stands to an end value over a duration, with an easing,
// on game time (stands still while the time scale is 0) or on real time. The world's tween
// stage drives them, after LateUpdate. A tween bound to an object dies with it, without
// callbacks.
//
//   engine::Tweens::Fade(cover, 1, 0.5f).SetUpdate(true)
//       .OnStart([this] { cover.blocksRaycasts = true; })
//       .OnComplete([this] { StartCoroutine(LoadScene(1)); });
//
// Timing: a tween starts (takes its start value, runs OnStart) in the first tween stage after
// it was made (the same frame when made in an update) and advances from the next frame on, so
// a 0.5 s tween completes 0.5 s after its start. A duration of 0 completes at its start.

#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class GameObject;
class Transform;
class CanvasGroup;
class Graphic;

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutBounce,
};

namespace detail {
struct TweenState;
}

// A handle to a tween. Calls on a finished, killed or empty handle do nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool realTime);        // true: counts real time, runs while the game is paused
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops it where it stands; with `complete`, jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;                  // made and neither completed nor killed
    bool IsComplete() const;
    float Elapsed() const;                  // seconds advanced, delay excluded
    float Duration() const;

private:
    friend class TweenScheduler;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TweenState> state_;
};

// Makers of tweens on the current world.
class Tweens {
public:
    // `target` bounds the tween's life (null: none); get is read when the tween starts.
    static Tween To(GameObject* target, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Tween To(GameObject* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                    Vector3 end, float duration);

    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween MoveLocal(Transform& t, Vector3 end, float duration);
    static Tween MoveLocalX(Transform& t, float end, float duration);
    static Tween MoveLocalY(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);

    // Every tween bound to the object (not its children); returns how many were live.
    static int Kill(GameObject& target, bool complete = false);
    static int ActiveCount();
};

// The per-world list of running tweens, stepped in the tween stage.
class TweenScheduler {
public:
    static TweenScheduler& Of(World& world);
    explicit TweenScheduler(World& world);

    Tween Add(GameObject* target, float duration, std::function<void()> capture, std::function<void(float)> render);
    // A single value from get() to `end`, kept in the tween itself (most tweens are these).
    Tween Add(GameObject* target, float duration, std::function<float()> get, std::function<void(float)> set, float end);
    int Kill(GameObject& target, bool complete);
    int activeCount() const;
    void Step();

private:
    void Unindex(const detail::TweenState& s);

    World& world_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    // The bound tweens of each object in creation order, so killing an object's tweens (every
    // pooled number does on despawn) does not walk them all.
    std::unordered_map<const GameObject*, std::vector<detail::TweenState*>> byTarget_;
};

namespace detail {
struct TweenState {
    Ref<GameObject> target;
    const GameObject* key = nullptr;    // the target's address, its entry in the scheduler's index
    bool bound = false;                 // had a target: dies with it
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    bool fresh = true;                  // not yet seen by a tween pass: starts without advancing
    bool started = false, complete = false, killed = false;
    std::function<void()> capture;          // takes the start value
    std::function<void(float)> render;      // sets the value at an eased progress 0..1
    std::function<float()> getValue;        // or, for a single value: read at the start,
    std::function<void(float)> setValue;    // set to from + (to - from) x progress
    float from = 0, to = 0;
    std::function<void()> onStart, onUpdate, onComplete;

    bool live() const { return !complete && !killed; }
    void Capture() {
        if (getValue) from = getValue();
        else if (capture) capture();
    }
    void Render(float progress) {
        if (setValue) setValue(from + (to - from) * progress);
        else if (render) render(progress);
    }
    void Finish();                          // renders the end and runs OnComplete
    void Kill(bool complete);               // what Tween::Kill does
};
float Evaluate(Ease ease, float progress);
}  // namespace detail

}  // namespace engine
