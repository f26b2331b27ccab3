// Sections: creation and connecting | refresh and rows | sending | the unused service calls
#include "community/ChatManager.h"

#include "community/ChatItem.h"
#include "community/ChatViewScript.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "platform/HttpClient.h"
#include "platform/LocalCloudChat.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// --- Creation and connecting ------------------------------------------------------------------

platform::CloudChat* ChatManager::Service() const {
    engine::World& world = engine::World::Current();
    if (platform::CloudChat* service = platform::CloudChat::Of(world)) return service;
    auto base = ChatViewScript::StandInBase();
    if (!base) return nullptr;
    return &platform::CloudChat::Install(world, std::make_shared<platform::LocalCloudChat>(world, *base + "cloudchat/"));
}

void ChatManager::SetInput(const std::string& text) {
    if (m_inputField) m_inputField->SetText(text);
}

// The handlers go in before the first connect, so they are in place when the service starts to
// report. A successful connect leads to RefreshLater and, after its delay, to OnRefresh, which
// clears the loading text, subscribes and loads the rows.
void ChatManager::Awake() {
    if (m_Button_Send) m_Button_Send->onClick.AddListener([this] { OnSend(); });
    if (m_Button_Refresh) m_Button_Refresh->onClick.AddListener([this] { OnRefresh(); });
    SetInput(kLoading);

    auto settings = engine::World::Current().Assets().LoadText("settings/cloudchat.json");
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw. It fails
    // the is_object test just as a missing file does, and the ids stay empty.
    auto json = settings ? nlohmann::json::parse(*settings, nullptr, false) : nlohmann::json();
    if (json.is_object()) {
        region = json.value("region", region);
        PROJECT_ID = json.value("project_id", "");
        CHANNEL_ID = json.value("channel_id", "");
    }
    platform::CloudChat* chat = Service();
    if (!chat || PROJECT_ID.empty() || CHANNEL_ID.empty()) {
        engine::Debug::LogWarning("cloud chat: no service or no settings; the panel stays empty");
        return;
    }
    chat->SetRegion(region);
    chat->Initialize(PROJECT_ID);
    chat->OnError([](const std::string&, const std::string&) {});
    chat->OnMessage([this](const platform::CloudChatMessage& message) { Add(message); });
    ConnectChatSever();
}

void ChatManager::ConnectChatSever() {
    Connect(true);
}

// With retry set, a failed connect starts the next one from its own callback; without it, as after
// a pause, one attempt is made.
void ChatManager::Connect(bool retry) {
    platform::CloudChat* chat = Service();
    if (!chat) return;
    chat->Connect(DataController::user_id(), [this, retry](const platform::CloudChatMember& member, const std::string& error) {
        platform::CloudChat* service = Service();
        if (!service) return;
        if (error.empty()) {
            memberId = member.id;
            service->SetNickname(member.id, DataController::playerData().nickname, {});
            StartCoroutine(RefreshLater());
            return;
        }
        if (!retry) return;
        // Failures that find the count at 0, 1 or 2 connect again. The fourth failure finds 3,
        // clears the loading text and ends the attempts.
        if (CheckServerCount >= kMaxRetries) {
            SetInput("");
            return;
        }
        ++CheckServerCount;
        Connect(true);
    });
}

engine::Routine ChatManager::RefreshLater() {
    co_await engine::Seconds(kRefreshDelay);
    OnRefresh();
}

// The connect after a pause ends in the same delayed refresh as the first one, which subscribes to
// the channel again.
void ChatManager::OnApplicationPause(bool paused) {
    platform::CloudChat* chat = Service();
    if (!chat) return;
    if (paused) {
        chat->Disconnect();
        return;
    }
    if (CloseChatText) CloseChatText->text = kLoading;
    SetInput(kLoading);
    Connect(false);
}

// --- Refresh and rows -------------------------------------------------------------------------

void ChatManager::OnRefresh() {
    SetInput("");
    platform::CloudChat* chat = Service();
    if (!chat) return;
    chat->Subscribe(CHANNEL_ID);
    UpdateChat();
}

void ChatManager::UpdateChat() {
    platform::CloudChat* chat = Service();
    if (!chat) return;
    chat->GetMessages(CHANNEL_ID, 0, kShownMessages, "", "", "desc",
                      [this](const std::vector<platform::CloudChatMessage>& messages, const std::string& error) {
                          if (!error.empty()) return;
                          // A refresh shows the last messages once, not again after those shown.
                          ClearRows();
                          // The reply is ordered newest first and is walked from its end, so the
                          // rows go in oldest first: C, B, A is added as A, B, C. Index 0 is
                          // therefore the newest message and supplies the preview. An empty reply
                          // skips the loop.
                          for (std::size_t i = messages.size(); i-- > 0;) {
                              Add(messages[i]);
                              if (i == 0 && CloseChatText) {
                                  if (auto preview = SetMessageColor(messages[i])) CloseChatText->text = *preview;
                              }
                          }
                      });
}

// Serves both a refresh and the messages the service pushes. A row whose message SetText refuses
// goes straight back to the pool and stays out of rows, so ClearRows does not return it a second
// time.
void ChatManager::Add(const platform::CloudChatMessage& message) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* row = pools ? pools->Spawn("NomalChatItem", m_Root) : nullptr;
    if (!row) return;
    row->transform().localScale = {1, 1, 1};
    auto* item = row->GetComponent<ChatItem>();
    if (!item || !item->SetText(message)) {
        pools->Despawn(row);
        return;
    }
    rows.push_back(item);
}

// Emptying the list after the rows are returned keeps the next clear from pushing rows that the
// pool already has.
void ChatManager::ClearRows() {
    for (ChatItem* row : rows) row->Push();
    rows.clear();
}

// For "1523/hi" from a member Ann who is not the player, the line is
// "<color=#94FFFE>[1523위]Ann</color> : hi". Rank 0 gets the fixed operator name instead of the
// sender's nickname.
std::optional<std::string> ChatManager::SetMessageColor(const platform::CloudChatMessage& message) const {
    std::size_t slash = message.content.find('/');
    if (slash == std::string::npos) return std::nullopt;
    auto rank = ChatItem::ReadRank(std::string_view(message.content).substr(0, slash));
    if (!rank) return std::nullopt;
    std::string text = engine::RichText::Escape(message.content.substr(slash + 1));
    if (*rank == 0) return "<color=#00FBFF>[운영자] GM로바너</color> : " + text;
    // memberId is empty until a connect succeeds; the first test keeps a sender without an id from
    // matching it.
    const char* color = !memberId.empty() && message.sender.id == memberId ? kOwnColor : kOtherColor;
    return "<color=#" + std::string(color) + ">[" + std::to_string(*rank) + "위]" +
           engine::RichText::Escape(message.sender.nickname) + "</color> : " + text;
}

// --- Sending ----------------------------------------------------------------------------------

void ChatManager::OnSend() {
    std::string text = m_inputField ? m_inputField->text() : std::string();
    if (text.empty()) {
        if (NotificationManager* toasts = NotificationManager::Instance()) toasts->SetNoti("메시지를 입력해주세요.");
        return;
    }
    // Readers cut at the first '/', so the text "a/b" goes out as "1523/a/b" and is read back
    // whole.
    if (platform::CloudChat* chat = Service()) chat->SendMessage(CHANNEL_ID, std::string(kSentRank) + "/" + text);
    SetInput("");
}

void ChatManager::OpenPanel() {
    Show(OpenChatPanel, true);
    Show(InputFieldPanel, true);
    Show(CloseChatPanel, false);
    Show(OpenChatButton, false);
}

void ChatManager::ClosePanel() {
    Show(OpenChatPanel, false);
    Show(InputFieldPanel, false);
    Show(CloseChatPanel, true);
    Show(OpenChatButton, true);
}

// --- The unused service calls -----------------------------------------------------------------

void ChatManager::UpdateInfo() {
    platform::CloudChat* chat = Service();
    if (!chat) return;
    chat->GetSubscriptions(CHANNEL_ID, 0, 1, {});
    chat->GetChannels(0, 10, {});
    chat->GetChannel(CHANNEL_ID, "all", {});
}

// url and callback are taken by value because the coroutine uses them after its wait, when a
// caller's own objects may be gone.
engine::Routine ChatManager::GetTexture(std::string url, std::function<void(std::optional<std::string>)> callback) {
    if (url.empty()) {
        if (callback) callback(std::nullopt);
        co_return;
    }
    auto reply = co_await platform::HttpClient::Current().Get(url);
    if (callback) callback(reply.ok() ? std::optional<std::string>(reply.body) : std::nullopt);
}
