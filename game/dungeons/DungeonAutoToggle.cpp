/*
 * Flips one saved flag and draws a check box from it; the sprite is chosen from PlayerData on each
 * draw, so a flip shows only after ShowSetting runs again.
 */
#include "dungeons/DungeonAutoToggle.h"

#include "data/DataController.h"

#include "engine/ui/Image.h"

void DungeonAutoToggle::OnEnable() { UpdateUI(); }

void DungeonAutoToggle::AutoDungeonButton() {
    FlipSetting();
    UpdateUI();
}

void DungeonAutoToggle::UpdateUI() { ShowSetting(CheckBox); }

void DungeonAutoToggle::FlipSetting() {
    PlayerData& pd = DataController::playerData();
    pd.RepeatDungeonSetting = !pd.RepeatDungeonSetting;
}

void DungeonAutoToggle::ShowSetting(engine::Image* box) {
    if (box) box->SetSprite(DataController::playerData().RepeatDungeonSetting ? "CheckBox/on" : "CheckBox/off");
}
