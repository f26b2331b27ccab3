#pragma once
// The power-saving screen and the switch of the two battle cameras. While the screen is on the
// battle goes on undrawn and silent behind a plain panel (stage, clock, battery, time on); a
// lever dragged far enough ends it. Muting goes through an override held in memory: the
// player's volume preferences are never touched, so nothing is lost if the game ends meanwhile.

#include "core/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}

class SleepManager : public Singleton<SleepManager> {
public:
    void EnableCamera();
    void DisableCamera();
    void OnClickSleep();
    void ExitSleepMode();
    void UpdateUI();

    struct Battery {
        float level = -1;        // 0..1; below 0 when the device does not tell
        bool charging = false;
    };
    // Where the battery is read from; the machine's power supply unless replaced (tests).
    static inline std::function<Battery()> ReadBattery;
    static Battery ReadSystemBattery();

    // "HH:MM:SS" of a count of seconds, the hours in full past a day.
    static std::string ElapsedText(long long seconds);
    // The battery picture for a percentage: 0..4 by steps of 20, 5 while charging; -1 keeps it.
    static int ChargeSprite(float percent, bool charging);

    engine::GameObject* MainCamera = nullptr;
    engine::GameObject* BackgroundCamera = nullptr;
    engine::GameObject* SleepPanel = nullptr;
    engine::Image* ChargeStateImage = nullptr;
    std::vector<std::string> ChargeStateSprites;      // six pictures
    engine::Text* StageInfoText = nullptr;
    engine::Text* TimeInfoText = nullptr;
    engine::Text* BatteryInfoText = nullptr;
    engine::Text* TimeText = nullptr;

    long long timeSec = 0;
    bool isSleepMode = false;
    float BGM = 1, Sound = 1;                         // the player's volumes, as stored

    void OnDestroy() override;
};
