/*
 * Gives the interface static calls that look up the responsible manager each time and forward to
 * it. When a manager is absent, the call does nothing, returns a neutral value, or takes a simpler
 * route such as a log line, a direct HTTP post or a direct scene load. Callers therefore need no
 * null checks and keep no manager pointers. Apart from the mute flag, no state is held here; the
 * progress of an awaited save lives in an object shared by the caller and the HTTP handler.
 */
#include "startup/InterfaceLinks.h"

#include "core/GameController.h"
#include "core/GameScenes.h"
#include "core/MySceneManager.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SignInService.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <utility>

namespace {

// The configured address takes precedence; the one built in serves until server_url is set.
std::string ServerUrl() {
    return GameController::server_url.empty() ? GameController::buildServerUrl : GameController::server_url;
}

}  // namespace

// ---- saving (SEAM: TimeManager::Save, WebRequestManager::PostRequest) ---------------------------------------------------------------------------------

void InterfaceLinks::Save(const std::string& type, bool forceSave) {
    // Without a clock the record is uploaded directly; the returned progress is dropped, and
    // forceSave has no effect on that path.
    if (auto* clock = TimeManager::Instance())
        clock->Save(type, forceSave);
    else
        SaveAndWait(type);
}

// Returns at once with a progress object that the caller polls. The caller and the reply handler
// share ownership, so the handler can still write its result after the caller has let go.
std::shared_ptr<const InterfaceLinks::SaveProgress> InterfaceLinks::SaveAndWait(const std::string& type) {
    auto progress = std::make_shared<SaveProgress>();
    const std::string userId = DataController::user_id();
    if (userId.empty()) {
        engine::Debug::LogWarning("save \"" + type + "\" refused: no account id");
        // Marked done without ok, so a caller that waits for done is not left hanging.
        progress->done = true;
        return progress;
    }
    const PlayerData& record = DataController::playerData();
    // The whole form, including the serialised record, is built before the post, so later changes
    // to the player data don't reach this upload.
    platform::HttpFields form{{"client_version", GameController::appVersion},
                              {"name", record.nickname},
                              {"user_id", userId},
                              {"inside_id", DataController::inside_id()},
                              {"log_type", type},
                              {"data", DataController::UploadText(record)}};
    platform::HttpClient::Current().Post(ServerUrl() + "save_data.php", std::move(form),
                                         [progress](const platform::HttpReply& reply) {
                                             progress->done = true;
                                             progress->reply = reply.text();
                                             // An HTTP success alone doesn't prove that the record
                                             // was stored; the reply must also contain the
                                             // server's success phrase.
                                             progress->ok = reply.ok() && reply.text().find("업데이트 성공") !=
                                                                              std::string::npos;
                                         });
    return progress;
}

void InterfaceLinks::PostRequest(const std::string& script, std::vector<std::pair<std::string, std::string>> form,
                                 std::function<void(const std::string&)> onSuccess) {
    // The manager takes over the request completely, including its failures; the direct post below
    // is used only when there is none.
    if (auto* web = WebRequestManager::Instance()) {
        web->PostRequest(ServerUrl() + script, std::move(form), std::move(onSuccess));
        return;
    }
    platform::HttpClient::Current().Post(ServerUrl() + script, std::move(form),
                                         [script, onSuccess = std::move(onSuccess)](const platform::HttpReply& reply) {
                                             if (!reply.ok()) {
                                                 engine::Debug::LogWarning(script + " failed: " + reply.error);
                                                 return;
                                             }
                                             // An empty handler is allowed for posts whose reply
                                             // doesn't matter.
                                             if (onSuccess) onSuccess(reply.text());
                                         });
}

// ---- toasts and sounds ----------------------------------------------------------------------

void InterfaceLinks::SetNoti(const std::string& text) {
    if (auto* toasts = NotificationManager::Instance())
        toasts->SetNoti(text);
    else
        engine::Debug::Log("toast: " + text);
}

void InterfaceLinks::ClickSound() {
    if (auto* sound = SoundManager::Instance()) sound->ClickSound();
}

void InterfaceLinks::UISound(int index, float volume) {
    if (auto* sound = SoundManager::Instance()) sound->UISound(index, volume);
}

void InterfaceLinks::SetMuted(bool value) {
    // The flag is set before the manager is looked up, so it holds the wish even when there is no
    // sound manager to apply it to.
    muted = value;
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    // The sources' own volume multiplies every play; the music's is set from the preference
    // again by the next ChangeSetting.
    const float level = value ? 0.0f : 1.0f;
    // The music source is only turned down here; unmuting leaves it alone, because full level
    // would ignore the player's preference.
    if (value && sound->MainAudio) sound->MainAudio->SetVolume(0);
    // The list holds pointers to the two containers, so the loop reaches the real sources without
    // copying them.
    for (auto* list : {&sound->audioSources, &sound->ui_audioSources})
        for (auto& source : *list)
            if (source) source->SetVolume(level);
}

// ---- pools ----------------------------------------------------------------------------------

engine::GameObject* InterfaceLinks::Spawn(const std::string& name, engine::GameObject* parent) {
    auto* pools = ObjectPoolManager::Instance();
    return pools ? pools->Spawn(name, parent) : nullptr;
}

void InterfaceLinks::Despawn(engine::GameObject* object) {
    if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(object);
}

void InterfaceLinks::DespawnAll(bool pushUI) {
    if (auto* pools = ObjectPoolManager::Instance()) pools->DespawnAll(pushUI);
}

// ---- maps and scenes (SEAM: MapController) ------------------------------------------------------------------------

void InterfaceLinks::MoveScene(EnumManager::Maps kind) {
    // The map kind is stored before the scene change, so that the new scene can read it on
    // start-up.
    if (auto* game = GameController::Instance()) game->nowMap = kind;
    if (auto* scenes = MySceneManager::Instance())
        scenes->ChangeScene(GameScenes::Battle);
    else
        engine::World::Current().Scenes().LoadScene(GameScenes::Battle);
}

// Stage indexes start at zero and the display at one: index 0 gives "1 스테이지".
std::string InterfaceLinks::GetStageInfo(int stageIndex) { return std::to_string(stageIndex + 1) + " 스테이지"; }

// ---- locks and guide (SEAM: TutorialManager, CameraManager) ------------------------------------------------------------------------

bool InterfaceLinks::CheckLockMenu(int index) {
    auto* guide = TutorialManager::Instance();
    // Without guide missions nothing is locked.
    return guide && guide->CheckLockMenu(index);
}

void InterfaceLinks::CheckCount(const std::string& key, int count) {
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount(key, count);
}

void InterfaceLinks::SettingScreenSize() {}

bool InterfaceLinks::IsTestBuild() {
    // The empty check matters: without it, a configuration that names no test build would match an
    // empty appVersion.
    return !DataController::test_version.empty() && DataController::test_version == GameController::appVersion;
}

// ---- sign-in service (SEAM: SignInService) ------------------------------------------------------------------------

void InterfaceLinks::SignOut() {
    if (auto* signIn = SignInService::Instance()) signIn->SignOut();
}

void InterfaceLinks::OffNotification() {
    if (auto* signIn = SignInService::Instance()) signIn->OffNotification();
}

void InterfaceLinks::ONNotification() {
    if (auto* signIn = SignInService::Instance()) signIn->ONNotification();
}
