/*
 * Picks how a world is drawn and ties the renderer to the world's Render stage. Attach tries the
 * mode asked for, falls back from window to offscreen and then to NullRenderer, and so always
 * leaves the world with a renderer. Of finds it again through the world's service slot.
 */
#include "engine/render/Renderer.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

#include <cstdlib>

namespace engine {

namespace {

// The service slot holds this, so replacing the renderer also drops its render hook.
struct RendererSlot {
    std::shared_ptr<Renderer> renderer;
    HandlerId hook = 0;
};

}  // namespace

// Rows are stored from the top while canvasY counts from the bottom: at height 10, canvasY 0 reads
// row 9. The first byte lands in the highest bits, and a point outside gives 0.
std::uint32_t PixelBuffer::At(int x, int canvasY) const {
    int y = height - 1 - canvasY;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool Renderer::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

RenderOptions::Mode Renderer::ChooseMode(bool headless, bool wantPixels) {
    // An empty display variable counts as unset, so a run without a display goes on to the choice
    // below.
    if (!headless && DisplayAvailable()) return RenderOptions::Mode::Window;
    return wantPixels ? RenderOptions::Mode::Offscreen : RenderOptions::Mode::Null;
}

Renderer* Renderer::Of(World& world) {
    auto* slot = world.Service<RendererSlot>();
    return slot ? slot->renderer.get() : nullptr;
}

Renderer& Renderer::Attach(World& world, RenderOptions options) {
    std::shared_ptr<Renderer> made;
    if (options.mode != RenderOptions::Mode::Null) {
        auto sdl = SdlRenderer::Create(world, options);
        if (!sdl && options.mode == RenderOptions::Mode::Window) {
            Debug::LogWarning("no window could be opened; drawing offscreen");
            options.mode = RenderOptions::Mode::Offscreen;
            sdl = SdlRenderer::Create(world, options);
        }
        if (!sdl) Debug::LogWarning("no renderer could be made; running without pixels");
        made = std::move(sdl);
    }
    if (!made) made = std::make_shared<NullRenderer>();

    // The old hook holds a bare pointer to the old renderer, so it must go before SetService lets
    // the old slot be released.
    if (auto* old = world.Service<RendererSlot>()) world.RemoveHook(Stage::Render, old->hook);
    auto slot = std::make_shared<RendererSlot>();
    slot->renderer = made;
    Renderer* r = made.get();
    slot->hook = world.AddHook(Stage::Render, [r, &world] {
        if (r->drawEveryFrame) r->RenderFrame(world);
    });
    world.SetService(std::move(slot));
    return *r;
}

}  // namespace engine
