#pragma once
// Requests to the game server on behalf of the battle scene's features, with every transport
// failure handled here once: the game pauses behind the reconnect panel, probes the server every
// 5 s of real time until its time script answers with a time, then runs again and saves. The
// clock hands over here too when its time checks keep failing. A reply handler runs on success
// only; the failed request is not repeated, and requests made while disconnected are dropped.

#include "core/Singleton.h"

#include "platform/HttpReply.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class WebRequestManager : public Singleton<WebRequestManager> {
public:
    using Callback = std::function<void(const std::string& result)>;
    using Finished = std::function<void()>;

    // `finished` runs once the request is over, whatever the outcome (sent or not), so a caller
    // that keeps one request in flight knows when to send the next.
    void PostRequest(const std::string& url, platform::HttpFields formData, Callback callback = {},
                     Finished finished = {});
    void GetRequest(const std::string& url, Callback callback = {}, Finished finished = {});
    void CheckInternet();

    engine::GameObject* InternetConnectionPanel = nullptr;
    engine::Text* InfoText = nullptr;
    bool isDisconnect = false;
    int connectTryCount = 0;

    static constexpr double kTimeout = 10.0;         // seconds, for requests and probes alike
    float probeInterval = 5.0f;                      // seconds of real time between probes

    void Awake() override;
    void Start() override;

private:
    engine::Routine Request(std::string url, platform::HttpFields form, bool isGet, Callback callback,
                            Finished finished);
    engine::Routine Reconnect();
    void SendUnsentReports();
    static std::string PanelText(int tries);

    engine::RoutineId reconnect_ = 0;
};
