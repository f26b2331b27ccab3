#pragma once
// The start-up scene's controller: the wait for the sheets and the lookup tables, the start-up
// configuration with the version and maintenance gate, sign-in (Google, Apple, guest), the
// account check, the device change, the new account with its nickname and first save, the
// record download, and the start button that enters the battle scene.
//
// Sections (Intro.cpp): start-up and gate · sign-in · account check and device · nickname and
// new account · record download and scene entry · helpers

#include "core/ConfigData.h"
#include "core/GameController.h"
#include "core/Singleton.h"

#include "engine/Object.h"
#include "engine/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Slider;
class InputField;
}  // namespace engine

class Intro : public Singleton<Intro> {
public:
    // ---- buttons of the scene
    void UpdateButton();                 // the update panels: the store page
    void ExitButton();                   // quits
    void OnClickGoogleLoginButton();
    void OnClickAppleLoginButton();
    void OnEditorLoginButton();          // guest, shown on the test build only
    void OnChangeDeivceClick();
    void SetNicknameButton();
    void CancelNickname();
    void StartButton();
    void BackToLogin();                  // the failed download's way back

    // ---- steps, public so the roads can be driven one by one
    engine::Routine CheckGetResource();
    engine::Routine GetConfig();
    void ServerCheck();
    engine::Routine CheckUser();
    void SetLocalId();
    engine::Routine UpdateInsideId();
    engine::Routine SetNickname();
    void Load();
    engine::Routine LoadData();
    engine::Routine LoadSceneAsync();
    void UpdateProgress(float progress);
    // Page-load and close events of the Apple sign-in's web view.
    void OnCallback(const std::string& callbackType, const std::string& data, const std::string& error);

    // The nickname tests in order: the toast of the first that fails, or none.
    std::optional<std::string> NicknameRefusal(const std::string& name) const;
    static bool IsValidNickname(const std::string& nickname);   // false: holds a lone Hangul jamo

    // ---- scene controls, set by the scene's builder
    engine::Ref<engine::Text> VersionText;
    engine::Ref<engine::GameObject> LoginPanel, GameStartButton, LoadingPanel, ProgressPanel, GuestLoginButton;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> NotiPanel, UpdatePanel, ForceUpdatePanel, ChangeDevicePanel, SetNicknamePanel;
    engine::Ref<engine::Text> NotiContent, UpdateContent, ForceUpdateContent;
    engine::Ref<engine::InputField> nickname;
    engine::Ref<engine::GameObject> ErrorPanel;      // a sheet that failed to load; exit only
    engine::Ref<engine::Text> ErrorContent;
    engine::Ref<engine::GameObject> LoadFailPanel;   // a record that could not be downloaded or read
    engine::Ref<engine::Text> LoadFailContent;

    // ---- data
    std::vector<std::string> banArray;
    static inline const std::string LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    ConfigData system;
    static constexpr std::string_view _strings = "aTQ4endKkWpoLiGyzXJuE570Vb21PB";

    // ---- build settings
    static inline std::string& version = GameController::appVersion;          // V, the build's version text
    static inline std::string storePageUrl = "https://play.example.invalid/store/apps/idle-mage";
    static inline std::string appleClientId = "local.idle-mage.signin";
    // The provider's authorization page and the sign-in web host; empty = the game server's host.
    static inline std::string appleAuthorizeUrl;
    static inline std::string signInHost;

    // ---- texts shown on start-up
    static constexpr const char* kServerUnstable = "서버가 일시적으로 불안정합니다.\n\n잠시 후 다시 시도해주세요.";
    static constexpr const char* kNetworkTrouble = "네트워크 연결이 원활하지 않습니다.\n잠시 후 다시 시도해주세요.";
    static constexpr const char* kLoadFailed = "계정 정보를 불러오지 못했습니다.\n로그인 화면으로 돌아갑니다.";
    static constexpr const char* kRebindFailed = "기기 변경에 실패했습니다.\n잠시 후 다시 시도해주세요.";

    bool recordReady() const { return recordReady_; }
    // Grows `array` to `requiredSize`, keeping every stored entry where it is and giving each new
    // slot a fresh default (false, 0, or a record from its parameterless constructor). Longer
    // arrays are left as they are.
    template <class T>
    static void AdjustArraySize(std::vector<T>& array, int requiredSize) {
        if (requiredSize < 0 || array.size() >= static_cast<std::size_t>(requiredSize)) return;
        array.resize(static_cast<std::size_t>(requiredSize));
    }

    void Awake() override;
    void OnEnable() override;

    // Helpers, public for tests.
    static std::vector<std::string> SplitLines(std::string_view text);     // LINE_SPLIT_RE, empties kept
    static std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view url);
    static std::string SignInHost();

private:
    void Show(const engine::Ref<engine::GameObject>& panel, bool on);
    void ShowMessage(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::Text>& content,
                     const std::string& text);
    void AcceptSignIn(const std::string& userId);
    void FailLoad(const std::string& why);

    std::string appleState_;             // the state of the Apple sign-in in progress
    bool recordReady_ = false;           // a record is in memory for this account
    bool entering_ = false;              // the start button was taken
};
