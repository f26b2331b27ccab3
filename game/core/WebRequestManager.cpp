/*
 * Sends coroutine-driven HTTP requests and holds the game at time scale 0 while the server cannot
 * be reached. PostRequest and GetRequest both feed Request, which hands a good reply to the
 * callback and turns a failed one over to CheckInternet. That raises the panel, sets isDisconnect
 * and starts Reconnect, whose probes alone lower the flag again. Request reads the flag only on
 * entry, so requests already in flight still finish normally during an outage.
 */
#include "core/WebRequestManager.h"

#include "core/GameController.h"
#include "core/TimeCheckReply.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "startup/UIManager.h"

#include "platform/HttpClient.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

void WebRequestManager::Awake() {
    gameObject().DontDestroyOnLoad();
    // The panel lives with the manager, above every scene's interface.
    auto& canvas = engine::UI::NewCanvas("InternetConnectionCanvas", 1000);
    canvas.transform().SetParent(&transform(), false);
    auto& cover = engine::UI::NewCover("InternetConnectionPanel", canvas.gameObject());
    InternetConnectionPanel = &cover.gameObject();
    InfoText = &engine::UI::NewText("InfoText", *InternetConnectionPanel, {0, 0}, {640, 300}, PanelText(0));
    InternetConnectionPanel->SetActive(false);
}

void WebRequestManager::Start() { SendUnsentReports(); }

std::string WebRequestManager::PanelText(int tries) {
    return "인터넷 연결이 불안정합니다.\n\n재접속 시도중..." + std::to_string(tries);
}

void WebRequestManager::SendUnsentReports() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    // Moving leaves the source list in an unspecified state, so the clear is what guarantees that
    // it is empty.
    auto reports = std::move(gc->unsentReports);
    gc->unsentReports.clear();
    for (auto& form : reports) PostRequest(GameController::server_url + "write_error_log.php", std::move(form));
}

void WebRequestManager::PostRequest(const std::string& url, platform::HttpFields formData, Callback callback,
                                    Finished finished) {
    StartCoroutine(Request(url, std::move(formData), false, std::move(callback), std::move(finished)));
}

void WebRequestManager::GetRequest(const std::string& url, Callback callback, Finished finished) {
    StartCoroutine(Request(url, {}, true, std::move(callback), std::move(finished)));
}

// The strings, form and handlers are taken by value because the coroutine outlives the call that
// started it; references could dangle after the first co_await.
engine::Routine WebRequestManager::Request(std::string url, platform::HttpFields form, bool isGet, Callback callback,
                                           Finished finished) {
    if (isDisconnect) {
        if (finished) finished();
        co_return;
    }
    auto& http = platform::HttpClient::Current();
    // Two statements, not one conditional: GCC 12 mishandles a co_await on each side of "?:".
    platform::HttpReply reply;
    if (isGet) {
        reply = co_await http.Get(url, {}, kTimeout);
    } else {
        reply = co_await http.Post(url, std::move(form), kTimeout);
    }
    if (reply.ok()) {
        if (callback) callback(reply.text());
    } else {
        // A GET stands behind the battle interface's loading panel, which must not stay up.
        if (isGet)
            if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
        CheckInternet();
    }
    // Runs after CheckInternet, so a follow-up request sent from here after a failure already
    // meets isDisconnect and is dropped.
    if (finished) finished();
}

// Several requests can fail together, and each failure restarts the probing with the count at 0.
// Stopping the earlier routine keeps a single probe loop alive.
void WebRequestManager::CheckInternet() {
    if (reconnect_) StopCoroutine(reconnect_);
    InternetConnectionPanel->SetActive(true);
    InfoText->text = PanelText(0);
    engine::Time::SetTimeScale(0);
    // Must be set before Reconnect starts, whose first pass would otherwise end without probing.
    isDisconnect = true;
    connectTryCount = 0;
    reconnect_ = StartCoroutine(Reconnect());
}

engine::Routine WebRequestManager::Reconnect() {
    auto& http = platform::HttpClient::Current();
    while (true) {
        // Reached one probeInterval after the successful probe, so the save comes about 5 s after
        // play resumes. A failure in that gap makes CheckInternet replace this routine, and the
        // save waits for the next recovery.
        if (!isDisconnect) {
            reconnect_ = 0;
            if (auto* clock = TimeManager::Instance()) clock->Save("ReConnectInternet", true);
            co_return;
        }
        platform::HttpFields probe{{"user_id", DataController::user_id()}};
        // The probe has its own time-out: one unanswered probe must not hold the game paused.
        platform::HttpReply reply = co_await http.Post(GameController::server_url + "time_check.php", std::move(probe), kTimeout);
        // The server is back when its time script answers with a time, not merely with something.
        if (reply.ok() && TimeCheckReply::Parse(reply.text())) {
            InternetConnectionPanel->SetActive(false);
            isDisconnect = false;
            engine::Time::SetTimeScale(1);
        } else {
            ++connectTryCount;
            InfoText->text = PanelText(connectTryCount);
        }
        // Real time is needed because game time stands still at scale 0. A probe that times out
        // takes 10 s, so probes then start about 15 s apart.
        co_await engine::RealSeconds(probeInterval);
    }
}
