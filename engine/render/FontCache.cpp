/*
 * Turns text into textures and measures it, opening the font once for each size and style. Text
 * and Width look in their own maps first and go to Font on a miss. Text stamps each texture with
 * the current frame, and EndFrame, meant to be called once a frame, advances that count and frees
 * textures long unused. Without a usable font path_ stays empty, and text comes back with no
 * texture and zero width.
 */
#include "engine/render/FontCache.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Compared only every 60 frames, so a texture lives a little longer: last used in frame 10, it is
// 110 frames old at 120 and stays, then goes at 180.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kMaxWidths = 4096;

int Style(bool bold, bool italic) { return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0); }

}  // namespace

std::optional<std::filesystem::path> FontCache::FindKoreanFont() {
    std::error_code ec;
    // A GAME_FONT that names no regular file is passed over and the list below is tried. The error
    // code form keeps the check from throwing.
    if (const char* env = std::getenv("GAME_FONT"); env && *env && std::filesystem::is_regular_file(env, ec))
        return std::filesystem::path(env);
    const std::vector<std::filesystem::path> candidates{
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
        "/usr/local/share/fonts/NanumGothic.ttf",
    };
    for (const auto& p : candidates)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
    auto font = FindKoreanFont();
    if (!font) {
        Debug::LogWarning("no Korean font found (install fonts-nanum or set GAME_FONT); labels are not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Debug::LogWarning(std::string("text rendering unavailable: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    // Set last, so available() is true only when a font was found and SDL_ttf has started.
    path_ = font->string();
}

// Fonts must be closed before TTF_Quit, and the renderer, which is not owned here, must still
// exist while its textures are destroyed.
FontCache::~FontCache() {
    for (auto& [key, e] : textures_)
        if (e.drawn.texture) SDL_DestroyTexture(e.drawn.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontCache::Font(int size, bool bold, bool italic) {
    if (!available()) return nullptr;
    size = std::clamp(size, 4, 400);
    auto key = std::make_pair(size, Style(bold, italic));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (!f) Debug::LogWarning("font " + path_ + " failed to open: " + TTF_GetError());
    else TTF_SetFontStyle(f, key.second);
    // A failed open is stored as null too, so it is tried and warned about once per size and
    // style.
    fonts_[key] = f;
    return f;
}

int FontCache::LineSkip(int size) {
    TTF_Font* f = Font(size, false, false);
    return f ? TTF_FontLineSkip(f) : size;
}

int FontCache::Width(const std::string& utf8, int size, bool bold, bool italic) {
    if (utf8.empty()) return 0;
    Key key{utf8, size, Style(bold, italic)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = Font(size, bold, italic);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) w = 0;
    // Checked before adding, so the map reaches 4097 entries and the next new text empties it.
    if (widths_.size() > kMaxWidths) widths_.clear();
    widths_[key] = w;
    return w;
}

FontCache::Drawn FontCache::Text(const std::string& utf8, int size, bool bold, bool italic) {
    if (utf8.empty()) return {};
    Key key{utf8, size, Style(bold, italic)};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry e;
        if (TTF_Font* f = Font(size, bold, italic)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
                e.drawn.texture = SDL_CreateTextureFromSurface(renderer_, s);
                e.drawn.width = s->w;
                e.drawn.height = s->h;
                if (e.drawn.texture) SDL_SetTextureBlendMode(e.drawn.texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(s);
            }
        }
        // Stored even when drawing failed, so a text that cannot be drawn is not tried again each
        // frame.
        it = textures_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.drawn;
}

void FontCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.drawn.texture) SDL_DestroyTexture(it->second.drawn.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
