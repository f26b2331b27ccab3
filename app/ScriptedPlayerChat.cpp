// The chat visit of the scripted player: at most once per kChatEvery of game time it opens the
// chat bar on the full channel, greets, and keeps the panel open until another player's message
// shows in the list or kChatWatch of game time pass; the other routines go on meanwhile. A chat
// still locked (the guide level) does not open; the player tries again next time.
#include "ScriptedPlayer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>

namespace {
constexpr double kChatEvery = 300;   // game seconds between two visits
constexpr double kChatWatch = 60;    // game seconds the panel stays open at most
constexpr double kChatRetry = 30;    // game seconds before a visit that never sent tries again
constexpr const char* kGreeting = "안녕하세요";
}  // namespace

bool ScriptedPlayer::ChatReady() const {
    return chat_ == ChatStep::Idle && Visible("ChatButton") && Visible("MenuBar") && !Visible("StageClearPanel");
}

bool ScriptedPlayer::ChatWatchOver() const {
    return world_.ClockState().time >= chatUntil_ || (Visible("OpenChatPanel") && OtherPlayerShown());
}

// Whether a row of the full channel's list shows a nickname other than the player's own.
bool ScriptedPlayer::OtherPlayerShown() const {
    engine::GameObject* list = world_.Find("FullChatList");
    engine::GameObject* own = world_.Find("NicknameText");
    auto* ownLabel = own ? own->GetComponent<engine::Text>() : nullptr;
    std::string me = !options_.nickname.empty() ? options_.nickname : ownLabel ? ownLabel->PlainText() : std::string();
    if (!list) return false;
    bool found = false;
    std::function<void(engine::Transform&)> look = [&](engine::Transform& t) {
        for (engine::Transform* child : t.children()) {
            engine::GameObject& o = child->gameObject();
            if (!o.activeInHierarchy()) continue;
            if (o.name() == "nickname_text") {
                auto* label = o.GetComponent<engine::Text>();
                if (label && !label->PlainText().empty() && label->PlainText() != me) found = true;
            }
            look(*child);
        }
    };
    look(list->transform());
    return found;
}

bool ScriptedPlayer::Chat() {
    const double now = world_.ClockState().time;
    // A visit that gave up before its greeting went out (a panel over the bar, a missed tap)
    // comes round again soon instead of a whole interval later.
    auto finish = [this, now] {
        const bool sent = chat_ == ChatStep::Watch || chat_ == ChatStep::Close;
        chat_ = ChatStep::Idle;
        nextChatAt_ = now + (sent ? kChatEvery : kChatRetry);
        return false;
    };
    auto next = [this](ChatStep step) {
        chat_ = step;
        chatTries_ = 0;
    };
    // A toast lies over the bar and the send button for its two seconds, a stage clear's panel
    // for its own: a tap would land on them.
    if (Visible("Notification") || Visible("StageClearPanel")) return false;
    // A step that does not come about (a tap that lands on something else) gives the visit up,
    // so the other routines are never held up by it.
    if (++chatTries_ > 8) return finish();
    switch (chat_) {
    case ChatStep::Idle: return false;
    case ChatStep::Open:
        if (Visible("OpenChatPanel")) {
            next(ChatStep::Type);
            return false;
        }
        // Still locked: the bar's toast said why.
        if (chatTries_ > 4) return finish();
        return Tap("ChatButton");
    case ChatStep::Type: {
        engine::GameObject* toggle = world_.Find("FullChatToggle");
        auto* full = toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
        if (full && !full->isOn()) return TapObject(toggle);
        engine::GameObject* field = world_.Find("Input_text");
        auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
        if (!input) return finish();
        input->SetText(kGreeting);
        next(ChatStep::Send);
        return true;
    }
    case ChatStep::Send: {
        // The send empties the field; a tap that landed on something else is made again.
        engine::GameObject* field = world_.Find("Input_text");
        auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
        if (!input || input->text().empty()) {
            next(ChatStep::Watch);
            chatUntil_ = now + kChatWatch;
            return false;
        }
        return Tap("ChatSendButton");
    }
    case ChatStep::Watch:
        next(ChatStep::Close);
        return false;
    case ChatStep::Close:
        if (!Visible("OpenChatPanel")) return finish();
        return Tap("ChatButton");
    }
    return false;
}
