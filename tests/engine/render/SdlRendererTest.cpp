/*
 * Checks the renderer by drawing a known scene and reading pixels back. The Offscreen fixture puts
 * a panel of one flat colour on a 720 x 1280 screen, so a widget placed on it shows up as pixels
 * of another colour. Tests add widgets or a sprite, step a frame to draw, then take ReadPixels and
 * probe it at places worked out from the widget's rectangle or the screen centre. The last test
 * uses the Null mode, which counts frames but yields no pixels.
 */
#include "engine/GameObject.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// Packs red into the top byte and alpha into the lowest, the layout the pixels are compared in.
// The panel colour (0.2, 0.3, 0.5, 1) becomes 51, 77, 128, 255, that is 0x334D80FF.
std::uint32_t Rgba(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// Pixels of the rectangle that are not the background colour, as a bit mask.
std::vector<bool> Ink(const PixelBuffer& px, const Rect& r, std::uint32_t background) {
    // Goes row by row and leaves out the far edges, so masks of equally large rectangles can be
    // compared bit by bit.
    std::vector<bool> mask;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            mask.push_back(px.At(x, y) != background);
    return mask;
}

double Share(const std::vector<bool>& mask) {
    return mask.empty() ? 0 : static_cast<double>(std::count(mask.begin(), mask.end(), true)) / mask.size();
}

// Declaration order matters: the renderer attaches to the world, the canvas comes next, and
// panelColour has to be set before the panel's initialiser reads it.
struct Offscreen {
    TestWorld w;
    Renderer& screen = Renderer::Attach(w.world(), {RenderOptions::Mode::Offscreen});
    Canvas& canvas = UI::NewCanvas("Canvas");
    const Color panelColour{0.2f, 0.3f, 0.5f, 1};
    Image& panel = UI::NewImage("Panel", canvas.gameObject(), {}, {600, 800}, {}, panelColour);
};

}  // namespace

TEST(SdlRenderer, DrawsAWidgetTreeWithKoreanTextOffscreenAndSavesItAsPng) {
    // Without such a font the glyph checks below would have nothing real to measure, so the test
    // is skipped before a world is built.
    if (!FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Offscreen f;
    ASSERT_EQ(f.screen.mode(), RenderOptions::Mode::Offscreen);
    auto& title = UI::NewText("Title", f.panel.gameObject(), {0, 300}, {560, 80}, "마법사의 모험", 44);
    title.color = Color::white();
    auto& other = UI::NewText("Other", f.panel.gameObject(), {0, 150}, {560, 80}, "용사와 보물상자", 44);
    other.color = Color::white();
    auto& rich = UI::NewText("Rich", f.panel.gameObject(), {0, 0}, {560, 120},
                             "<color=#FF6C67>빨강</color>\n<size=20>작은 글씨</size>", 40);
    UI::NewButton("Go", f.panel.gameObject(), {0, -300}, {240, 90}, "출발", "UI/Buttons/Btn_Red");
    f.w.Step();
    EXPECT_EQ(f.screen.framesDrawn(), 1u);

    auto px = f.screen.ReadPixels();
    ASSERT_TRUE(px);
    ASSERT_EQ(px->width, 720);
    ASSERT_EQ(px->height, 1280);
    std::uint32_t panel = Rgba(f.panelColour);
    // The 600 x 800 panel around the centre (360, 640) spans y 240 to 1040. Point 1020 is inside
    // it and clear of the title and the button, which reach 340 and 345 from the centre.
    EXPECT_EQ(px->At(360, 640 + 380), panel);                 // inside the panel, away from labels
    EXPECT_NE(px->At(10, 10), panel);                         // outside it

    // Real glyphs: some ink, far from a filled box, and two different texts look different
    // (missing glyphs would draw the same boxes for both).
    auto a = Ink(*px, title.rectTransform().CanvasRect(), panel);
    auto b = Ink(*px, other.rectTransform().CanvasRect(), panel);
    EXPECT_GT(Share(a), 0.04);
    EXPECT_LT(Share(a), 0.6);
    EXPECT_NE(a, b);

    // The colour tag reaches the pixels.
    Rect rr = rich.rectTransform().CanvasRect();
    int reddish = 0;
    for (int y = static_cast<int>(rr.y); y < static_cast<int>(rr.yMax()); ++y)
        for (int x = static_cast<int>(rr.x); x < static_cast<int>(rr.xMax()); ++x) {
            std::uint32_t p = px->At(x, y);
            // The tag colour FF6C67 is 255, 108, 103 and passes; white fails on green and blue,
            // and the panel fails with its red of 51.
            if ((p >> 24) > 200 && ((p >> 16) & 0xFF) < 140 && ((p >> 8) & 0xFF) < 140) ++reddish;
        }
    EXPECT_GT(reddish, 50);

    auto file = f.w.dataDir() / "shot.png";
    if (const char* keep = std::getenv("KEEP_SHOT")) file = keep;
    ASSERT_TRUE(f.screen.SaveScreenshot(file));
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 720);
    EXPECT_EQ(back->h, 1280);
    SDL_FreeSurface(back);
}

TEST(SdlRenderer, DrawsOnlyActiveWidgetsWithTheirAlphaAndFill) {
    Offscreen f;
    // Hidden and Clear are both red, so drawing either by mistake would change the panel's colour
    // at its centre.
    auto& hidden = UI::NewImage("Hidden", f.panel.gameObject(), {-200, 0}, {100, 100}, {}, {1, 0, 0, 1});
    auto& clear = UI::NewImage("Clear", f.panel.gameObject(), {0, 0}, {100, 100}, {}, {1, 0, 0, 0});
    auto& half = UI::NewImage("Half", f.panel.gameObject(), {200, 0}, {100, 100}, {}, {1, 1, 1, 1});
    half.SetFillAmount(0.5f);
    hidden.gameObject().SetActive(false);
    f.w.Step();
    auto px = f.screen.ReadPixels();
    ASSERT_TRUE(px);
    std::uint32_t panel = Rgba(f.panelColour);
    Vector2 h = hidden.rectTransform().CanvasCenter(), c = clear.rectTransform().CanvasCenter();
    Rect r = half.rectTransform().CanvasRect();
    EXPECT_EQ(px->At(static_cast<int>(h.x), static_cast<int>(h.y)), panel);
    EXPECT_EQ(px->At(static_cast<int>(c.x), static_cast<int>(c.y)), panel);
    // Half of 100 leaves the left 50 drawn: 10 in from the left is white, 10 in from the right
    // still shows the panel.
    EXPECT_EQ(px->At(static_cast<int>(r.x + 10), static_cast<int>(r.center().y)), 0xFFFFFFFFu);
    EXPECT_EQ(px->At(static_cast<int>(r.xMax() - 10), static_cast<int>(r.center().y)), panel);
}

TEST(SdlRenderer, DrawsWorldSpritesAsPlaceholdersWhereTheViewPutsThem) {
    Offscreen f;
    // The panel covers the point probed below, (320, 680), so it is switched off.
    f.panel.gameObject().SetActive(false);
    auto& body = GameObject::Create("Monster").AddComponent<SpriteRenderer>();
    body.sprite = "Monster/m1";
    body.color = {0, 1, 0, 1};
    body.transform().localPosition = {2, 0, 0};
    f.screen.viewCenter = {2, 0};                             // the camera looks at it
    f.w.Step();
    auto px = f.screen.ReadPixels();
    ASSERT_TRUE(px);
    std::uint32_t green = Rgba(body.color);
    // With the view centred on the sprite it is drawn around (360, 640); the probe lies 40 pixels
    // off that on both axes.
    EXPECT_EQ(px->At(360 - 40, 640 + 40), green);
    f.screen.viewCenter = {-10, 0};
    f.w.Step();
    px = f.screen.ReadPixels();
    EXPECT_NE(px->At(360 - 40, 640 + 40), green);
}

TEST(Renderer, HeadlessRunsGetTheNullRendererAndNoPixels) {
    TestWorld w;
    EXPECT_EQ(Renderer::ChooseMode(true, false), RenderOptions::Mode::Null);
    EXPECT_EQ(Renderer::ChooseMode(true, true), RenderOptions::Mode::Offscreen);
    Renderer& screen = Renderer::Attach(w.world(), {RenderOptions::Mode::Null});
    w.Step(3);
    EXPECT_EQ(screen.framesDrawn(), 3u);
    EXPECT_FALSE(screen.ReadPixels());
    EXPECT_FALSE(screen.SaveScreenshot(w.dataDir() / "none.png"));
    // Replacing the renderer unhooks the old one.
    Renderer& next = Renderer::Attach(w.world(), {RenderOptions::Mode::Null});
    w.Step();
    // The new renderer has its own count, which starts afresh: 1 and not 4.
    EXPECT_EQ(next.framesDrawn(), 1u);
    EXPECT_EQ(Renderer::Of(w.world()), &next);
}
