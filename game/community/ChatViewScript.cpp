// Sections: addresses and life cycle | opening and channels | sending | polling and lists | blocking
#include "community/ChatViewScript.h"

#include "community/ChatItem.h"
#include "community/GuildManager.h"
#include "community/WordFilter.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycledRow.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

#include "platform/HttpClient.h"

#include <algorithm>
#include <random>

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void Toast(std::string text) {
    if (NotificationManager* toasts = NotificationManager::Instance()) toasts->SetNoti(std::move(text));
}

// Gives at least one part, even for an empty text, and keeps empty parts: "a@b@" at "@" becomes
// "a", "b" and "". The separator must not be empty, or the search would stay at one place forever.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + separator.size();
    }
    return parts;
}

}  // namespace

// --- Addresses and life cycle -----------------------------------------------------------------

std::optional<std::string> ChatViewScript::ChatUrl() {
    // Without a loaded configuration the first address is used. An index outside the array gives
    // none, and then the panel does not open and nothing is sent or polled.
    const GameController* game = GameController::Instance();
    int index = game && game->configData ? game->configData->chat : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= chatUrls.size()) return std::nullopt;
    return chatUrls[static_cast<std::size_t>(index)];
}

std::optional<std::string> ChatViewScript::StandInBase() {
    const std::string& url = GameController::server_url.empty() ? GameController::buildServerUrl : GameController::server_url;
    // rfind from position 0 matches at the very start alone, so this is a prefix test.
    if (url.rfind("http://", 0) != 0 || platform::HttpClient::AddressProblem(url)) return std::nullopt;
    return url;
}

void ChatViewScript::Awake() {
    if (auto base = StandInBase()) chatUrls.fill(*base + "chat/");
    banArray = WordFilter::Load();
    SplitBanList();
}

void ChatViewScript::Start() {
    SetFullChatMode();
    // The listener holds this object's pointer, so its handle is kept for OnDestroy to remove it.
    if (Input_text) submitHandler_ = Input_text->onSubmit.AddListener([this](const std::string&) { SendMessage(); });
}

// A poll cut off by a disable could leave polling_ set. StartPoll would then just note another
// request, and no poll would run again.
void ChatViewScript::OnEnable() {
    // Routines of an earlier activation stopped with it.
    polling_ = false;
    pollAgain_ = false;
    InvokeRepeating("ResetCount", kSpamWindow, kSpamWindow, [this] { ResetCount(); });
    InvokeRepeating("GetChat", 0.0f, kPollPeriod, [this] { GetChat(); });
}

void ChatViewScript::OnDisable() {
    CancelInvoke("ResetCount");
    CancelInvoke("GetChat");
}

void ChatViewScript::OnDestroy() {
    if (Input_text && submitHandler_) Input_text->onSubmit.RemoveListener(submitHandler_);
}

// Runs on a fixed beat, not from the first message, so messages on either side of a reset are not
// added together.
void ChatViewScript::ResetCount() { ChatCount = 0; }
void ChatViewScript::ResetBan() { isChatBan = false; }

// --- Opening and channels ---------------------------------------------------------------------

void ChatViewScript::OpenPanel() {
    if (DataController::playerData().tutorialLevel <= kUnlockLevel) {
        Toast("가이드 미션 " + std::to_string(30) + " 이상 달성 시 잠금 해제");
        return;
    }
    // Closing is handled before the address test, so an open panel can be closed whatever the
    // configuration says.
    if (isChatOpen) {
        Show(OpenChatPanel, false);
        Show(InputFieldPanel, false);
        isChatOpen = false;
        return;
    }
    if (!ChatUrl()) {
        Toast("채팅 서버 설정이 올바르지 않아 채팅을 이용할 수 없습니다.");
        return;
    }
    const ShopData& shop = DataController::shopData();
    if (!shop.shopDatas.empty()) {
        std::vector<bool>& owned = DataController::playerData().isOwnSkinProfiles;
        // Shop rows 604, 605 and 606 belong to profile flags 0, 1 and 2. A row with a buy_count of
        // 0 sets its flag, which PortraitKey reads when a message is sent.
        for (int i = 0; i < 3; ++i) {
            auto row = std::find_if(shop.shopDatas.begin(), shop.shopDatas.end(),
                                    [i](const ShopDataItem& item) { return item.index == 604 + i; });
            if (row != shop.shopDatas.end() && row->buy_count == 0 && static_cast<std::size_t>(i) < owned.size())
                owned[static_cast<std::size_t>(i)] = true;
        }
    }
    Show(OpenChatPanel, true);
    Show(InputFieldPanel, true);
    // Set before GetChat, which does nothing while the chat counts as closed.
    isChatOpen = true;
    GetChat();
}

// Changing channel draws a new cursor and raises generation_, so a reply still on its way for the
// old channel is dropped. GetChat then starts a poll or, if one is running, has another follow it.
void ChatViewScript::SetFullChatMode() {
    if (FullChatToggle) FullChatToggle->SetIsOnWithoutNotify(true);
    if (GuildChatToggle) GuildChatToggle->SetIsOnWithoutNotify(false);
    chatLastNumber = SetLocalId();
    channel = "0";
    ++generation_;
    GetChat();
}

void ChatViewScript::SetGuildChatMode() {
    const GuildManager* guild = GuildManager::Instance();
    if (!guild || !guild->isGuildMember || !guild->MyGuild) {
        Toast("가입된 길드가 없습니다.");
        // The toggle the player pressed goes back to how the channel stands.
        if (GuildChatToggle) GuildChatToggle->SetIsOnWithoutNotify(OnGuildChannel());
        return;
    }
    if (GuildChatToggle) GuildChatToggle->SetIsOnWithoutNotify(true);
    if (FullChatToggle) FullChatToggle->SetIsOnWithoutNotify(false);
    chatLastNumber = SetLocalId();
    channel = guild->MyGuild->gg_name;
    ++generation_;
    GetChat();
}

bool ChatViewScript::OnGuildChannel() const {
    return channel != "0";
}

std::string ChatViewScript::SetLocalId() {
    // A source of its own: a cursor drawn from the game's seeded random numbers would shift the
    // battle's draws whenever the chat changes channel.
    static std::mt19937 source{std::random_device{}()};
    // Both ends of the distribution are included, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, kCursorSymbols.size() - 1);
    std::string id;
    for (int i = 0; i < kCursorLength; ++i) id += kCursorSymbols[pick(source)];
    return id;
}

// --- Sending ----------------------------------------------------------------------------------

void ChatViewScript::SendMessage() {
    if (!Input_text) return;
    const std::string text = Input_text->text();
    if (text.empty()) {
        Toast("내용을 입력해주세요.");
        return;
    }
    // These are the marks that replies are cut at: "<br/>" between sections, '@' between messages
    // and '#' between fields. A message holding one would break apart when read back. The typed
    // text stays in the input here, unlike after a forbidden word.
    if (text.find('#') != std::string::npos || text.find('@') != std::string::npos ||
        text.find("<br/>") != std::string::npos) {
        Toast("금지어가 포함된 단어입니다.");
        return;
    }
    if (isChatBan) {
        Toast("도배 행위로 채팅이 제한된 상태입니다.");
        return;
    }
    for (const std::string& word : banArray) {
        if (text.find(word) != std::string::npos) {
            Toast("바르고 고운 단어를 사용해주세요.");
            Input_text->SetText("");
            return;
        }
    }
    input_str = text;
    Input_text->SetText("");
    StartCoroutine(SendRoutine());
    ++sentMessages;
    // The message that reaches the limit has already been handed to SendRoutine; the block holds
    // from the next one. Refused texts return earlier and do not count.
    if (++ChatCount >= kSpamLimit) {
        isChatBan = true;
        Invoke("ResetBan", kSpamBlock, [this] { ResetBan(); });
        std::string toast = "도배 행위로 {0}분간 채팅이 제한됩니다.";
        // The block time is in seconds and is cut to whole minutes, so 90 would show as 1. The
        // text must contain "{0}", or replace throws.
        toast.replace(toast.find("{0}"), 3, std::to_string(static_cast<int>(kSpamBlock / 60)));
        Toast(toast);
    }
}

// A costume with a portrait is sent if its flag is set: "event3" looks at flag 2. With the flag
// unset or missing, "0" goes out, for which ChatItem shows no portrait. Other costume names pass
// unchanged.
std::string ChatViewScript::PortraitKey() const {
    const PlayerData& record = DataController::playerData();
    const std::string& costume = record.equipCostumeName;
    auto owns = [](const std::vector<bool>& flags, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
    };
    for (int i = 0; i < 3; ++i)
        if (costume == "skin" + std::to_string(i)) return owns(record.isOwnSkinProfiles, i) ? costume : "0";
    for (int n = 1; n <= 8; ++n)
        if (costume == "event" + std::to_string(n)) return owns(record.isOwnEventSkinProfiles, n - 1) ? costume : "0";
    return costume;
}

engine::Routine ChatViewScript::SendRoutine() {
    auto base = ChatUrl();
    if (!base) co_return;
    const GuildManager* guild = GuildManager::Instance();
    std::string guildName = guild && guild->isGuildMember && guild->MyGuild ? guild->MyGuild->gg_name : "";
    // Every value is percent-encoded, the portrait key too: a costume name could hold '&'.
    platform::HttpFields query{{"user_id", DataController::user_id()},
                               {"name", DataController::playerData().nickname},
                               {"skin_index", PortraitKey()},
                               {"content", input_str},
                               {"channel", channel},
                               {"guild_name", guildName}};
    co_await platform::HttpClient::Current().Get(*base + "chatUp_2.php", query, kRequestTimeout);
    // Fetches the list again so that the sent message can appear without waiting for the next
    // timed poll; the send's own reply is not read.
    GetChat();
}

// --- Polling and lists ------------------------------------------------------------------------

void ChatViewScript::GetChat() {
    if (isChatOpen) StartPoll();
}

void ChatViewScript::StartPoll() {
    if (polling_) {
        // The reply on its way answers an older question; one more poll follows it.
        pollAgain_ = true;
        return;
    }
    polling_ = true;
    // The routine takes the current generation by value and compares it once the reply is there.
    StartCoroutine(PollRoutine(generation_));
}

engine::Routine ChatViewScript::PollRoutine(std::uint64_t generation) {
    const GuildManager* guild = GuildManager::Instance();
    if (GuildChatToggle && GuildChatToggle->isOn() && !(guild && guild->isGuildMember)) {
        // Cleared first because SetFullChatMode asks for a poll itself; with the flag still set,
        // that request would just be noted and no routine would be left to serve it. The guild
        // toggle is off by then, so the new poll does not come back here.
        polling_ = false;
        SetFullChatMode();
        co_return;
    }
    Show(FullChatPanel, !OnGuildChannel());
    Show(GuildChatPanel, OnGuildChannel());
    auto base = ChatUrl();
    if (!base) {
        polling_ = false;
        co_return;
    }
    platform::HttpFields query{{"user_id", DataController::user_id()}, {"client_chat_num", chatLastNumber}, {"channel", channel}};
    auto reply = co_await platform::HttpClient::Current().Get(*base + "get_chat_2.php", query, kRequestTimeout);
    polling_ = false;
    // If the channel changes while generation 4 waits, generation_ becomes 5 and this reply is
    // dropped; the poll noted in pollAgain_ then asks with the new channel and cursor.
    if (generation == generation_ && reply.ok()) ApplyReply(reply.text());
    if (pollAgain_) {
        pollAgain_ = false;
        StartPoll();
    }
}

// A reply holds the full chat, the guild chat and, as its last section, the cursor for the next
// poll. Both lists are filled whichever is shown. An empty, "skip" or too short reply leaves lists
// and cursor as they were.
bool ChatViewScript::ApplyReply(std::string_view reply) {
    if (reply.empty() || reply == "skip") return false;
    std::vector<std::string> sections = SplitAt(reply, "<br/>");
    if (sections.size() < 3) return false;
    chatLastNumber = sections.back();
    Refresh(sections[0], ChatDatas, FullChatList, isFirsSetting);
    Refresh(sections[1], GuildChatDatas, GuildChatList, isGuildFirsSetting);
    return true;
}

void ChatViewScript::Refresh(std::string_view section, std::vector<ChatData>& datas, engine::RecyclingList* list,
                             bool& firstDone) {
    datas.clear();
    // "m1@m2@" splits into "m1", "m2" and "", and the loop takes m2, then m1, so index 0 is the
    // newest. SplitAt gives at least one part, so the size less one cannot wrap, and an empty
    // section gives an empty list.
    std::vector<std::string> messages = SplitAt(section, "@");
    const std::string& own = DataController::playerData().nickname;
    // The text after the last '@' is no message; the rest go in newest first.
    for (std::size_t i = messages.size() - 1; i-- > 0;) {
        auto message = ChatData::Parse(messages[i]);
        if (!message) continue;
        if (std::find(userBanArray.begin(), userBanArray.end(), message->nickname) != userBanArray.end()) continue;
        if (message->nickname != own) seenPlayers.insert(message->nickname);
        datas.push_back(std::move(*message));
    }
    if (!list) return;
    const int count = static_cast<int>(datas.size());
    if (!firstDone) {
        firstDone = true;
        // The list keeps this pointer for its whole life, so datas has to be a member vector and
        // not a temporary. Later refreshes change the vector and then tell the list its new count.
        std::vector<ChatData>* rows = &datas;
        list->Init(count, [rows](engine::RecyclingList& view, int index) -> engine::GameObject* {
            if (index < 0 || static_cast<std::size_t>(index) >= rows->size()) return nullptr;
            engine::GameObject* row = view.NewRow("NomalChatItem");
            if (!row) return nullptr;
            auto* item = row->GetComponent<ChatItem>();
            auto* mark = row->GetComponent<engine::RecycledRow>();
            // Rows are recycled, so the mark limits Init to the first use while SetItemData runs
            // each time.
            if (mark && !mark->initialised) {
                if (item) item->Init();
                mark->initialised = true;
            }
            if (item) item->SetItemData((*rows)[static_cast<std::size_t>(index)], index);
            return row;
        });
        if (count > 0) list->MovePanelToItemIndex(0);
        return;
    }
    list->SetItemCount(count);
    list->RefreshAllShownItems();
    auto* scroll = list->gameObject().GetComponent<engine::ScrollRect>();
    // Jumps to the newest message if the view rests at its end or has no scroll part; a player who
    // has scrolled away keeps their place.
    if (count > 0 && (!scroll || scroll->verticalNormalizedPosition() <= 0)) list->MovePanelToItemIndex(0);
}

// --- Blocking ---------------------------------------------------------------------------------

void ChatViewScript::SplitBanList() {
    userBanArray.clear();
    const std::string& bans = DataController::playerData().chatBanString;
    // Splitting an empty text would give one empty nickname, and messages without a name would
    // then count as blocked.
    if (!bans.empty()) userBanArray = SplitAt(bans, "|");
}

void ChatViewScript::AddUserBan() {
    std::string& bans = DataController::playerData().chatBanString;
    if (!banUserNick.empty()) {
        // Names are joined by '|', so blocking Ann and then Bob stores "Ann|Bob", which
        // SplitBanList cuts apart again.
        bans = bans.empty() ? banUserNick : bans + "|" + banUserNick;
        if (TimeManager* clock = TimeManager::Instance()) clock->Save("addBanUser", true);
    }
    SplitBanList();
    chatLastNumber.clear();
    // Without the new generation, a reply on its way could put its own cursor over the one just
    // emptied. StartPoll is called directly, so this poll does not depend on the panel being open.
    ++generation_;
    StartPoll();
    Show(ChatBanPanel, false);
}
