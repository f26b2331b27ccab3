/*
 * Opens the exit prompt on Escape, claiming the press only after finding no depth panel open.
 */
#include "startup/BackExit.h"

#include "startup/BackKey.h"

#include "engine/GameObject.h"
#include "engine/ui/Input.h"

void BackExit::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    for (auto* panel : DepthPanels)
        if (panel && panel->activeInHierarchy()) return;
    if (ExitPanel && BackKey::ClaimPress()) ExitPanel->SetActive(true);
}
