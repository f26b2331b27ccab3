#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// A real window on the display when there is one (the suite runs this test on a virtual X
// server of its own), else on SDL's offscreen video driver: the window code path either way.
struct Windowed {
    Windowed() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);   // no GL driver to load
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);   // nor one behind the window's surface
    }
    ~Windowed() {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
        ::unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
};

void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlWindow, MouseClicksPressButtonsEscapeIsTheBackKeyAndClosingQuits) {
#if defined(__SANITIZE_ADDRESS__)
    // Without a display, SDL's offscreen start-up leaks inside libraries it loads and unloads,
    // which the leak checker cannot name; the suite runs this test on Xvfb instead
    // (engine.window_on_a_virtual_display).
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "runs on a virtual X server: engine.window_on_a_virtual_display";
#endif
    Windowed env;
    TestWorld w;
    Renderer& screen = Renderer::Attach(w.world(), {RenderOptions::Mode::Window, 720, 1280, "test"});
    if (screen.mode() != RenderOptions::Mode::Window) GTEST_SKIP() << "SDL's offscreen video driver is missing";
    auto& canvas = UI::NewCanvas("Canvas");
    auto& button = UI::NewButton("Go", canvas.gameObject(), {0, 300}, {200, 100}, "출발");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    w.Step();

    // Window pixels are y-down: the button's centre (360, 940) on the canvas is (360, 340).
    Push(SDL_MOUSEBUTTONDOWN, 360, 340);
    Push(SDL_MOUSEBUTTONUP, 360, 340);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    w.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Push(SDL_MOUSEBUTTONDOWN, 360, 900);                     // nothing there
    Push(SDL_MOUSEBUTTONUP, 360, 900);
    w.Step();
    EXPECT_EQ(clicks, 1);

    auto px = screen.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->At(360 - 80, 940 + 40), 0xFFFFFFFFu);     // the button's white image
    EXPECT_TRUE(screen.SaveScreenshot(w.dataDir() / "window.png"));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    w.Step();
    EXPECT_TRUE(w.world().quitRequested());
}
