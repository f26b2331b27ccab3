#pragma once
// The repeat check box of the 던전 menu: shows and flips PlayerData::RepeatDungeonSetting, which
// the next save carries.

#include "engine/Component.h"

namespace engine {
class Image;
}

class DungeonAutoToggle : public engine::Component {
public:
    void AutoDungeonButton();
    void UpdateUI();
    // The setting flipped, and a box showing it; the result panel's box shares both.
    static void FlipSetting();
    static void ShowSetting(engine::Image* box);

    engine::Image* CheckBox = nullptr;

    void OnEnable() override;
};
