#pragma once
// The cloud chat panel: one channel for everyone on the cloud chat service, the last 30 messages
// on refresh, new ones as the service pushes them, and a preview of the newest on the closed bar.
// The service's project and channel ids come from the settings file "settings/cloudchat.json";
// the project id is the service's access key and is never logged. The battle scene holds the
// panel but nothing in the game opens it: the game chat is the bar players use.

#include "core/Singleton.h"

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine
namespace platform {
class CloudChat;
struct CloudChatMessage;
}  // namespace platform
class ChatItem;

class ChatManager : public Singleton<ChatManager> {
public:
    static constexpr int kMaxRetries = 3;            // after the first connect
    static constexpr int kShownMessages = 30;
    static constexpr float kRefreshDelay = 0.5f;     // game seconds after a connect
    static constexpr const char* kSentRank = "1523";
    static constexpr const char* kOwnColor = "FFA1FF";
    static constexpr const char* kOtherColor = "94FFFE";
    static constexpr const char* kLoading = "Loading...";

    void ConnectChatSever();
    void OnRefresh();
    void UpdateChat();
    void OnSend();
    void OpenPanel();
    void ClosePanel();
    void Add(const platform::CloudChatMessage& message);
    // The preview line of a message; none when it carries nothing usable.
    std::optional<std::string> SetMessageColor(const platform::CloudChatMessage& message) const;
    void UpdateInfo();
    // Downloads a picture; the callback gets its bytes, or nothing for an empty url or a failure.
    engine::Routine GetTexture(std::string url, std::function<void(std::optional<std::string>)> callback);

    // Settings, from the settings file.
    std::string region = "kr";
    std::string PROJECT_ID;
    std::string CHANNEL_ID;

    int CheckServerCount = 0;
    std::string memberId;          // the own public member id, from the last connect
    std::vector<ChatItem*> rows;   // shown, oldest first

    engine::GameObject* m_Root = nullptr;
    engine::InputField* m_inputField = nullptr;
    engine::Button *m_Button_Send = nullptr, *m_Button_Refresh = nullptr;
    engine::GameObject *OpenChatPanel = nullptr, *CloseChatPanel = nullptr, *InputFieldPanel = nullptr,
                       *OpenChatButton = nullptr;
    engine::Text* CloseChatText = nullptr;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    platform::CloudChat* Service() const;
    void Connect(bool retry);
    engine::Routine RefreshLater();
    void ClearRows();
    void SetInput(const std::string& text);
};

// Components of the scene's chat objects that do nothing.
class ChatManager2 : public engine::Component {};
class ChatTest : public engine::Component {};
