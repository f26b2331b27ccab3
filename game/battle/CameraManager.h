#pragma once
// The battle view: its size (derived once per device from the screen's aspect ratio, then the
// player's screen-size setting), the backgrounds scaled with it, what the follow camera
// follows (the character, briefly an entering boss), where the followed object sits across the
// screen, and the shakes.

#include "core/Singleton.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FollowCamera;

class CameraManager : public Singleton<CameraManager> {
public:
    // The first screen size of a device: baseSize / max(width / height, 1.667) / 130.
    static float FirstScreenSize(float baseSize, float width, float height);
    // The backgrounds' uniform scale for a screen size s.
    static float BackgroundScale(float s);

    void SettingScreenSize();
    void SettingScreenSize(float value);
    void SetCameraLeft();
    void SetCameraMiddle();
    void SetCameraRight();
    void SetCameraTarget(engine::Transform* Target);
    void DelayResetCameraToCharacter(float delay);
    void ResetCameraToCharacter();
    void InitBossCameraShake(float duration);
    void CameraShake(float duration);
    void CameraShakeWithGain(float gain, float duration);
    void StopCameraShake();
    void StopCameraShakeWithReTarget();

    float baseSize = 1920;
    float screenWidth = 720, screenHeight = 1280;   // the device's screen, pixels
    FollowCamera* VirtualCamera = nullptr;
    std::vector<engine::Transform*> Backgrounds;
    engine::GameObject* MainCamera = nullptr;

    void Awake() override;
};
