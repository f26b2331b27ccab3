#pragma once
// The game chat of the battle scene: a bar that opens a panel with the full channel and the own
// guild's channel. While open it polls the chat server every second with the cursor of its last
// reply; a reply replaces both lists. Sending checks the text (separators, banned words, a spam
// limit of five messages per 5 s window, then 180 s of silence) and posts it with the sender's
// portrait key and guild. The player's block list hides nicknames from both lists.
//
// Chat requests go straight to the chat server (not through the game's request manager): a
// failure is dropped silently and the next poll tries again. One poll is in flight at a time;
// a channel change or a block while one is out makes its reply stale, and a fresh poll follows.

#include "community/ChatData.h"
#include "core/Singleton.h"

#include "engine/Delegate.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class InputField;
class RecyclingList;
class Text;
class Toggle;
}  // namespace engine

class ChatViewScript : public Singleton<ChatViewScript> {
public:
    static constexpr int kUnlockLevel = 28;          // guide-mission level the chat needs to pass
    static constexpr int kSpamLimit = 5;             // messages per window
    static constexpr float kSpamWindow = 5.0f;       // game seconds
    static constexpr float kSpamBlock = 180.0f;      // game seconds
    static constexpr float kPollPeriod = 1.0f;       // game seconds
    static constexpr double kRequestTimeout = 10.0;  // real seconds
    static constexpr int kCursorLength = 12;
    static constexpr std::string_view kCursorSymbols = "abdeiknopuyzBEGJKLPQTVWX012457";

    // Base addresses of the chat server (each ending in "/"); the configuration's `chat` picks one.
    // A game on the loopback stand-in points them at the stand-in's chat scripts.
    static inline std::array<std::string, 3> chatUrls{"https://chat1.idlemage.example/",
                                                      "https://chat2.idlemage.example/",
                                                      "https://chat3.idlemage.example/"};
    // The base address the configured index selects; none (the chat is off) for an index outside.
    static std::optional<std::string> ChatUrl();
    // The game server's address when it is the loopback stand-in (plain HTTP, which the client
    // allows on loopback only); none for a real server.
    static std::optional<std::string> StandInBase();

    // --- What the widgets call ---
    void OpenPanel();
    void SetFullChatMode();
    void SetGuildChatMode();
    void SendMessage();
    void AddUserBan();
    void GetChat();
    void ResetCount();
    void ResetBan();
    static std::string SetLocalId();

    // Applies one reply of "get_chat_2.php"; false when it carries nothing usable (empty, "skip",
    // fewer than three sections).
    bool ApplyReply(std::string_view reply);

    // --- State ---
    bool isChatOpen = false;
    std::string channel = "0";
    std::string chatLastNumber;
    std::vector<ChatData> ChatDatas, GuildChatDatas;
    bool isFirsSetting = false, isGuildFirsSetting = false;
    std::vector<std::string> banArray;
    std::vector<std::string> userBanArray;
    std::string banUserNick;
    std::string input_str;
    int ChatCount = 0;
    bool isChatBan = false;

    // For the status line: messages this run sent, and the other players whose messages reached
    // the lists (the battle scene is rebuilt on every map change; these last the run).
    static inline int sentMessages = 0;
    static inline std::set<std::string> seenPlayers;

    // --- Scene objects (any may be absent) ---
    engine::GameObject *OpenChatPanel = nullptr, *InputFieldPanel = nullptr;
    engine::GameObject *FullChatPanel = nullptr, *GuildChatPanel = nullptr;
    engine::Toggle *FullChatToggle = nullptr, *GuildChatToggle = nullptr;
    engine::InputField* Input_text = nullptr;
    engine::RecyclingList *FullChatList = nullptr, *GuildChatList = nullptr;
    engine::GameObject* ChatBanPanel = nullptr;
    engine::Text* BanInfoText = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine SendRoutine();
    engine::Routine PollRoutine(std::uint64_t generation);
    void StartPoll();
    void Refresh(std::string_view section, std::vector<ChatData>& datas, engine::RecyclingList* list, bool& firstDone);
    void SplitBanList();
    std::string PortraitKey() const;
    bool OnGuildChannel() const;

    bool polling_ = false;
    bool pollAgain_ = false;
    std::uint64_t generation_ = 0;   // bumped when a reply in flight would no longer fit
    engine::HandlerId submitHandler_ = 0;
};
