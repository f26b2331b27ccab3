#pragma once
// Draws a world after each frame: the world's drawables as seen by the view below, then the
// widget canvases on top. One per world, attached as a service and hooked into the render
// stage. The renderer only reads game state; nothing in the game depends on which one runs.
//
//   auto mode = engine::Renderer::ChooseMode(headless, wantScreenshot);
//   engine::Renderer& screen = engine::Renderer::Attach(world, {mode});
//   ... frames ...
//   screen.SaveScreenshot("shot.png");       // the last frame, as a PNG

#include "engine/Delegate.h"
#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

struct RenderOptions {
    enum class Mode { Null, Offscreen, Window };
    Mode mode = Mode::Null;
    int width = 720;                  // pixels of the frame (offscreen) or the window
    int height = 1280;
    std::string title = "Game";
};

// A frame's pixels, RGBA, rows top-down.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Canvas coordinates (y up) of a pixel, for checks against widget rectangles.
    std::uint32_t At(int x, int y) const;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Installs a renderer for the world, replacing an earlier one; falls back from a window
    // to offscreen and from offscreen to none when the system cannot give one.
    static Renderer& Attach(World& world, RenderOptions options);
    static Renderer* Of(World& world);
    // A window when one is wanted and a display exists; offscreen when pixels are wanted
    // (a screenshot) without one; otherwise none.
    static RenderOptions::Mode ChooseMode(bool headless, bool wantPixels);
    static bool DisplayAvailable();

    virtual void RenderFrame(World& world) = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual std::optional<PixelBuffer> ReadPixels() = 0;
    virtual RenderOptions::Mode mode() const = 0;
    std::uint64_t framesDrawn() const { return frames_; }
    // Off, the render stage draws nothing; RenderFrame draws on demand (one shot at the end).
    bool drawEveryFrame = true;

    // The world's view: what lies at `viewCenter` is drawn at the canvas centre, and
    // 2 x orthographicSize world units fill the canvas height (the game's camera sets them).
    Vector2 viewCenter;
    float orthographicSize = 5;
    Color background{0.12f, 0.12f, 0.16f, 1};

protected:
    std::uint64_t frames_ = 0;

};

}  // namespace engine
