/*
 * Implements switches and the groups that keep at most one of them on. Changes go through
 * Toggle::Set, which stores the state, updates the mark, lets the group turn the others off and
 * fires its own event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // Besides silencing repeats, this ends the exchange with the group, whose calls come back here
    // with false.
    if (isOn_ == value) return;
    isOn_ = value;
    ShowMark();
    if (value && group_) group_->TurnedOn(this, notify);
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::ShowMark() {
    if (Graphic* g = graphic.get()) g->fadeAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on wins over the current one, without events.
        if (isOn_) g->TurnedOn(this, false);
    }
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    PointerEventData e;
    OnPointerDown(e);
    OnPointerUp(e);
    OnPointerClick(e);
    return true;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    // Only clicks are held back by this; SetIsOn(false) and SetAllTogglesOff can still leave the
    // group with none on.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Works on a copy, because a handler may join or leave the group and change toggles_ during
    // the loop.
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->Set(false, notify);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also clears out references whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on, bool notify) {
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.get() != on) t->Set(false, notify);
}

}  // namespace engine
