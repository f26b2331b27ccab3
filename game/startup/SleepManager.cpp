/*
 * Runs the power-saving screen: entering turns the battle cameras off, mutes the sound and starts
 * a one-second tick that redraws the panel, and leaving undoes each of these. The tick reads the
 * battery, clock and stage afresh each time and advances the elapsed counter. isSleepMode ties the
 * two ends together and also tells OnDestroy whether a mute is still in force. The formatting and
 * battery helpers are static and keep no state.
 */
#include "startup/SleepManager.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

void SleepManager::EnableCamera() {
    if (MainCamera) MainCamera->SetActive(true);
    if (BackgroundCamera) BackgroundCamera->SetActive(true);
}

void SleepManager::DisableCamera() {
    if (MainCamera) MainCamera->SetActive(false);
    if (BackgroundCamera) BackgroundCamera->SetActive(false);
}

void SleepManager::OnClickSleep() {
    DisableCamera();
    isSleepMode = true;
    timeSec = 0;
    BGM = engine::PlayerPrefs::GetFloat("bgm_vol", 1);
    Sound = engine::PlayerPrefs::GetFloat("sound_vol", 1);
    EventManager::Instance().ChangeSetting();
    if (auto* sound = SoundManager::Instance()) sound->SetMuted(true);
    if (SleepPanel) SleepPanel->SetActive(true);
    // Fills the panel at once with 00:00:00; the repeating call starts a second later with
    // 00:00:01.
    UpdateUI();
    InvokeRepeating("UpdateUI", 1, 1, [this] { UpdateUI(); });
}

void SleepManager::ExitSleepMode() {
    EnableCamera();
    isSleepMode = false;
    // The mute is lifted before ChangeSetting goes out, so whoever reacts to it finds the sound
    // already on.
    if (auto* sound = SoundManager::Instance()) sound->SetMuted(false);
    EventManager::Instance().ChangeSetting();
    if (SleepPanel) SleepPanel->SetActive(false);
    CancelInvoke();
}

void SleepManager::UpdateUI() {
    Battery battery = ReadBattery ? ReadBattery() : ReadSystemBattery();
    // An unknown level is -1 and would come out as -100 percent, so the text below depends on this
    // flag.
    const bool known = battery.level >= 0;
    // Whole hundredths, so 0.57 reads "57" and not the float's 57.000004.
    const float percent = std::round(battery.level * 10000.0f) / 100.0f;

    if (StageInfoText) StageInfoText->SetText(MapController::GetStageInfo(DataController::playerData().nomalStageIndex));
    if (TimeInfoText) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char clock[8];
        std::snprintf(clock, sizeof clock, "%02d:%02d", local.tm_hour, local.tm_min);
        TimeInfoText->SetText(clock);
    }
    if (BatteryInfoText) {
        if (known) {
            char digits[32];
            // to_chars writes the shortest form and no terminator, hence the string built from the
            // range: 0.57 gives "57", 0.575 gives "57.5".
            auto end = std::to_chars(digits, digits + sizeof digits, percent).ptr;
            BatteryInfoText->SetText(std::string(digits, end) + "%");
        } else {
            BatteryInfoText->SetText("--%");
        }
    }
    if (TimeText) TimeText->SetText(ElapsedText(timeSec));
    // Counts redraws, not clock time, so an extra call to UpdateUI adds a second.
    ++timeSec;

    if (ChargeStateImage) {
        // With the level unknown but charging reported, the picture still shows, since charging
        // alone picks sprite 5.
        if (!known && !battery.charging) {
            ChargeStateImage->gameObject().SetActive(false);
        } else {
            ChargeStateImage->gameObject().SetActive(true);
            int sprite = ChargeSprite(percent, battery.charging);
            if (sprite >= 0 && sprite < static_cast<int>(ChargeStateSprites.size()))
                ChargeStateImage->SetSprite(ChargeStateSprites[static_cast<std::size_t>(sprite)]);
        }
    }
}

// For example 3725 gives "01:02:05" and 90000 gives "25:00:00"; a negative count reads as zero.
std::string SleepManager::ElapsedText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Each lower bound belongs to the higher step: 19.99 gives 0, 20 gives 1, and 80 up to 100 gives
// 4.
int SleepManager::ChargeSprite(float percent, bool charging) {
    if (charging) return 5;
    if (percent < 20) return 0;
    if (percent < 40) return 1;
    if (percent < 60) return 2;
    if (percent < 80) return 3;
    if (percent <= 100) return 4;
    return -1;
}

SleepManager::Battery SleepManager::ReadSystemBattery() {
    Battery battery;
    std::error_code ec;
    const std::filesystem::path root = "/sys/class/power_supply";
    // If the directory cannot be opened, the error code keeps the iterator from throwing and the
    // loop does not run, so the level stays -1.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        std::ifstream type(entry.path() / "type");
        std::string kind;
        if (!(type >> kind) || kind != "Battery") continue;
        std::ifstream capacity(entry.path() / "capacity");
        int value = -1;
        if (capacity >> value && value >= 0 && value <= 100) battery.level = static_cast<float>(value) / 100.0f;
        std::ifstream status(entry.path() / "status");
        std::string state;
        // Only the first word is read, so "Full", "Discharging" and "Not charging" all count as
        // not charging.
        battery.charging = static_cast<bool>(status >> state) && state == "Charging";
        break;
    }
    return battery;
}

// After a normal exit the flag is already false and nothing happens here.
void SleepManager::OnDestroy() {
    // A map change ends the screen with the scene; the sound must not stay muted.
    if (!isSleepMode) return;
    if (auto* sound = SoundManager::Instance()) sound->SetMuted(false);
}
