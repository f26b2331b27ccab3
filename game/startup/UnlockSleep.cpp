/*
 * Turns a drag into a clamped lever offset, then tests that offset on release before resetting it.
 */
#include "startup/UnlockSleep.h"

#include "startup/SleepManager.h"

#include "engine/ui/RectTransform.h"

void UnlockSleep::OnDrag(engine::PointerEventData& pointer) {
    dir = engine::Vector2::ClampMagnitude(pointer.position - pointer.pressPosition, leverRange);
    if (lever) lever->anchoredPosition = dir;
}

void UnlockSleep::OnEndDrag(engine::PointerEventData&) {
    // The offset is already clamped, so leverRange must exceed 249 for a release to count.
    if (dir.magnitude() > kReleaseDistance)
        if (auto* sleep = SleepManager::Instance()) sleep->ExitSleepMode();
    dir = {};
    if (lever) lever->anchoredPosition = {};
}
