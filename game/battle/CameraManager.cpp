/*
 * Applies a stored view size to the follow camera and the backgrounds, and runs timed changes of
 * target and shake. Awake fills in the stored size while it is still 0, then applies it. Shakes
 * and the return to the character end through named delayed calls, which can be cancelled by that
 * name.
 */
#include "battle/CameraManager.h"

#include "battle/CharacterControllData.h"
#include "battle/FollowCamera.h"
#include "data/DataController.h"

#include "engine/Transform.h"

#include <algorithm>

// Ratios below 1.667 count as 1.667, so 720 by 1280 gives 1920 / 1.667 / 130, about 8.86, while a
// ratio of 2 gives about 7.38.
float CameraManager::FirstScreenSize(float base, float width, float height) {
    const float ratio = height > 0 ? width / height : 1.667f;
    return base / std::max(ratio, 1.667f) / 130.0f;
}

// A size of 8.86 gives about 1.0, and larger sizes near it give a smaller scale.
float CameraManager::BackgroundScale(float s) { return 0.00014f * s * s - 0.0704f * s + 1.6112f; }

void CameraManager::Awake() {
    if (DataController::CurrentScreenSize() == 0) {
        const float first = FirstScreenSize(baseSize, screenWidth, screenHeight);
        DataController::set_BaseScreenSize(first);
        DataController::set_CurrentScreenSize(first);
    }
    SettingScreenSize();
}

void CameraManager::SettingScreenSize() {
    const float s = DataController::CurrentScreenSize();
    if (VirtualCamera) VirtualCamera->orthographicSize = s;
    const float c = BackgroundScale(s);
    for (engine::Transform* bg : Backgrounds)
        if (bg) bg->localScale = {c, c, c};
}

// Changes the lens alone: the stored size and the backgrounds stay as they were, so the overload
// without a value brings the stored size back.
void CameraManager::SettingScreenSize(float value) {
    if (VirtualCamera) VirtualCamera->orthographicSize = value;
}

void CameraManager::SetCameraLeft() {
    if (VirtualCamera) VirtualCamera->framing.m_ScreenX = 0.31f;
}
void CameraManager::SetCameraMiddle() {
    if (VirtualCamera) VirtualCamera->framing.m_ScreenX = 0.5f;
}
void CameraManager::SetCameraRight() {
    if (VirtualCamera) VirtualCamera->framing.m_ScreenX = 0.69f;
}

void CameraManager::SetCameraTarget(engine::Transform* Target) {
    if (VirtualCamera) VirtualCamera->Follow = Target;
}

void CameraManager::DelayResetCameraToCharacter(float delay) {
    Invoke("ResetCameraToCharacter", delay, [this] { ResetCameraToCharacter(); });
}

void CameraManager::ResetCameraToCharacter() {
    CharacterControllData* c = CharacterControllData::Instance();
    SetCameraTarget(c ? c->CharacterTransform : nullptr);
}

void CameraManager::InitBossCameraShake(float duration) {
    // The boss entrance shakes whatever the shake setting says.
    if (VirtualCamera) {
        VirtualCamera->noise.m_AmplitudeGain = 0.03f;
        VirtualCamera->noise.m_FrequencyGain = 5;
    }
    // Ends through the re-targeting stop, so the character starts a new search once the entrance
    // is over.
    Invoke("StopCameraShakeWithReTarget", duration, [this] { StopCameraShakeWithReTarget(); });
}

void CameraManager::CameraShake(float duration) {
    if (VirtualCamera) {
        VirtualCamera->noise.m_AmplitudeGain = 0.03f;
        VirtualCamera->noise.m_FrequencyGain = 5;
    }
    Invoke("StopCameraShake", duration, [this] { StopCameraShake(); });
}

void CameraManager::CameraShakeWithGain(float gain, float duration) {
    if (DataController::playerData().ShakeLevel != 0) return;
    StopCameraShake();
    // A stop still pending from an earlier shake would cut this one short, so it is dropped before
    // the new one is scheduled.
    CancelInvoke("StopCameraShake");
    if (VirtualCamera) {
        VirtualCamera->noise.m_AmplitudeGain = gain;
        VirtualCamera->noise.m_FrequencyGain = 5;
    }
    Invoke("StopCameraShake", duration, [this] { StopCameraShake(); });
}

void CameraManager::StopCameraShake() {
    if (VirtualCamera) {
        VirtualCamera->noise.m_AmplitudeGain = 0;
        VirtualCamera->noise.m_FrequencyGain = 0;
    }
}

void CameraManager::StopCameraShakeWithReTarget() {
    StopCameraShake();
    if (CharacterControllData* c = CharacterControllData::Instance()) c->ReTarget();
}
