#pragma once
// One row of a chat list: the sender's nickname, the text, the guild tag, the portrait and the
// rank badge. Game chat rows come from a list view's template "NomalChatItem" and are filled by
// SetItemData; cloud chat rows come from the pool of the same name and are filled by SetText.
// Every text a player wrote is shown literally.

#include "community/ChatData.h"

#include "engine/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace platform {
struct CloudChatMessage;
}

class ChatItem : public engine::Component {
public:
    static constexpr int kBadges = 16;
    static constexpr const char* kGameMasterName = "<color=#00FBFF>GM로바너</color>";

    void SetItemData(const ChatData& message, int index);
    // False when the message carries nothing usable (no '/', or no whole number before it).
    bool SetText(const platform::CloudChatMessage& message);
    void Init() {}
    void Push();
    void OpenBanPanel();

    // The picture of a portrait key; none for a key that has no portrait (such as "0").
    static std::optional<std::string> PortraitPath(std::string_view skin);
    // The badge of a rank: 0 has its own (15), 1 to 9999 follow the rank tiers; none from 10000.
    static std::optional<int> BadgeIndex(int rank);
    // A decimal whole number, sign allowed; none for anything else.
    static std::optional<int> ReadRank(std::string_view text);

    std::string nickname;
    int rank = 0;
    engine::Text* nickname_text = nullptr;
    engine::Text* chat_text = nullptr;
    engine::GameObject* GuildChatObj = nullptr;
    engine::Text* GuildChatText = nullptr;
    engine::Image* CharacterImage = nullptr;
    engine::GameObject* RankObject = nullptr;
    engine::Image* RankImage = nullptr;
    std::vector<std::string> RankImages;   // kBadges pictures
};
