#pragma once
// The random-ability and hextech pages of the growth screen, and the combined-preset screen with
// the button that opens it beside the battle's skill-preset buttons, built in code. Widgets are
// named after the fields that hold them ("RandAbility0", "ResetButton", "HextechResetButton",
// "CombinePreset0", ...).

namespace engine {
class GameObject;
}

class AbilityScreens {
public:
    static engine::GameObject& RandAbilityPage(engine::GameObject& pages);
    static engine::GameObject& HextechPage(engine::GameObject& pages);
    // The preset screen on `popups` and its opening button on the stage screen `main`.
    static engine::GameObject& PresetScreen(engine::GameObject& main, engine::GameObject& popups);
};
