/*
 * Runs the settings panel: it shows the stored values whenever it is enabled, stores each change
 * at once, and handles coupons, support mail, web pages and logout. Volumes, screen size and push
 * live in PlayerPrefs, while the graphics switches and the notice flag live in the player data.
 * Refresh carries both stores into the widgets, and the click and change handlers carry input the
 * other way. A coupon reply and a logout finish later than the click that began them, so both must
 * cope with a panel that has closed meanwhile.
 */
#include "startup/Setting.h"

#include "battle/CameraManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LocalPushManager.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SignInService.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sys/utsname.h>

namespace {

const engine::Color kSelected{1, 1, 1, 1};                                      // #FFFFFF
const engine::Color kUnselected{0x4B / 255.0f, 0x4B / 255.0f, 0x4B / 255.0f, 1};   // #4B4B4B

}  // namespace

// ---- opening -------------------------------------------------------------------------------

void Setting::OnEnable() { Refresh(); }

void Setting::Refresh() {
    const bool test = GameController::IsTestBuild();
    // A test build hides the coupon and cafe entries and offers withdrawal instead; other builds
    // do the reverse.
    if (CouponItem) CouponItem->SetActive(!test);
    if (CafeButton) CafeButton->SetActive(!test);
    if (WithdrawOption) WithdrawOption->SetActive(test);

    // Quietly: showing the stored values must not write them back.
    if (BgmSlider) BgmSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("bgm_vol", 1));
    if (SoundSlider) SoundSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("sound_vol", 1));
    if (ScreenSizeSlider) ScreenSizeSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("screen_size", 1));

    // A player who has never touched the switch has no stored value and counts as 1, on. A value
    // other than 0 or 1 leaves the label as it was.
    const int push = engine::PlayerPrefs::GetInt("push_alert", 1);
    if (PushOnOffText && push == 1) PushOnOffText->SetText("ON");
    if (PushOnOffText && push == 0) PushOnOffText->SetText("OFF");
    // The flag is inverted: true means the notice is off.
    if (NotiOnOffText) NotiOnOffText->SetText(DataController::playerData().notiSetting ? "OFF" : "ON");
    RefreshSwitches();
}

// ---- volumes and screen --------------------------------------------------------------------

void Setting::OnBgmChange() {
    if (!BgmSlider) return;
    // Stored before the event goes out, so a listener that reads the volume back gets the new one.
    engine::PlayerPrefs::SetFloat("bgm_vol", BgmSlider->value());
    EventManager::Instance().ChangeSetting();
}

void Setting::OnSoundChange() {
    if (!SoundSlider) return;
    engine::PlayerPrefs::SetFloat("sound_vol", SoundSlider->value());
    EventManager::Instance().ChangeSetting();
}

void Setting::OnScreenSizeChange() {
    if (!ScreenSizeSlider) return;
    const float factor = ScreenSizeSlider->value();
    engine::PlayerPrefs::SetFloat("screen_size", factor);
    // The factor scales the base size, not the current one, so repeated changes do not pile up:
    // with a base of 10, 1.2 gives 12, and going back to 1 gives 10 again. The camera is told only
    // after the new size is set.
    DataController::set_CurrentScreenSize(DataController::BaseScreenSize() * factor);
    if (auto* camera = CameraManager::Instance()) camera->SettingScreenSize();
}

// ---- switches ------------------------------------------------------------------------------

void Setting::PaintSwitch(int level, engine::Image* on, engine::Image* off) {
    // Level 0 means on, and every other level paints the switch as off.
    if (on) on->color = level == 0 ? kSelected : kUnselected;
    if (off) off->color = level == 0 ? kUnselected : kSelected;
}

void Setting::RefreshSwitches() {
    const PlayerData& r = DataController::playerData();
    PaintSwitch(r.DamageGraphicLevel, DamageOnImage, DamageOffImage);
    PaintSwitch(r.GameLogLevel, GameLogOnImage, GameLogOffImage);
    PaintSwitch(r.EffectLevel, EffectOnImage, EffectOffImage);
    PaintSwitch(r.ShakeLevel, ShakeOnImage, ShakeOffImage);
}

void Setting::OnClickDamageTextSetting(int index) {
    // The index uses the same scale as PaintSwitch, so the "on" button has to pass 0. Only this
    // pair is repainted, since the other switches have not changed; the three handlers below
    // follow the same pattern.
    DataController::playerData().DamageGraphicLevel = index;
    PaintSwitch(index, DamageOnImage, DamageOffImage);
}

void Setting::OnClickGameLogSetting(int index) {
    DataController::playerData().GameLogLevel = index;
    PaintSwitch(index, GameLogOnImage, GameLogOffImage);
}

void Setting::OnClickEffectSetting(int index) {
    DataController::playerData().EffectLevel = index;
    PaintSwitch(index, EffectOnImage, EffectOffImage);
}

void Setting::OnClickShakeSetting(int index) {
    DataController::playerData().ShakeLevel = index;
    PaintSwitch(index, ShakeOnImage, ShakeOffImage);
}

// Changes the data without repainting; the switch catches up at the next Refresh.
void Setting::SetDamageGraphicLevel(int level) { DataController::playerData().DamageGraphicLevel = level; }

// ---- push and notice -----------------------------------------------------------------------

void Setting::PushButton() {
    // The same default as in Refresh, so the first press of a new player turns push off.
    const int push = engine::PlayerPrefs::GetInt("push_alert", 1);
    if (push == 1) {
        engine::PlayerPrefs::SetInt("push_alert", 0);
        if (PushOnOffText) PushOnOffText->SetText("OFF");
        if (auto* signIn = SignInService::Instance()) signIn->OffNotification();
        // Notifications already scheduled on the device would otherwise still appear. Turning push
        // on again schedules none here.
        LocalPushManager::CancelAllNotifications();
    } else if (push == 0) {
        engine::PlayerPrefs::SetInt("push_alert", 1);
        if (PushOnOffText) PushOnOffText->SetText("ON");
        if (auto* signIn = SignInService::Instance()) signIn->ONNotification();
    }
}

void Setting::NotiButton() {
    // A reference, so the flip lands in the player data itself. SetNotice runs after it and can
    // read the new state.
    bool& off = DataController::playerData().notiSetting;
    off = !off;
    if (NotiOnOffText) NotiOnOffText->SetText(off ? "OFF" : "ON");
    if (auto* ui = UIManager::Instance()) ui->SetNotice();
}

// ---- coupon --------------------------------------------------------------------------------

void Setting::OnClickCoupon() {
    if (!CouponInputField) return;
    const std::string code = CouponInputField->text();
    if (code.empty()) {
        NotificationManager::Toast("쿠폰 코드를 입력해주세요.");
        return;
    }
    auto* web = WebRequestManager::Instance();
    // Checked before the field is cleared, so a code that cannot be sent stays there for the
    // player.
    if (!web) return;
    platform::HttpFields form{{"user_id", DataController::user_id()}, {"code", code}};
    CouponInputField->SetText("");
    // The reply arrives later, when this panel may be gone, so the callback tests the reference
    // before using it.
    engine::Ref<Setting> self(this);
    web->PostRequest(GameController::server_url + "coupon_proc.php", std::move(form), [self](const std::string& reply) {
        if (self) self->OnCouponReply(reply);
    });
}

void Setting::OnCouponReply(const std::string& reply) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below. The type checks matter too, because get<std::string>
    // throws on a status that is not a string.
    auto json = nlohmann::json::parse(reply, nullptr, false);
    if (!json.is_object() || !json.contains("status") || !json["status"].is_string()) {
        engine::Debug::LogWarning("coupon reply without a status");
        return;
    }
    const std::string status = json["status"].get<std::string>();
    const std::string msg = json.contains("msg") && json["msg"].is_string() ? json["msg"].get<std::string>() : "";
    // Only success closes the panel; after any other status it stays open for another try. The
    // server's message is shown either way, and a missing one becomes empty text.
    if (status == "SUCCESS") gameObject().SetActive(false);
    NotificationManager::Toast(msg);
}

// ---- mail and pages ------------------------------------------------------------------------

std::string Setting::EscapeURL(std::string_view url) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, so a UTF-8 letter becomes several escapes: "버" gives "%EB%B2%84". The bytes
    // must be unsigned: a negative char would break both isalnum and the index into kHex. A line
    // feed, 10, has the halves 0 and 10 and gives "%0A".
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // Mail programs read "+" literally: spaces must be "%20".
    std::string spaced;
    // Each "+" found here stands for a space, since a real plus sign has already become "%2B".
    for (char c : out) {
        if (c == '+')
            spaced += "%20";
        else
            spaced += c;
    }
    return spaced;
}

std::string Setting::SupportMailAddress() {
    const std::string subject = EscapeURL("버그 리포트 / 기타 문의사항");
    const std::string body = EscapeURL("내용을 작성해주세요 : \n\n\n\n********\nDevice Model : " + DeviceModel() +
                                       "\n\nDevice OS : " + OperatingSystem() + "\n\nNickname : " +
                                       DataController::playerData().nickname + "\n\nUID : " +
                                       DataController::user_id() + "\n********");
    // Only the two values are escaped. The "?", "=" and "&" that divide the link must stay raw,
    // while an "&" in a nickname arrives as "%26" and cannot start a new field.
    return "mailto:" + supportAddress + "?subject=" + subject + "&body=" + body;
}

void Setting::OnClickEmail() { platform::Browser::Open(SupportMailAddress()); }

void Setting::GoCafe() { platform::Browser::Open(cafeUrl); }

void Setting::WithdrawButton() { platform::Browser::Open(withdrawUrl); }

std::string Setting::DeviceModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // An unreadable file and an empty first line both fall back to "PC", so the mail always names
    // some device.
    if (std::getline(product, model) && !model.empty()) return model;
    return "PC";
}

std::string Setting::OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

// ---- exit and logout -----------------------------------------------------------------------

void Setting::ExitButton() {
    // Nothing quits here; this only brings up the panel.
    if (ExitPanel) ExitPanel->SetActive(true);
}

// Returns at once, while the routine carries on over later frames. Without a UIManager this
// component has to run it itself.
void Setting::LogoutButton() {
    // Run on the interface root, so closing this panel cannot cut the logout short.
    engine::Component* owner = UIManager::Instance();
    (owner ? owner : this)->StartCoroutine(Logout());
}

engine::Routine Setting::Logout() {
    // The save takes the ids with it, so clearing them below cannot drop it.
    TimeManager::SaveTicket save;
    // The ticket stays null when there is no TimeManager, and the wait below then ends
    // immediately.
    if (auto* clock = TimeManager::Instance()) save = clock->Save("logout", true);
    if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    const double deadline = engine::Time::realtimeSinceStartup() + kSaveWait;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::Until answered([save, deadline] {
        // The deadline keeps a save that is never answered from holding the player on the loading
        // panel; after kSaveWait the logout goes ahead regardless.
        return !save || save->done || engine::Time::realtimeSinceStartup() >= deadline;
    });
    co_await answered;
    // Sign-out begins only once the wait is over. Both ids are emptied before SignOut, and the
    // pooled objects are returned before the application quits.
    DataController::set_user_id("");
    DataController::set_inside_id("");
    if (auto* signIn = SignInService::Instance()) signIn->SignOut();
    if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
    if (auto* pools = ObjectPoolManager::Instance()) pools->DespawnAll(true);
    engine::Application::Quit();
}
