#pragma once
// Checks of every value that reaches the server from outside. A value that fails is refused whole;
// nothing is trimmed or repaired on the way into storage, except the error report's text, which is
// cut to its bound.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

class Validation {
public:
    static constexpr std::size_t kMaxIdBytes = 128;        // account ids (provider ids are longer than ours)
    static constexpr std::size_t kMaxDeviceIdBytes = 64;
    static constexpr std::size_t kMaxLogTypeBytes = 128;
    static constexpr std::size_t kMaxNameBytes = 64;       // the name field of a save
    static constexpr std::size_t kMaxVersionBytes = 32;
    static constexpr std::size_t kMaxCouponBytes = 64;
    static constexpr std::size_t kMaxErrorLogBytes = 16 * 1024;   // a stack trace's top; the rest is cut

    // Ids: 1..max of A-Z a-z 0-9 . _ -
    static bool IsId(std::string_view text, std::size_t maxBytes = kMaxIdBytes);
    static bool IsUtf8(std::string_view text);                 // strict: no overlongs, no surrogates
    static bool IsPlainText(std::string_view text, std::size_t maxBytes);  // UTF-8, no control characters
    static bool IsCouponCode(std::string_view text);
    static bool IsVersion(std::string_view text);              // digits, letters, . _ -
    static bool IsSkinName(std::string_view text);             // letters, digits, _ ; at most 64
    // A non-negative decimal integer of at most 18 digits.
    static bool IsCount(std::string_view text);
    // A decimal integer of at most 18 digits, with an optional leading '-'.
    static bool IsInteger(std::string_view text);
    static std::string TruncateUtf8(std::string_view text, std::size_t maxBytes);

    enum class Nickname { Ok, Empty, DigitsOnly, Length, Symbol, Banned, Jamo, NotUtf8 };
    // The nickname rules the game's sign-up applies, checked again here: not digits only, 2 to 8
    // UTF-16 units, letters and digits only, no banned word, no lone Hangul consonant or vowel.
    static Nickname CheckNickname(std::string_view name, const std::vector<std::string>& bannedWords);

    enum class GuildText { Ok, DigitsOnly, Length, Banned, Symbol, Separator, NotUtf8 };
    // A guild name: not digits only, 2 to 6 UTF-16 units, no banned word, letters and digits only.
    static GuildText CheckGuildName(std::string_view name, const std::vector<std::string>& bannedWords);
    // A notice or an introduction: 2 to 40 UTF-16 units, no banned word, no control character and
    // none of the separators of the delimited replies ('#', '@', '%', '*', "<br/>").
    static GuildText CheckGuildText(std::string_view text, const std::vector<std::string>& bannedWords);
    // A chat message: the same rules, 1 to kMaxChatUnits UTF-16 units.
    static constexpr std::size_t kMaxChatUnits = 100;
    static GuildText CheckChatText(std::string_view text, const std::vector<std::string>& bannedWords);

    static std::u32string DecodeUtf8(std::string_view text);   // only for text that IsUtf8 accepted
};

}  // namespace gameserver
