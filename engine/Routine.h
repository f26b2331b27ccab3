#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the world's scheduler.
//
//   engine::Routine Blinker::Blink() {
//       while (true) { Toggle(); co_await engine::Seconds(0.5f); }   // game time
//   }
//   StartCoroutine(Blink());                                            // runs up to the first co_await
//
// A routine stops when its owner becomes inactive or is destroyed: it is simply never resumed
// again and its frame is destroyed, so code after a co_await never sees a dead owner.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        RoutineId id = 0;                 // set when started; 0 = never started
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the frame to the scheduler, which owns it from then on.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it on the awaiting routine's owner and resumes the awaiter when
    // it ends (or is stopped).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiter);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Wait this many seconds of game time (stands still while the time scale is 0).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Wait this many seconds of real time (goes on while the game is paused).
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume right after the next fixed step (none runs while the time scale is 0).
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the first routine pass in which the condition holds; checked once a frame.
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// For awaitables of other layers (an HTTP reply, a scene load): suspend the routine until the
// condition holds, checked in every routine pass.
void SuspendUntil(Routine::Handle h, std::function<bool()> condition);

}  // namespace engine
