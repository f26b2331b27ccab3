#include "startup/InterfaceLinks.h"

#include "core/GameController.h"
#include "core/GameScenes.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <utility>

namespace {

// The objects handed out by Spawn, per world, with the template each was made from.
struct Pooled {
    std::string name;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::GameObject> parent;
    bool ui = false;
};
struct PoolRegistry {
    std::vector<Pooled> objects;
};

PoolRegistry& Registry() {
    auto& world = engine::World::Current();
    if (auto* r = world.Service<PoolRegistry>()) return *r;
    return world.SetService(std::make_shared<PoolRegistry>());
}

std::string ServerUrl() {
    return GameController::server_url.empty() ? GameController::buildServerUrl : GameController::server_url;
}

}  // namespace

// ---- saving ---------------------------------------------------------------------------------

std::shared_ptr<const InterfaceLinks::SaveProgress> InterfaceLinks::Save(const std::string& type, bool forceSave) {
    (void)forceSave;   // every interface save is forced; the gate belongs to the clock
    auto progress = std::make_shared<SaveProgress>();
    const std::string userId = DataController::user_id();
    if (userId.empty()) {
        engine::Debug::LogWarning("save \"" + type + "\" refused: no account id");
        progress->done = true;
        return progress;
    }
    const PlayerData& record = DataController::playerData();
    platform::HttpFields form{{"client_version", clientVersion},
                              {"name", record.nickname},
                              {"user_id", userId},
                              {"inside_id", DataController::inside_id()},
                              {"log_type", type},
                              {"data", DataController::UploadText(record)}};
    platform::HttpClient::Current().Post(ServerUrl() + "save_data.php", std::move(form),
                                         [progress](const platform::HttpReply& reply) {
                                             progress->done = true;
                                             progress->reply = reply.text();
                                             progress->ok = reply.ok() && reply.text().find("업데이트 성공") !=
                                                                              std::string::npos;
                                         });
    return progress;
}

void InterfaceLinks::PostRequest(const std::string& script, std::vector<std::pair<std::string, std::string>> form,
                                 std::function<void(const std::string&)> onSuccess) {
    platform::HttpClient::Current().Post(ServerUrl() + script, std::move(form),
                                         [script, onSuccess = std::move(onSuccess)](const platform::HttpReply& reply) {
                                             if (!reply.ok()) {
                                                 engine::Debug::LogWarning(script + " failed: " + reply.error);
                                                 return;
                                             }
                                             if (onSuccess) onSuccess(reply.text());
                                         });
}

// ---- toasts and sounds ----------------------------------------------------------------------

void InterfaceLinks::SetNoti(const std::string& text) {
    toasts.push_back(text);
    engine::Debug::Log("toast: " + text);
}

void InterfaceLinks::ClickSound() {}

void InterfaceLinks::UISound(int, float) {}

void InterfaceLinks::SetMuted(bool value) { muted = value; }

// ---- pools ----------------------------------------------------------------------------------

engine::GameObject* InterfaceLinks::Spawn(const std::string& name, engine::GameObject* parent) {
    auto& registry = Registry();
    auto& list = registry.objects;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Pooled& p) { return !p.object; }), list.end());
    for (auto& p : list) {
        if (p.name != name || p.object->activeSelf() || p.parent.get() != parent) continue;
        p.object->SetActive(true);
        return p.object.get();
    }
    auto& world = engine::World::Current();
    if (!world.HasTemplate(name)) {
        engine::Debug::LogWarning("no pool template \"" + name + "\"");
        return nullptr;
    }
    engine::GameObject* made = world.Instantiate(name, parent);
    if (!made) return nullptr;
    made->SetActive(true);
    list.push_back({name, engine::Ref<engine::GameObject>(made), engine::Ref<engine::GameObject>(parent), true});
    return made;
}

void InterfaceLinks::Despawn(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void InterfaceLinks::DespawnAll(bool pushUI) {
    for (auto& p : Registry().objects)
        if (p.object && (pushUI || !p.ui)) p.object->SetActive(false);
}

// ---- maps and scenes ------------------------------------------------------------------------

void InterfaceLinks::MoveScene(EnumManager::Maps kind) {
    if (auto* game = GameController::Instance()) game->nowMap = kind;
    engine::World::Current().Scenes().LoadScene(GameScenes::Battle);
}

std::string InterfaceLinks::GetStageInfo(int stageIndex) { return std::to_string(stageIndex + 1) + " 스테이지"; }

// ---- locks and guide ------------------------------------------------------------------------

bool InterfaceLinks::CheckLockMenu(int) { return false; }

void InterfaceLinks::CheckCount(const std::string&, int) {}

void InterfaceLinks::SettingScreenSize() {}

bool InterfaceLinks::IsTestBuild() {
    auto* game = GameController::Instance();
    return game && game->configData && game->configData->test_version == clientVersion;
}

// ---- sign-in service ------------------------------------------------------------------------

void InterfaceLinks::SignOut() { engine::Debug::Log("signed out"); }

void InterfaceLinks::OffNotification() {}

void InterfaceLinks::ONNotification() {}
