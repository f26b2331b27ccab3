#pragma once
// The combat-power display of the battle scene: the total on the main screen, in the growth
// screen's header and on the change popup, and after every stat recomputation that changes it,
// the change in colour with an up or down icon and animation. The stat model calls
// SetPowerPanel at the end of every recomputation.

#include "core/Singleton.h"
#include "data/BigValue.h"

#include <string_view>

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class Text;
}  // namespace engine

class PowerManager : public Singleton<PowerManager> {
public:
    // Stores the new combat power (DataController::SetPower) and, when it differs from the stored
    // one, shows the new total and the change (new - old). An unchanged power rewrites nothing.
    void SetPowerPanel();

    BigValue shownPower;     // the total the labels show since the last change
    BigValue shownChange;    // the last change shown: > 0 a rise, < 0 a fall

    static constexpr const char* kRiseColor = "#86FFFF";
    static constexpr const char* kFallColor = "#FF6C67";

    // Scene objects (any may be absent).
    engine::Text* MainPowerText = nullptr;     // main screen
    engine::Text* StatPowerText = nullptr;     // growth screen header
    engine::Text* PowerText = nullptr;         // change popup
    engine::Text* ChangePowerText = nullptr;   // change popup
    engine::GameObject* PowerUpIcon = nullptr;
    engine::GameObject* PowerDownIcon = nullptr;
    engine::Animator* ani = nullptr;           // states "PowerSet", "PowerDown" on this object
    engine::GameObject* ChangePopup = nullptr; // shown and hidden by the states' events

    static constexpr const char* kShowPopup = "ShowPopup";
    static constexpr const char* kHidePopup = "HidePopup";
    // The states of `ani`: both show the popup at their start and hide it at their end.
    static void AddStates(engine::AnimatorController& controller, float seconds);

    void Start() override;   // the stored power on the first frame
    void OnAnimationEvent(std::string_view name) override;
};
