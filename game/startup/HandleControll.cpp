/*
 * Shows a slider's handle once the value reaches disableValue, checked every frame.
 */
#include "startup/HandleControll.h"

#include "engine/GameObject.h"
#include "engine/ui/Slider.h"

void HandleControll::Update() {
    if (!Slider || !HandleObject) return;
    bool show = !(Slider->value() < disableValue);
    if (HandleObject->activeSelf() != show) HandleObject->SetActive(show);
}
