#pragma once
// Fonts by pixel size and the textures of text drawn with them. The font is a Korean-capable
// TrueType file found at run time: $GAME_FONT, else NanumGothic (Debian's fonts-nanum).
// Text textures are white (tinted at draw time) and kept while they are drawn; a texture
// unused for a couple of seconds is freed.

#include "engine/Math.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine {

class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    static std::optional<std::filesystem::path> FindKoreanFont();
    bool available() const { return !path_.empty(); }

    struct Drawn {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Null texture when there is no font or nothing to draw.
    Drawn Text(const std::string& utf8, int size, bool bold, bool italic);
    int Width(const std::string& utf8, int size, bool bold, bool italic);
    int LineSkip(int size);
    void EndFrame();

private:
    TTF_Font* Font(int size, bool bold, bool italic);

    struct Entry {
        Drawn drawn;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;   // text, size, style bits
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string>()(std::get<0>(k)) ^ (std::size_t(std::get<1>(k)) << 8) ^
                   std::size_t(std::get<2>(k));
        }
    };

    SDL_Renderer* renderer_;
    std::string path_;
    bool ttfStarted_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, KeyHash> textures_;
    std::unordered_map<Key, int, KeyHash> widths_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
