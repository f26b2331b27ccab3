/*
 * Turns the server's time reply into a value by cutting the text at its separators, trimming each
 * piece and converting it. A required piece that is missing or unreadable rejects the whole reply,
 * while the last-save stamp may fail on its own.
 */
#include "core/TimeCheckReply.h"

#include <charconv>
#include <vector>

namespace {
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find_first_of(separators, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // A separator at the very end makes start equal to the size; substr then gives an empty
        // piece, so n separators yield n + 1 pieces.
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<TimeCheckReply> TimeCheckReply::Parse(std::string_view body) {
    body = Trim(body);
    if (body.find('@') == std::string_view::npos) return std::nullopt;
    // The date of B holds '-' only, so splitting at every '@' and '/' leaves D, T, W, B in order.
    auto pieces = SplitAny(body, "@/");
    if (pieces.size() < 4) return std::nullopt;
    TimeCheckReply r;
    r.D = std::string(Trim(pieces[0]));
    r.T = std::string(Trim(pieces[1]));
    std::string_view w = Trim(pieces[2]);
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), r.W);
    // The number must fill its piece: "3" passes, "3x" or an empty piece rejects the reply.
    if (ec != std::errc() || p != w.data() + w.size()) return std::nullopt;
    auto s = DateTime::Parse(r.D + " " + r.T);
    if (!s) return std::nullopt;
    r.S = *s;
    r.B = std::string(Trim(pieces[3]));
    r.B0 = r.B.substr(0, r.B.find(' '));
    r.lastSave = DateTime::Parse(r.B);
    return r;
}

long long TimeCheckReply::OfflineSeconds() const { return lastSave ? S.seconds - lastSave->seconds : 0; }
