#pragma once
// The settings panel: device settings (music and effect volume, screen size, push), the
// display switches kept in the record (damage numbers, battle log, effects, shake, notice),
// the coupon entry, the support mail, the community and withdrawal pages, exit and logout.
//
// Sections: opening · volumes and screen · switches · push and notice · coupon · mail and
// pages · exit and logout

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
}

class Setting : public engine::Component {
public:
    void OnBgmChange();
    void OnSoundChange();
    void OnScreenSizeChange();
    void OnClickDamageTextSetting(int index);
    void OnClickGameLogSetting(int index);
    void OnClickEffectSetting(int index);
    void OnClickShakeSetting(int index);
    void SetDamageGraphicLevel(int level);
    void PushButton();
    void NotiButton();
    void OnClickCoupon();
    void OnClickEmail();
    static std::string EscapeURL(std::string_view url);
    void GoCafe();
    void WithdrawButton();
    void ExitButton();
    void LogoutButton();

    // The mail address "mailto:" + support address + "?subject=...&body=..." for this player.
    static std::string SupportMailAddress();

    // Build settings.
    static inline std::string supportAddress = "support@idlemage.example";
    static inline std::string cafeUrl = "https://cafe.idlemage.example/";
    static inline std::string withdrawUrl = "https://idlemage.example/withdraw";

    engine::Slider* BgmSlider = nullptr;
    engine::Slider* SoundSlider = nullptr;
    engine::Slider* ScreenSizeSlider = nullptr;
    engine::InputField* CouponInputField = nullptr;
    engine::GameObject* CouponItem = nullptr;
    engine::GameObject* WithdrawOption = nullptr;
    engine::GameObject* CafeButton = nullptr;
    engine::GameObject* ExitPanel = nullptr;
    engine::Image *DamageOnImage = nullptr, *DamageOffImage = nullptr;
    engine::Image *GameLogOnImage = nullptr, *GameLogOffImage = nullptr;
    engine::Image *EffectOnImage = nullptr, *EffectOffImage = nullptr;
    engine::Image *ShakeOnImage = nullptr, *ShakeOffImage = nullptr;
    engine::Text* PushOnOffText = nullptr;
    engine::Text* NotiOnOffText = nullptr;

    // How long logout waits for its save at most (real time).
    static constexpr float kSaveWait = 10;

    void OnEnable() override;

private:
    void Refresh();
    static void PaintSwitch(int level, engine::Image* on, engine::Image* off);
    void RefreshSwitches();
    void OnCouponReply(const std::string& reply);
    static engine::Routine Logout();
    static std::string DeviceModel();
    static std::string OperatingSystem();
};
