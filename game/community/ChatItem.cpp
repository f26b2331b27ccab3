/*
 * Fills one chat row and opens the block prompt for its sender. The row objects are used again for
 * other messages, so both fill methods also switch off the guild tag, portrait or badge that the
 * new message has no value for. Both read ranks through ReadRank and escape a player's text before
 * it enters a label, while the plain nickname is kept apart for comparing.
 */
#include "community/ChatItem.h"

#include "community/ChatViewScript.h"
#include "community/RankingManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "platform/CloudChat.h"

#include <array>
#include <charconv>

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// from_chars stops at the first character it cannot use, so the end test turns down "12a". "-5"
// reads as -5; "+5", an empty text and a number too large for int give none.
std::optional<int> ChatItem::ReadRank(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ChatItem::PortraitPath(std::string_view skin) {
    static const std::array<std::string_view, 3> kSkins{"skin0", "skin1", "skin2"};
    for (std::size_t i = 0; i < kSkins.size(); ++i)
        if (skin == kSkins[i]) return "ChatItem/CharacterImage/" + std::to_string(i);
    // The event keys run from 1 to 8, the same range that ChatViewScript::PortraitKey checks
    // before sending.
    for (int n = 1; n <= 8; ++n)
        if (skin == "event" + std::to_string(n)) return "ChatItem/CharacterImage/event" + std::to_string(n);
    return std::nullopt;
}

std::optional<int> ChatItem::BadgeIndex(int rank) {
    // Rank 0 has a picture of its own; the others follow the rank tiers.
    if (rank == 0) return 15;
    return RankingManager::GetRankTier(rank);
}

void ChatItem::SetItemData(const ChatData& message, int) {
    nickname = message.nickname;
    if (nickname_text) nickname_text->text = engine::RichText::Escape(message.nickname);
    if (chat_text) chat_text->text = engine::RichText::Escape(message.content);

    Show(GuildChatObj, !message.guild_name.empty());
    if (GuildChatText && !message.guild_name.empty())
        GuildChatText->text = "[" + engine::RichText::Escape(message.guild_name) + "]";

    auto portrait = PortraitPath(message.skin_index);
    if (CharacterImage) {
        CharacterImage->gameObject().SetActive(portrait.has_value());
        if (portrait) CharacterImage->SetSprite(*portrait);
    }

    std::optional<int> badge;
    if (message.rank != "-") {
        if (auto value = ReadRank(message.rank)) {
            rank = *value;
            badge = BadgeIndex(rank);
        }
    }
    Show(RankObject, badge.has_value());
    // The cast turns a negative badge into a huge index, so this one size test covers both ends of
    // RankImages.
    if (badge && RankImage && static_cast<std::size_t>(*badge) < RankImages.size())
        RankImage->SetSprite(RankImages[static_cast<std::size_t>(*badge)]);
}

bool ChatItem::SetText(const platform::CloudChatMessage& message) {
    // The rank is what stands before the first '/'; the text keeps any later '/'.
    std::size_t slash = message.content.find('/');
    if (slash == std::string::npos) return false;
    auto value = ReadRank(std::string_view(message.content).substr(0, slash));
    if (!value) return false;
    rank = *value;
    // An empty nickname makes OpenBanPanel return early, so a cloud chat row opens no block
    // prompt.
    nickname.clear();
    if (chat_text) chat_text->text.clear();
    if (nickname_text)
        nickname_text->text = rank == 0 ? kGameMasterName : engine::RichText::Escape(message.content.substr(0, slash));
    if (chat_text) chat_text->text = engine::RichText::Escape(message.content.substr(slash + 1));
    Show(GuildChatObj, false);
    if (CharacterImage) CharacterImage->gameObject().SetActive(false);
    Show(RankObject, false);
    return true;
}

void ChatItem::Push() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

void ChatItem::OpenBanPanel() {
    ChatViewScript* chat = ChatViewScript::Instance();
    if (!chat || nickname.empty() || nickname == DataController::playerData().nickname) return;
    // The label's text was escaped when the row was filled and goes in as it is. banUserNick takes
    // the plain nickname instead, because Refresh compares it with unescaped names.
    if (chat->BanInfoText && nickname_text)
        chat->BanInfoText->text = "[" + nickname_text->text + "] 유저를 차단하시겠습니까?";
    if (chat->ChatBanPanel) chat->ChatBanPanel->SetActive(true);
    chat->banUserNick = nickname;
}
