/*
 * Enabling the component posts the record to the server, the reply decides whether time stops, and
 * disabling it starts time again. inFlight spans one request, while frozeGame marks a stop that
 * OnDisable has to undo.
 */
#include "startup/DelayExit.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/HttpClient.h"

#include <string>

void DelayExit::OnEnable() {
    if (inFlight || frozeGame) return;
    const std::string userId = DataController::user_id();
    if (userId.empty()) {
        engine::Debug::LogWarning("exit upload refused: no account id");
        return;
    }
    const PlayerData& record = DataController::playerData();
    std::string data = DataController::UploadText(record);
    // Leaves inFlight unset, so the next opening tries again.
    if (data.empty()) return;
    platform::HttpFields form{{"name", record.nickname},
                              {"user_id", userId},
                              {"inside_id", DataController::inside_id()},
                              {"log_type", "ForceExitSave"},
                              {"data", std::move(data)}};
    const std::string base = GameController::server_url.empty() ? GameController::buildServerUrl : GameController::server_url;
    inFlight = true;
    // The reply may come after this component is gone, so the callback tests the reference first.
    engine::Ref<DelayExit> self(this);
    platform::HttpClient::Current().Post(base + "save_data.php", std::move(form), [self](const platform::HttpReply& r) {
        if (self) self->OnReply(r.ok(), r.text());
    });
}

void DelayExit::OnReply(bool ok, const std::string& reply) {
    // Cleared on failure too, or no later opening could upload.
    inFlight = false;
    if (!ok) return;
    // A device change also stops time but leaves frozeGame false, so closing the prompt does not
    // restart the game.
    if (reply.find("기기변경") != std::string::npos) {
        if (auto* ui = UIManager::Instance()) ui->SetExitPanel("다른 기기에서 접속되었습니다.");
        engine::Time::SetTimeScale(0);
    } else if (reply.find("업데이트 성공") != std::string::npos && gameObject().activeInHierarchy()) {
        // Only while the prompt is still up; a prompt already closed leaves the game running.
        engine::Time::SetTimeScale(0);
        frozeGame = true;
    }
}

void DelayExit::OnDisable() {
    if (!frozeGame) return;
    frozeGame = false;
    engine::Time::SetTimeScale(1);
}
