#pragma once
// Keys and the pointer as game code polls them, and the queue the window (or a test) feeds.
// Events queued before a frame take effect at that frame's input stage: "down" and "up" hold
// for exactly that frame. Pointer events also go to the EventSystem then, in queue order, so
// a press and release queued together still make a click.
//
//   engine::Input::GetKeyDown(engine::KeyCode::Escape)    // the back key, this frame
//   engine::Input::Of(world).QueueKey(engine::KeyCode::Escape, true);

#include "engine/Delegate.h"
#include "engine/Math.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

enum class KeyCode { Escape, Return, KeypadEnter, Backspace, Delete, Tab, Space,
                     LeftArrow, RightArrow, UpArrow, DownArrow, Count };

class Input {
public:
    static Input& Of(World& world);

    // Facades on the current world.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButtonDown(int button);   // 0 = the primary pointer (a touch)
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();               // canvas units
    static std::string inputString();             // text typed this frame (UTF-8)

    bool KeyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool KeyHeld(KeyCode key) const { return keys_[Index(key)].held; }
    bool KeyUp(KeyCode key) const { return keys_[Index(key)].up; }
    bool PointerDownThisFrame() const { return pointer_.down; }
    bool PointerHeld() const { return pointer_.held; }
    bool PointerUpThisFrame() const { return pointer_.up; }
    Vector2 pointerPosition() const { return position_; }
    const std::string& typed() const { return typed_; }

    enum class PointerAction { Down, Move, Up };
    void QueueKey(KeyCode key, bool down);
    void QueuePointer(PointerAction action, Vector2 canvasPoint);
    void QueueScroll(Vector2 canvasPoint, float steps);
    void QueueText(std::string utf8);
    // Called at the start of every input stage to pull events in (the window's event pump).
    HandlerId AddSource(std::function<void()> pump) { return sources_.Add(std::move(pump)); }
    void RemoveSource(HandlerId id) { sources_.Remove(id); }

    explicit Input(World& world);

private:
    struct State {
        bool down = false, held = false, up = false;
    };
    struct Event {
        enum Kind { Key, Pointer, Scroll, TextIn } kind;
        KeyCode key = KeyCode::Escape;
        bool down = false;
        PointerAction action = PointerAction::Move;
        Vector2 point;
        float steps = 0;
        std::string text;
    };
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    static void Press(State& s, bool down);
    void BeginFrame();

    World& world_;
    std::array<State, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    State pointer_;
    Vector2 position_;
    std::string typed_;
    std::vector<Event> queue_;
    Delegate<> sources_;
};

}  // namespace engine
