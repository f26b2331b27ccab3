#pragma once
// A behaviour attached to a game object, with the lifecycle game code overrides:
// Awake (once, when the object is first active), OnEnable (every activation), Start (once,
// before the first Update), Update, FixedUpdate (50 Hz of game time), LateUpdate, OnDisable
// (every deactivation), OnDestroy. Deactivating the object stops the component's routines;
// its delayed calls by name go on until cancelled or the component is destroyed.

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);           // runs OnEnable/OnDisable when the object is active
    inline bool isActiveAndEnabled() const;   // inline (GameObject.h): asked on every hot path

    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed and repeating calls by name, on game time.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Lifecycle. Public so that a world and engine services can drive them; game code
    // overrides them and never calls them directly.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;   // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    // Whether the concrete type overrides these; the frame skips the rest without a call.
    bool hasUpdate_ = true, hasFixedUpdate_ = true, hasLateUpdate_ = true;
    // The scheduler's routines and live delayed calls of this component: every deactivation
    // asks, and most components have none.
    std::uint32_t routines_ = 0, invokes_ = 0;
};

}  // namespace engine

// isActiveAndEnabled's inline body needs the whole object; it sits at the end of GameObject.h.
#include "engine/GameObject.h"
