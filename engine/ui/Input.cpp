/*
 * Queues key, pointer, scroll and text events and replays them once per frame as the flags and
 * values that game code polls. BeginFrame, hooked to the world's input stage, clears the last
 * frame's edges, runs the sources, then works through the queue in order. The static calls read
 * the current world's instance.
 */
#include "engine/ui/Input.h"

#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Input& Input::Of(World& world) {
    if (auto* in = world.Service<Input>()) return *in;
    return world.SetService(std::make_shared<Input>(world));
}

Input::Input(World& world) : world_(world) {
    world.AddHook(Stage::Input, [this] { BeginFrame(); });
}

bool Input::GetKeyDown(KeyCode key) { return Of(World::Current()).KeyDown(key); }
bool Input::GetKey(KeyCode key) { return Of(World::Current()).KeyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return Of(World::Current()).KeyUp(key); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Of(World::Current()).PointerDownThisFrame(); }
bool Input::GetMouseButton(int button) { return button == 0 && Of(World::Current()).PointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Of(World::Current()).PointerUpThisFrame(); }
Vector2 Input::mousePosition() { return Of(World::Current()).pointerPosition(); }
std::string Input::inputString() { return Of(World::Current()).typed(); }

void Input::QueueKey(KeyCode key, bool down) {
    // Count is the size of keys_, so as an index it would land one past the end.
    if (key == KeyCode::Count) return;
    queue_.push_back({Event::Key, key, down, {}, {}, 0, {}});
}
void Input::QueuePointer(PointerAction action, Vector2 point) {
    queue_.push_back({Event::Pointer, {}, false, action, point, 0, {}});
}
void Input::QueueScroll(Vector2 point, float steps) {
    queue_.push_back({Event::Scroll, {}, false, {}, point, steps, {}});
}
void Input::QueueText(std::string utf8) { queue_.push_back({Event::TextIn, {}, false, {}, {}, 0, std::move(utf8)}); }

// Edges come from changes only, so a repeated down while held raises no second down. A down and up
// in one frame leave both flags set and held false.
void Input::Press(State& s, bool down) {
    if (down && !s.held) s.down = true;
    if (!down && s.held) s.up = true;
    s.held = down;
}

void Input::BeginFrame() {
    for (State& s : keys_) s.down = s.up = false;
    pointer_.down = pointer_.up = false;
    typed_.clear();
    sources_.Raise();
    // The batch is taken out first, so an event queued by a UI handler during the loop waits for
    // the next frame and cannot grow the vector being walked.
    auto events = std::move(queue_);
    queue_.clear();
    EventSystem& ui = EventSystem::Of(world_);
    for (Event& e : events) {
        switch (e.kind) {
        case Event::Key:
            Press(keys_[Index(e.key)], e.down);
            break;
        case Event::TextIn:
            typed_ += e.text;
            break;
        case Event::Scroll:
            ui.Scroll(e.point, e.steps);
            break;
        case Event::Pointer:
            position_ = e.point;
            if (e.action == PointerAction::Down) {
                // State and position are updated before the UI call, so a handler that polls Input
                // sees this press.
                Press(pointer_, true);
                ui.PointerDown(e.point);
            } else if (e.action == PointerAction::Up) {
                Press(pointer_, false);
                ui.PointerUp(e.point);
            } else {
                ui.PointerMove(e.point);
            }
            break;
        }
    }
}

}  // namespace engine
