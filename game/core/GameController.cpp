#include "core/GameController.h"

#include "engine/Prefs.h"
#include "engine/World.h"

// ---- lifetime --------------------------------------------------------------------------

void GameController::Awake() {
    server_url = buildServerUrl;
    if (FpsObj) FpsObj->SetActive(false);
    if (DebugConsoleObj) DebugConsoleObj->SetActive(false);
    enterDungeonLevels.assign(7, 0);
    logHandler_ = engine::World::Current().Messages().messageReceived.Add(
        [this](const engine::LogMessage& m) { HandleLog(m); });
}

void GameController::Start() {
    gameObject().DontDestroyOnLoad();
    ChangeMonsterColor(0);
}

void GameController::OnDisable() { ChangeMonsterColor(0); }

void GameController::OnDestroy() {
    if (logHandler_) engine::World::Current().Messages().messageReceived.Remove(logHandler_);
    logHandler_ = 0;
}

void GameController::SetConfig(ConfigData config) {
    lockMessages = SplitLockList(config.lock_msg);
    menuLock = SplitLockList(config.menu_lock);
    storeLock = SplitLockList(config.store_lock);
    configData = std::move(config);
}

std::vector<std::string> GameController::SplitLockList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

// ---- failure report --------------------------------------------------------------------

void GameController::HandleLog(const engine::LogMessage& message) {
    if (message.type != engine::LogType::Exception || _once) return;
    ErrorLogWrite(message.stackTrace.empty() ? message.text : message.text + "\n" + message.stackTrace);
}

void GameController::ErrorLogWrite(const std::string& errorlog) {
    // A report that cannot be sent is lost: nothing retries it and _once stays set.
    _once = true;
    unsentReports.push_back(Form{
        {"user_id", engine::PlayerPrefs::GetString("user_id")},
        {"nickname", ""},
        {"log_data", errorlog},
    });
}

// ---- colour shift ----------------------------------------------------------------------

int GameController::HsvShift() {
    static const int id = engine::Shader::PropertyToID("_HsvShift");
    return id;
}
int GameController::HsvSaturation() {
    static const int id = engine::Shader::PropertyToID("_HsvSaturation");
    return id;
}
int GameController::HsvBrightness() {
    static const int id = engine::Shader::PropertyToID("_HsvBrightness");
    return id;
}

void GameController::ChangeMonsterColor(int index) {
    if (index == 0) {
        for (engine::Material* m : MonsterMaterials)
            if (m) m->DisableKeyword("HSV_ON");
    } else if (index == 1) {
        for (engine::Material* m : MonsterMaterials) {
            if (!m) continue;
            m->EnableKeyword("HSV_ON");
            m->SetInt(HsvShift(), 287);
            m->SetFloat(HsvSaturation(), 1.579f);
            m->SetFloat(HsvBrightness(), 1.0f);
        }
    }
}
