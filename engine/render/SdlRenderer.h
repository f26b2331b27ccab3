#pragma once
// The SDL2 renderer: a window (when there is a display), or offscreen into a memory surface
// through SDL's software renderer, which needs no display at all. Draws the world's
// drawables as placeholder shapes labelled with their sprite or animation name (or the
// sprite's PNG when the assets have one), then every canvas's widgets; labels through
// SDL2_ttf with a Korean font. In a window, mouse presses become pointer events (touches),
// Escape is the back key, typed text goes to the focused input field, closing quits.

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class FontCache;
class Graphic;
class Image;
class Text;
struct CanvasItem;

class SdlRenderer : public Renderer {
public:
    static std::shared_ptr<SdlRenderer> Create(World& world, const RenderOptions& options);
    ~SdlRenderer() override;

    void RenderFrame(World& world) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    std::optional<PixelBuffer> ReadPixels() override;
    RenderOptions::Mode mode() const override { return options_.mode; }
    bool fontAvailable() const;

    explicit SdlRenderer(const RenderOptions& options);

private:
    bool Open(World& world);
    void Pump(World& world);
    void DrawScene(World& world);
    void DrawWorld(World& world);
    void DrawItem(const CanvasItem& item);
    void DrawImage(const Image& image, const CanvasItem& item, Color tint);
    void DrawText(const Text& text, const CanvasItem& item, Color tint);
    void DrawLabel(const std::string& name, const SDL_FRect& box, Color fill, bool corner);
    void FillRect(const SDL_FRect& r, Color c);
    void FillFan(float cx, float cy, const std::vector<SDL_FPoint>& rim, Color c);
    SDL_FRect ToScreen(float x, float y, float w, float h) const;   // canvas units, y up
    SDL_Texture* Sprite(World& world, const std::string& path);

    RenderOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;          // offscreen target
    bool videoStarted_ = false;
    std::unique_ptr<FontCache> fonts_;
    std::unordered_map<std::string, SDL_Texture*> sprites_;   // null: looked up, none
    World* lastWorld_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    float sx_ = 1, sy_ = 1;                   // pixels per canvas unit
};

}  // namespace engine
