// Sections: start-up and gate · sign-in · account check and device · nickname and new account ·
//           record download and scene entry · helpers
#include "startup/Intro.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SignInService.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "data/UnicodeCategory.h"
#include "data/Utf8.h"

#include "platform/Browser.h"
#include "platform/HttpClient.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/signin/SignInProvider.h"
#include "platform/signin/WebView.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <clocale>
#include <locale>

namespace {

// Cuts ASCII white space from both ends, so " 1.2\r\n" becomes "1.2". Text made only of white
// space gives an empty string.
std::string Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> SplitBars(const std::string& text) {
    return GameController::SplitLockList(text);
}

int FromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Zero is a valid digit, so -1 marks a character that isn't hexadecimal.
    return -1;
}

// Decodes to raw bytes, which leaves UTF-8 intact: "%ED%95%9C" becomes the three bytes of "한". A
// percent sign without two hex digits after it is copied as it stands, so damaged input gives odd
// text but no failure.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Form encoding writes a space as a plus; a real plus arrives as "%2B".
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && FromHex(text[i + 1]) >= 0 && FromHex(text[i + 2]) >= 0) {
            // The first digit counts sixteen: "%41" is 4 * 16 + 1 = 65, the letter A. The index
            // then skips both digits, and the loop steps past the percent sign.
            out += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Url(const char* script) {
    return GameController::server_url + script;
}

}  // namespace

// ---- start-up and gate -----------------------------------------------------------------------

void Intro::Awake() {
    // Numbers and dates read and write alike everywhere.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    // Emptied first so that a missing list leaves no old words behind.
    banArray.clear();
    if (auto words = engine::World::Current().Assets().LoadText("_words_filter")) {
        banArray = SplitLines(*words);
        // A trailing line break would leave an empty entry, which every name contains.
        while (!banArray.empty() && banArray.back().empty()) banArray.pop_back();
    } else {
        engine::Debug::LogWarning("the banned-word list _words_filter is missing");
    }
}

void Intro::OnEnable() {
    if (auto* sound = SoundManager::Instance()) sound->StartIntroBGM();
    if (VersionText) VersionText->SetText("v " + version);
    // Starts the chain that runs through the whole title screen: game data, lookup tables,
    // configuration, version gate, then sign-in or the account check.
    StartCoroutine(CheckGetResource());
}

// Polls the data load ten times a second and goes on only when it is complete. Each failure shows
// the error panel and ends the coroutine, so the configuration is not requested and no sign-in is
// offered.
engine::Routine Intro::CheckGetResource() {
    while (!GameData::DataLoaded()) {
        if (GameData::State() == GameData::LoadState::Failed) {
            auto failure = GameData::Failure();
            // The failed sheet's name goes into the message when it is known, a question mark
            // otherwise.
            std::string sheet = failure ? failure->sheet : std::string("?");
            ShowMessage(ErrorPanel, ErrorContent, "데이터를 불러오지 못했습니다.\n\n" + sheet);
            co_return;
        }
        co_await engine::Seconds(0.1f);
    }
    auto* data = DataController::Instance();
    if (!data) {
        ShowMessage(ErrorPanel, ErrorContent, "데이터를 불러오지 못했습니다.\n\nDataController");
        co_return;
    }
    // A returned value is the error text; an empty result means the tables were built. They need
    // the loaded sheets, hence the position after the wait.
    if (auto error = data->BuildLookupTables(GameData::tables())) {
        engine::Debug::LogError("lookup tables: " + *error);
        ShowMessage(ErrorPanel, ErrorContent, "데이터를 불러오지 못했습니다.\n\n" + *error);
        co_return;
    }
    StartCoroutine(GetConfig());
}

engine::Routine Intro::GetConfig() {
    platform::HttpFields form;
    auto reply = co_await platform::HttpClient::Current().Post(Url("get_config.php"), form);
    if (!reply.ok()) {
        ShowMessage(NotiPanel, NotiContent, kServerUnstable);
        co_return;
    }
    auto config = ConfigData::FromReply(reply.text());
    if (!config) {
        // Anything but a configuration would leave a blank title screen: say the server is unwell.
        engine::Debug::LogWarning("start-up configuration refused: " + reply.text().substr(0, 200));
        ShowMessage(NotiPanel, NotiContent, kServerUnstable);
        co_return;
    }
    // The local copy must be set before ServerCheck, which reads the version list, messages and
    // maintenance flag from it.
    system = *config;
    if (auto* game = GameController::Instance()) game->SetConfig(*config);
    ServerCheck();
}

// Decides how far this build may go. For a list 1.0, 1.1, 1.2 the reversal puts 1.2 first: build
// 1.2 passes, 1.1 sees the update notice but may continue, and 0.9 is stopped by the forced
// update. The test build skips these checks and also gets the guest button.
void Intro::ServerCheck() {
    DataController::test_version = system.test_version;
    std::vector<std::string> versions = SplitBars(system.version);
    std::reverse(versions.begin(), versions.end());
    // Both sides are trimmed for the comparison, so stray spaces or line ends in the list don't
    // make a valid version look unlisted.
    const std::string v = Trim(version);
    auto listed = std::find_if(versions.begin(), versions.end(), [&](const std::string& e) { return Trim(e) == v; });
    bool isListed = listed != versions.end();
    // With an empty list begin() equals end(), so isListed is needed to keep an unlisted build
    // from counting as the newest.
    bool isNewest = listed == versions.begin() && isListed;
    bool isTestBuild = system.test_version == version;

    // During maintenance a listed build gets the maintenance message. An unlisted one is told to
    // update instead, as waiting wouldn't help it. Both stop here, before any sign-in.
    if (system.check == "Y" && !isTestBuild) {
        if (isListed)
            ShowMessage(NotiPanel, NotiContent, system.check_msg);
        else
            ShowMessage(ForceUpdatePanel, ForceUpdateContent, system.update_msg);
        return;
    }
    if (isTestBuild) {
        Show(GuestLoginButton, true);
    } else {
        Show(GuestLoginButton, false);
        if (!isNewest) {
            if (!isListed) {
                ShowMessage(ForceUpdatePanel, ForceUpdateContent, system.update_msg);
                return;
            }
            // There is deliberately no return: this update is optional, so sign-in continues
            // behind the notice.
            ShowMessage(UpdatePanel, UpdateContent, system.update_msg);
        }
    }
    // Without a stored id the player has to sign in; with one, the account check starts by itself
    // and the login panel isn't needed.
    if (DataController::user_id().empty()) {
        Show(GameStartButton, false);
        Show(LoginPanel, true);
    } else {
        Show(LoadingPanel, true);
        StartCoroutine(CheckUser());
    }
}

void Intro::UpdateButton() { platform::Browser::Open(storePageUrl); }

void Intro::ExitButton() {
    engine::Application::Quit();
}

// ---- sign-in ---------------------------------------------------------------------------------

void Intro::AcceptSignIn(const std::string& userId) {
    NotificationManager::Toast("로그인 성공");
    // The id must be stored before CheckUser starts, because that coroutine reads it from
    // DataController and takes no argument.
    DataController::set_user_id(userId);
    StartCoroutine(CheckUser());
}

void Intro::OnClickGoogleLoginButton() {
    Show(LoadingPanel, true);
    auto* service = SignInService::Instance();
    // The sign-in may finish after this screen is gone. The Ref then tests false and the handler
    // returns without touching the object.
    engine::Ref<Intro> self(this);
    auto done = [self](const platform::SignInResult& result) {
        if (!self) return;
        // A successful result is not enough: the id is later sent to the server and kept as the
        // account id, so its form is checked too.
        if (result.ok() && platform::IsValidAccountId(result.userId)) {
            self->AcceptSignIn(result.userId);
        } else {
            if (!result.error.empty()) engine::Debug::LogWarning("Google sign-in: " + result.error);
            self->Show(self->LoadingPanel, false);
            NotificationManager::Toast("로그인 실패");
        }
    };
    if (!service) {
        // Without a service an empty result goes through the same handler, so no separate ending
        // is needed.
        done(platform::SignInResult{});
        return;
    }
    service->SignInWithGoogle(std::move(done));
}

std::string Intro::SignInHost() {
    // The sign-in pages can live on a host of their own; otherwise the game server serves them.
    return signInHost.empty() ? GameController::server_url : signInHost;
}

void Intro::OnClickAppleLoginButton() {
    // Each attempt replaces the previous value, so a result that belongs to an earlier attempt no
    // longer matches.
    Show(LoadingPanel, true);
    // 128 bits from the kernel's source; the result page must bring the same value back.
    appleState_ = platform::RandomHex(16);
    std::string authorize = appleAuthorizeUrl.empty() ? SignInHost() + "auth/authorize" : appleAuthorizeUrl;
    // With form_post the authorisation answer goes to the redirect page on the sign-in host, not
    // to the game. The game learns the outcome from the result page that the web view loads
    // afterwards, which OnCallback recognises.
    platform::HttpFields query{{"response_type", "code"},
                               {"v", "1.1.6"},
                               {"response_mode", "form_post"},
                               {"client_id", appleClientId},
                               {"redirect_uri", SignInHost() + "auth/apple_login.php"},
                               {"state", appleState_}};
    platform::WebViewOptions options;
    options.barColor = "#000000";
    options.barTitle = "Apple로 로그인";
    engine::Ref<Intro> self(this);
    platform::WebView::Of(engine::World::Current())
        .Open(platform::HttpClient::WithQuery(authorize, query), options,
              [self](const std::string& type, const std::string& data, const std::string& error) {
                  if (self) self->OnCallback(type, data, error);
              });
}

// Receives each event of the sign-in page. Closing hides the loading panel, an error ends the
// attempt, and a loaded page counts only if it is the result page; other pages on the way through
// the sign-in are ignored and the view stays open.
void Intro::OnCallback(const std::string& callbackType, const std::string& data, const std::string& error) {
    auto& view = platform::WebView::Of(engine::World::Current());
    if (callbackType == platform::WebView::kClosed) {
        Show(LoadingPanel, false);
        return;
    }
    if (callbackType == platform::WebView::kError) {
        // A page that cannot load leaves nothing to wait for.
        engine::Debug::LogWarning("sign-in page failed: " + error);
        NotificationManager::Toast("로그인 실패");
        view.Close();
        return;
    }
    if (callbackType != platform::WebView::kPageLoaded) return;
    // Only the sign-in host's own result page counts.
    const std::string origin = platform::AddressOrigin(data);
    // An address without a recognisable origin is refused first, since two empty origins would
    // compare equal.
    if (origin.empty() || origin != platform::AddressOrigin(SignInHost())) return;
    auto pathStart = origin.size();
    auto queryStart = data.find('?', pathStart);
    // The path is cut off before the question mark, so the result page's name appearing inside
    // another page's query doesn't count.
    std::string path = data.substr(pathStart, queryStart == std::string::npos ? std::string::npos : queryStart - pathStart);
    if (path.find("/auth/apple_result") == std::string::npos) return;

    std::string status, sub, state;
    // Unknown keys are skipped, and if a key occurs twice the later value wins.
    for (auto& [key, value] : ParseQuery(data)) {
        if (key == "status") status = value;
        else if (key == "sub") sub = value;
        else if (key == "state") state = value;
    }
    // The empty check is needed because a page without a state would otherwise match when no
    // sign-in is pending.
    bool stateMatches = !appleState_.empty() && state == appleState_;
    // Cleared whatever the outcome, so one value accepts at most one result; the same page loading
    // again is refused.
    appleState_.clear();
    if (status == "success" && stateMatches && platform::IsValidAccountId(sub)) {
        AcceptSignIn(sub);
    } else {
        if (!stateMatches) engine::Debug::LogWarning("sign-in result with a foreign state ignored");
        NotificationManager::Toast("로그인 실패");
    }
    view.Close();
}

// Signs in as a guest through the same service. The id passes the same check as the other sign-ins
// before it is stored and the account check begins.
void Intro::OnEditorLoginButton() {
    auto* service = SignInService::Instance();
    if (!service) return NotificationManager::Toast("로그인 실패");
    engine::Ref<Intro> self(this);
    service->guest().SignIn([self](const platform::SignInResult& result) {
        if (!self) return;
        if (!result.ok() || !platform::IsValidAccountId(result.userId)) return NotificationManager::Toast("로그인 실패");
        DataController::set_user_id(result.userId);
        self->StartCoroutine(self->CheckUser());
    });
}

// ---- account check and device ----------------------------------------------------------------

engine::Routine Intro::CheckUser() {
    const std::string userId = DataController::user_id();
    std::string insideId = DataController::inside_id();
    if (!platform::IsValidAccountId(userId)) {
        // A damaged preference file: sign in again.
        engine::Debug::LogWarning("stored account id refused");
        DataController::set_user_id("");
        Show(LoadingPanel, false);
        Show(GameStartButton, false);
        Show(LoginPanel, true);
        NotificationManager::Toast("로그인 실패");
        co_return;
    }
    // Only the local copy is cleared: a malformed device id is sent as empty, and the stored one
    // stays until SetLocalId replaces it.
    if (!insideId.empty() && !platform::IsValidAccountId(insideId)) insideId.clear();
    platform::HttpFields query{{"user_id", userId}, {"inside_id", insideId}};
    auto reply = co_await platform::HttpClient::Current().Get(Url("check_user.php"), query);
    // A status failure means that the server did answer. It passes this test with an empty text
    // and ends in the last branch below; the other failures are reported as network trouble.
    if (!reply.ok() && reply.failure != platform::HttpFailure::Status) {
        NotificationManager::Toast(kNetworkTrouble);
        Show(LoadingPanel, false);
        co_return;
    }
    // The conditional makes a temporary string, and binding it to a const reference keeps it alive
    // until the coroutine ends.
    const std::string& text = reply.ok() ? reply.text() : std::string();
    // The phrases are searched in order and the first match decides, so a ban takes precedence
    // over everything else in the reply.
    if (text.find("정지당함") != std::string::npos) {
        NotificationManager::Toast("정지 유저");
        Show(LoadingPanel, false);
    } else if (text.find("기기변경") != std::string::npos) {
        Show(LoadingPanel, false);
        Show(ChangeDevicePanel, true);
    } else if (text.find("기존유저") != std::string::npos) {
        Load();
    } else if (text.find("신규유저") != std::string::npos) {
        // The new device id must exist before the nickname is sent, because SetNickname passes it
        // to the server.
        SetLocalId();
        Show(LoadingPanel, false);
        Show(SetNicknamePanel, true);
    } else {
        NotificationManager::Toast("잘못된 접근입니다.");
        Show(LoadingPanel, false);
    }
}

void Intro::SetLocalId() {
    DataController::set_inside_id(DataController::GenerateId());
}

void Intro::OnChangeDeivceClick() {
    Show(LoadingPanel, true);
    // The new id is stored before the request, which reads it back from DataController. Pressing
    // the button again after a failure makes another one.
    SetLocalId();
    StartCoroutine(UpdateInsideId());
}

engine::Routine Intro::UpdateInsideId() {
    platform::HttpFields query{{"user_id", DataController::user_id()}, {"inside_id", DataController::inside_id()}};
    auto reply = co_await platform::HttpClient::Current().Get(Url("update_inside_id.php"), query);
    // The server can report a refusal inside a successful HTTP reply, so both are tested; the
    // toast tells the two cases apart.
    if (!reply.ok() || reply.text().find("FAIL") != std::string::npos) {
        // Loading now would meet "기기변경" on the first save: stay here and let the player retry.
        NotificationManager::Toast(reply.ok() ? kRebindFailed : kNetworkTrouble);
        Show(LoadingPanel, false);
        Show(ChangeDevicePanel, true);
        co_return;
    }
    Load();
}

// ---- nickname and new account ----------------------------------------------------------------

bool Intro::IsValidNickname(const std::string& name) {
    // Text that isn't valid UTF-8 is refused here as well, as its characters can't be judged.
    std::u16string units;
    if (!Utf8::ToUtf16(name, units)) return false;
    // The range holds the separate Hangul consonants and vowels: "ㅋ" (U+314B) is refused, while
    // the full syllable "한" (U+D55C) passes.
    return std::none_of(units.begin(), units.end(), [](char16_t c) { return c >= 0x3131 && c <= 0x3163; });
}

// Returns the message for the first rule the name breaks, or nothing if it is acceptable. The
// order decides which message the player sees: "1" is reported as all digits, not as too short.
std::optional<std::string> Intro::NicknameRefusal(const std::string& name) const {
    if (DataController::user_id().empty()) return "로그인 이상";
    if (name.empty()) return "닉네임을 입력해주세요.";
    // Length is measured in UTF-16 units, not bytes: "마법사" takes nine bytes but counts as three. A
    // character outside the basic plane counts as two.
    std::u16string units;
    bool wellFormed = Utf8::ToUtf16(name, units);
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "숫자 이외에 한 가지 이상 문자를 포함해주세요.";
    // Malformed text has no meaningful length, so it skips this rule and is refused by the next
    // one.
    if (wellFormed && (units.size() < 2 || units.size() > 8)) return "2~8글자 이내로 입력해주세요.";
    if (!wellFormed || !std::all_of(units.begin(), units.end(), UnicodeCategory::IsLetterOrDigit)) return "특수문자는 포함할 수 없습니다.";
    for (const auto& word : banArray)
        if (name.find(word) != std::string::npos) return "금지된 문자가 포함되어있습니다.";
    // Single consonants and vowels are letters in Unicode, so the letter-or-digit rule alone
    // doesn't keep them out.
    if (!IsValidNickname(name)) return "닉네임에 한글 자음 또는 모음을 포함할 수 없습니다.";
    return std::nullopt;
}

void Intro::SetNicknameButton() {
    Show(LoadingPanel, true);
    StartCoroutine(SetNickname());
}

// Creates the account in two requests: the server first confirms that the name is free, then
// stores a fresh record. If either fails, the nickname panel stays open and the player can try
// again.
engine::Routine Intro::SetNickname() {
    // The text is copied before the first wait, so the name that was checked is the one that is
    // saved, even if the field changes meanwhile.
    const std::string name = nickname ? nickname->text() : std::string();
    if (auto refusal = NicknameRefusal(name)) {
        NotificationManager::Toast(*refusal);
        Show(LoadingPanel, false);
        co_return;
    }
    const std::string userId = DataController::user_id();
    platform::HttpFields query{{"name", name}, {"user_id", userId}, {"inside_id", DataController::inside_id()}};
    auto check = co_await platform::HttpClient::Current().Get(Url("check_user.php"), query, 10.0);
    if (!check.ok()) {
        NotificationManager::Toast("서버 에러");
        Show(LoadingPanel, false);
        co_return;
    }
    // Only this exact reply permits the name. A duplicate gets its own message; other replies just
    // return the player to the panel.
    if (check.text() != "가능닉네임") {
        if (check.text().find("중복") != std::string::npos) NotificationManager::Toast("중복된 닉네임입니다.");
        Show(LoadingPanel, false);
        co_return;
    }

    // A new account is the default record plus its name, the first costume and the first guide
    // mission.
    PlayerData record;
    record.nickname = name;
    record.isOwnCostumes[0] = true;
    record.tutorialIndex = 1;
    DataController::SetPlayerData(record);
    // The record is in memory but not yet confirmed by the server, so StartButton has to refuse
    // until the upload succeeds.
    recordReady_ = false;
    platform::HttpFields form{{"name", name}, {"user_id", userId}, {"data", DataController::UploadText(record)}};
    auto saved = co_await platform::HttpClient::Current().Post(Url("save_data.php"), form);
    if (!saved.ok()) {
        NotificationManager::Toast("인터넷 오류");
    } else if (saved.text() == "신규유저 데이터 입력 성공") {
        // Runs after SetPlayerData, so it works on the new record, and before the start button is
        // shown.
        if (auto* data = DataController::Instance()) data->SetAbilityIntro();
        recordReady_ = true;
        NotificationManager::Toast("계정 생성 성공!");
        Show(SetNicknamePanel, false);
        Show(LoginPanel, false);
        Show(GameStartButton, true);
    } else {
        NotificationManager::Toast("데이터 전송 오류");
    }
    Show(LoadingPanel, false);
}

void Intro::CancelNickname() {
    // Without an id StartButton refuses and the player must sign in again; the account on the
    // sign-in side is not touched.
    DataController::set_user_id("");
    recordReady_ = false;
    Show(SetNicknamePanel, false);
    Show(GameStartButton, false);
    Show(LoginPanel, true);
}

// ---- record download and scene entry ---------------------------------------------------------

void Intro::Load() {
    StartCoroutine(LoadData());
}

// Downloads the stored record and makes it the current one. The start button appears only after
// the text has been parsed and installed; each failure goes to FailLoad.
engine::Routine Intro::LoadData() {
    // Lowered before the request, so a record from an earlier sign-in can't be started while this
    // one is loading.
    recordReady_ = false;
    const std::string userId = DataController::user_id();
    platform::HttpFields query{{"user_id", userId}};
    auto reply = co_await platform::HttpClient::Current().Get(Url("load_data.php"), query, 10.0);
    if (!reply.ok()) {
        FailLoad(std::string("download: ") + platform::ToString(reply.failure));
        co_return;
    }
    // Parsing goes into a separate value, so a damaged reply is rejected before the current player
    // data is replaced.
    auto record = DataController::ReadUploadText(reply.text());
    if (!record) {
        FailLoad("record: " + record.error());
        co_return;
    }
    DataController::SetPlayerData(std::move(*record));
    if (auto* data = DataController::Instance()) data->SetAbilityIntro();
    recordReady_ = true;
    Show(LoadingPanel, false);
    Show(LoginPanel, false);
    Show(ChangeDevicePanel, false);
    Show(GameStartButton, true);
}

// Nothing of the account is in memory: the start button stays hidden, so nothing can be saved
// over the stored record.
void Intro::FailLoad(const std::string& why) {
    engine::Debug::LogWarning("record download failed: " + why);
    recordReady_ = false;
    Show(LoadingPanel, false);
    Show(ChangeDevicePanel, false);
    Show(GameStartButton, false);
    ShowMessage(LoadFailPanel, LoadFailContent, kLoadFailed);
}

// Leads back from the failure message to the sign-in choice; signing in again starts a new account
// check and download.
void Intro::BackToLogin() {
    Show(LoadFailPanel, false);
    Show(GameStartButton, false);
    Show(LoginPanel, true);
}

void Intro::StartButton() {
    if (DataController::user_id().empty()) {
        NotificationManager::Toast("로그인 후 게임 시작 가능합니다.");
        return;
    }
    // Entry needs a confirmed record, and entering_ stops a second click from starting the scene
    // change twice.
    if (!recordReady_ || entering_) return;
    entering_ = true;
    if (VersionText) VersionText->gameObject().SetActive(false);
    if (auto* game = GameController::Instance()) game->nowMap = EnumManager::Maps::NomalStage;
    // Pooled objects are returned before the scene changes.
    if (auto* pools = ObjectPoolManager::Instance()) pools->DespawnAll(true);
    StartCoroutine(LoadSceneAsync());
}

// The bar runs on a one-second timer and doesn't measure real loading; the battle scene is
// requested only after it is full.
engine::Routine Intro::LoadSceneAsync() {
    Show(GameStartButton, false);
    Show(ProgressPanel, true);
    constexpr float duration = 1.0f;
    float t = 0;
    UpdateProgress(0);
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // The last frame usually overshoots, for instance t = 1.02, so the value is clamped to 1.
        UpdateProgress(std::clamp(t / duration, 0.0f, 1.0f));
    }
    UpdateProgress(1);
    engine::SceneLoader::LoadScene(GameScenes::Battle);
}

void Intro::UpdateProgress(float progress) {
    if (progressBar) progressBar->SetValue(progress);
    if (!progressText) return;
    // The limits belong to the upper step: 0.33 already shows the second text and 0.66 the third.
    if (progress < 0.33f)
        progressText->SetText("세계를 구축하는 중...");
    else if (progress < 0.66f)
        progressText->SetText("소환수를 준비하는 중...");
    else
        progressText->SetText("마법 진을 그리는 중...");
}

// ---- helpers ---------------------------------------------------------------------------------

void Intro::Show(const engine::Ref<engine::GameObject>& panel, bool on) {
    // A panel that was not linked or is already destroyed is skipped, so callers can switch panels
    // without testing them.
    if (panel) panel->SetActive(on);
}

void Intro::ShowMessage(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::Text>& content,
                        const std::string& text) {
    // The text is written first, so the panel doesn't open with an old message.
    if (content) content->SetText(text);
    Show(panel, true);
}

// Splits at "\r", "\n" or a pair of both and keeps empty lines: "a\r\nb\n\nc" gives "a", "b", ""
// and "c". Empty input gives one empty line.
std::vector<std::string> Intro::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is cleared before the next line
            // is collected.
            current.clear();
            // "\r\n" and "\n\r" are one break each.
            if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
        } else {
            current += c;
        }
    }
    // The rest after the last break is added even when empty, which is why text ending in a break
    // yields a final empty entry.
    lines.push_back(std::move(current));
    return lines;
}

// Reads the pairs between the question mark and any fragment:
// "page?status=success&state=a%2Bb#top" gives status "success" and state "a+b". An address without
// a question mark gives no pairs.
std::vector<std::pair<std::string, std::string>> Intro::ParseQuery(std::string_view url) {
    std::vector<std::pair<std::string, std::string>> pairs;
    auto q = url.find('?');
    if (q == std::string_view::npos) return pairs;
    std::string_view query = url.substr(q + 1);
    if (auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    while (!query.empty()) {
        auto amp = query.find('&');
        // Without a further ampersand amp is npos, and substr then takes everything that is left.
        std::string_view part = query.substr(0, amp);
        auto eq = part.find('=');
        // Decoding comes after the split, so an encoded "&" or "=" stays inside its value. Only
        // the first equals sign separates, and a key without one gets an empty value.
        pairs.emplace_back(PercentDecode(part.substr(0, eq)),
                           eq == std::string_view::npos ? std::string() : PercentDecode(part.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return pairs;
}
