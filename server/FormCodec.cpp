#include "server/FormCodec.h"

namespace gameserver {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string FormCodec::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain runs are copied whole: a record's field is hundreds of KiB.
        std::size_t special = i;
        while (special < text.size() && text[special] != '%' && text[special] != '+') ++special;
        out.append(text.data() + i, special - i);
        i = special;
        if (i == text.size()) break;
        if (text[i] == '+') {
            out += ' ';
            ++i;
        } else if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 3;
        } else {
            out += '%';
            ++i;
        }
    }
    return out;
}

std::string FormCodec::Encode(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> FormCodec::Parse(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view piece = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (piece.empty()) continue;
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            fields.emplace_back(Decode(piece), std::string());
        } else {
            fields.emplace_back(Decode(piece.substr(0, eq)), Decode(piece.substr(eq + 1)));
        }
    }
    return fields;
}

}  // namespace gameserver
