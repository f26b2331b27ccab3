/*
 * Recomputes the combat power and shows how it moved. SetPowerPanel writes the labels and plays a
 * state by name; the events that AddStates put into that state come back through OnAnimationEvent,
 * which opens and closes the popup. The animator therefore needs the states from AddStates before
 * a change can be shown there.
 */
#include "growth/PowerManager.h"

#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Text.h"

namespace {
void Write(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

void PowerManager::AddStates(engine::AnimatorController& controller, float seconds) {
    controller.AddState("Default", 0);
    controller.defaultState = "Default";
    // Both states fall back to Default when done. With seconds = 2 the popup opens at 0 and closes
    // at 2.
    for (const char* name : {"PowerSet", "PowerDown"}) {
        engine::AnimatorState& state = controller.AddState(name, seconds);
        state.clip.events.push_back({kShowPopup, 0.0f});
        state.clip.events.push_back({kHidePopup, seconds});
        state.next = "Default";
    }
}

void PowerManager::OnAnimationEvent(std::string_view name) {
    if (name == kShowPopup) Show(ChangePopup, true);
    if (name == kHidePopup) Show(ChangePopup, false);
}

void PowerManager::Start() {
    std::string stored = DataController::FormatNumberTwo(DataController::playerData().power, true);
    Write(MainPowerText, stored);
    Write(StatPowerText, stored);
}

void PowerManager::SetPowerPanel() {
    DataController* data = DataController::Instance();
    if (!data) return;
    // Copied before SetPower overwrites the stored power; a reference would make the change come
    // out as zero. From 1,000 to 1,250 the change is 250, a rise.
    BigValue old = data->playerData().power;
    data->SetPower();
    const BigValue& power = data->playerData().power;
    BigValue change = power - old;
    if (change.IsZero()) return;
    shownPower = power;
    shownChange = change;

    // Both icons go off first, so a fall right after a rise does not leave the up icon showing.
    Show(PowerUpIcon, false);
    Show(PowerDownIcon, false);
    std::string total = DataController::FormatNumberTwo(power, true);
    Write(PowerText, total);
    Write(MainPowerText, total);
    Write(StatPowerText, total);
    const bool rise = change > BigValue(0);
    // No sign: the colour, the icon and the animation tell the direction.
    Write(ChangePowerText, std::string("<color=") + (rise ? kRiseColor : kFallColor) + ">" +
                               DataController::FormatNumberTwo(change.Abs(), true) + "</color>");
    Show(rise ? PowerUpIcon : PowerDownIcon, true);
    if (ani) ani->Play(rise ? "PowerSet" : "PowerDown", 0);
}
