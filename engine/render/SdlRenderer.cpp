// Sections: creation | window events | the frame | the world | widgets | pixels out
#include "engine/render/SdlRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// World and widgets share this one canvas space; sx_ and sy_ then turn it into target pixels.
constexpr float kCanvasW = RectTransform::kCanvasWidth;
constexpr float kCanvasH = RectTransform::kCanvasHeight;

// Clamps before scaling, so a colour outside 0..1 saturates instead of wrapping round the byte.
// Rounding makes 0.5 give 128, where truncation would give 127.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Alpha is multiplied along with the colour, so a white tint with alpha 0.5 halves the opacity and
// leaves the hue alone.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Rect ToRect(const SDL_FRect& f) {
    int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
    int x1 = static_cast<int>(std::ceil(f.x + f.w)), y1 = static_cast<int>(std::ceil(f.y + f.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// On false `out` is left unset, so the caller must test the result before reading the key.
bool KeyOf(SDL_Keycode sym, KeyCode& out) {
    switch (sym) {
    // SDLK_AC_BACK is what the Android back button sends.
    case SDLK_ESCAPE: case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_KP_ENTER: out = KeyCode::KeypadEnter; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_DELETE: out = KeyCode::Delete; return true;
    case SDLK_TAB: out = KeyCode::Tab; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_LEFT: out = KeyCode::LeftArrow; return true;
    case SDLK_RIGHT: out = KeyCode::RightArrow; return true;
    case SDLK_UP: out = KeyCode::UpArrow; return true;
    case SDLK_DOWN: out = KeyCode::DownArrow; return true;
    default: return false;
    }
}

// Splits after each run of spaces, so wrapping breaks between words.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        // "go  to" splits into "go  " and "to", so the pieces joined again give the exact text.
        // Leading spaces become a piece of their own. The end is past `i` on each pass, so the
        // loop moves on.
        std::size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        while (j < s.size() && s[j] == ' ') ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Cuts UTF-8 text into characters, keeping bytes of the form 10xxxxxx with the lead byte before
// them; a three-byte Korean syllable stays one piece. DrawText uses this for words wider than
// their box.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------

SdlRenderer::SdlRenderer(const RenderOptions& options) : options_(options) {}

// Open returns early on failure without cleaning up: dropping `r` here runs the destructor, which
// frees whatever had been made by then.
std::shared_ptr<SdlRenderer> SdlRenderer::Create(World& world, const RenderOptions& options) {
    auto r = std::make_shared<SdlRenderer>(options);
    if (!r->Open(world)) return nullptr;
    return r;
}

bool SdlRenderer::Open(World& world) {
    // SDL needs a size of at least one pixel, so zero or negative options become 1.
    int w = std::max(1, options_.width), h = std::max(1, options_.height);
    if (options_.mode == RenderOptions::Mode::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogWarning(std::string("no video: ") + SDL_GetError());
            return false;
        }
        // Set only once the init has succeeded, so the destructor quits the subsystem exactly when
        // this renderer started it.
        videoStarted_ = true;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Debug::LogWarning(std::string("no window: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A system without an accelerated, vsynced renderer can still show the window through the
        // software one.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            Debug::LogWarning(std::string("no renderer for the window: ") + SDL_GetError());
            return false;
        }
        // Drawing and mouse positions in canvas pixels, letterboxed into the window.
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kCanvasW), static_cast<int>(kCanvasH));
        // SDL delivers SDL_TEXTINPUT events while text input is on; the destructor turns it off
        // again.
        SDL_StartTextInput();
        // The source handed to Input may outlive this renderer. The weak pointer expires with
        // alive_, so the lambda then does nothing instead of calling Pump on a destroyed object.
        std::weak_ptr<bool> alive = alive_;
        World* wp = &world;
        Input::Of(world).AddSource([this, alive, wp] {
            if (!alive.expired()) Pump(*wp);
        });
    } else {
        // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which lets
        // ReadPixels copy the rows unchanged.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            Debug::LogWarning(std::string("no offscreen surface: ") + SDL_GetError());
            return false;
        }
        // The renderer draws straight into surface_, so the surface has to outlive it.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Debug::LogWarning(std::string("no offscreen renderer: ") + SDL_GetError());
            return false;
        }
    }
    // In a window SDL's logical size does the scaling, so both factors come out as 1. Offscreen
    // they are target size over canvas size, each axis on its own: a target half as wide as the
    // canvas gives sx_ 0.5.
    int ow = w, oh = h;
    if (window_) ow = static_cast<int>(kCanvasW), oh = static_cast<int>(kCanvasH);
    sx_ = static_cast<float>(ow) / kCanvasW;
    sy_ = static_cast<float>(oh) / kCanvasH;
    // SDL's default draw mode overwrites pixels and ignores alpha; translucent fills need
    // blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fonts_ = std::make_unique<FontCache>(renderer_);
    return true;
}

// Tears down in reverse order of dependence: the input source, the textures and fonts, the
// renderer, its surface or window, then video. The members are tested first because Open may have
// stopped halfway.
SdlRenderer::~SdlRenderer() {
    *alive_ = false;
    // The input source tests for expiry, so dropping the sole strong reference is what switches it
    // off.
    alive_.reset();
    // SDL_DestroyRenderer also frees the textures of its renderer, so these must go before it or
    // the pointers would dangle.
    for (auto& [path, tex] : sprites_)
        if (tex) SDL_DestroyTexture(tex);
    // The font cache was built on renderer_, so it is released while that still exists.
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// fonts_ stays null until Open reaches its end, so a renderer that is not open answers false.
bool SdlRenderer::fontAvailable() const { return fonts_ && fonts_->available(); }

// ---- window events ----------------------------------------------------------------------

void SdlRenderer::Pump(World& world) {
    // Drains SDL's whole queue. Pointer, key and text input is queued on Input, while quit and
    // pause go to the world directly.
    Input& in = Input::Of(world);
    // The logical size makes SDL report the mouse in canvas pixels, but with y down; the flip
    // turns a click on the top edge into y = kCanvasH.
    auto canvas = [](int x, int y) { return Vector2{static_cast<float>(x), kCanvasH - static_cast<float>(y)}; };
    // A wheel event is sent with the pointer position, so this starts from the last known one and
    // follows the events of this batch, which are still only queued.
    Vector2 last = in.pointerPosition();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            world.Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Just the left button acts as a touch; the others are dropped.
            if (e.button.button == SDL_BUTTON_LEFT) {
                last = canvas(e.button.x, e.button.y);
                in.QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down : Input::PointerAction::Up,
                                last);
            }
            break;
        case SDL_MOUSEMOTION:
            last = canvas(e.motion.x, e.motion.y);
            in.QueuePointer(Input::PointerAction::Move, last);
            break;
        case SDL_MOUSEWHEEL:
            in.QueueScroll(last, static_cast<float>(e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k;
            // Auto-repeat is dropped, so holding a key queues one press and one release. Repeated
            // characters still come in as SDL_TEXTINPUT.
            if (KeyOf(e.key.keysym.sym, k) && !e.key.repeat) in.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            in.QueueText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // Losing the focus pauses the application and regaining it resumes, as when a phone
            // app goes to the background.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetApplicationPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationPaused(false);
            break;
        default:
            break;
        }
    }
}

// ---- the frame --------------------------------------------------------------------------

void SdlRenderer::RenderFrame(World& world) {
    // Set before drawing because DrawImage looks up its sprites through it. ReadPixels uses it
    // again later, so the world must still exist then.
    lastWorld_ = &world;
    DrawScene(world);
    if (window_) SDL_RenderPresent(renderer_);
    // Runs once per frame, after the last label is drawn. The redraw in ReadPixels goes through
    // DrawScene alone, so it neither ends a font frame nor counts in frames_.
    fonts_->EndFrame();
    ++frames_;
}

// Paints the full picture without presenting it, so that RenderFrame and ReadPixels can share it.
void SdlRenderer::DrawScene(World& world) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(renderer_);
    DrawWorld(world);
    // The order of the gathered items is the paint order: later ones cover earlier ones.
    for (const CanvasItem& item : Canvas::Gather(world)) DrawItem(item);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The canvas has y up and SDL has y down, so the box's upper edge y + h becomes the screen top. At
// scale 1 a box at y 100 with height 50 starts at kCanvasH - 150.
SDL_FRect SdlRenderer::ToScreen(float x, float y, float w, float h) const {
    return {x * sx_, (kCanvasH - (y + h)) * sy_, w * sx_, h * sy_};
}

void SdlRenderer::FillRect(const SDL_FRect& r, Color c) {
    // Skips fills that would leave no mark, so callers may pass transparent colours and empty
    // boxes.
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderFillRectF(renderer_, &r);
}

// Builds one triangle from the centre for each pair of neighbouring rim points. The rim is not
// closed here: a full circle must repeat its first point at the end. The size test also keeps
// `rim.size() - 1` from wrapping on an empty rim.
void SdlRenderer::FillFan(float cx, float cy, const std::vector<SDL_FPoint>& rim, Color c) {
    if (rim.size() < 2 || c.a <= 0) return;
    SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    std::vector<SDL_Vertex> v;
    v.reserve((rim.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        v.push_back({{cx, cy}, col, {0, 0}});
        v.push_back({rim[i], col, {0, 0}});
        v.push_back({rim[i + 1], col, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::DrawLabel(const std::string& name, const SDL_FRect& box, Color fill, bool corner) {
    // Smaller boxes have no room for readable text. The limit of 24 also keeps `box.w - 4`
    // positive below.
    if (name.empty() || box.w < 24 || box.h < 12) return;
    // Shows the part after the last slash: "ui/icons/star" becomes "star", and a name without a
    // slash stays whole.
    std::string shown = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    // A centred label grows with its box within 10 to 18 pixels: height 50 gives 15, height 20
    // gives 10, height 100 gives 18.
    int size = corner ? 11 : static_cast<int>(std::clamp(box.h * 0.3f, 10.0f, 18.0f));
    auto drawn = fonts_->Text(shown, size, false, false);
    if (!drawn.texture) return;
    // Perceived brightness picks the ink: yellow scores 0.89 and gets dark text, pure blue scores
    // 0.11 and gets light text.
    float lum = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    Uint8 ink = lum > 0.5f ? 20 : 235;
    // Colour and alpha modulation stay on a texture between draws, so both are set here whatever
    // the last draw left.
    SDL_SetTextureColorMod(drawn.texture, ink, ink, ink);
    SDL_SetTextureAlphaMod(drawn.texture, 255);
    // A name that is too long is cut at the right, not squeezed, since source and destination use
    // the same width: 120 pixels of text in a box of 84 show their first 80.
    float w = std::min(static_cast<float>(drawn.width), box.w - 4);
    SDL_Rect src{0, 0, static_cast<int>(w), drawn.height};
    SDL_FRect dst{corner ? box.x + 2 : box.x + (box.w - w) / 2,
                  corner ? box.y + 1 : box.y + (box.h - static_cast<float>(drawn.height)) / 2, w,
                  static_cast<float>(drawn.height)};
    SDL_RenderCopyF(renderer_, drawn.texture, &src, &dst);
}

SDL_Texture* SdlRenderer::Sprite(World& world, const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    // Anything but an existing .png leaves `tex` null, and the caller then draws a placeholder.
    if (auto file = world.Assets().Resolve(path); file && file->extension() == ".png") {
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) {
            tex = SDL_CreateTextureFromSurface(renderer_, s);
            // The texture has its own copy of the pixels, so the surface can go at once.
            SDL_FreeSurface(s);
        }
    }
    // Failures are stored too, so a missing picture costs one lookup and not one per frame.
    sprites_[path] = tex;
    return tex;
}

// ---- the world --------------------------------------------------------------------------

void SdlRenderer::DrawWorld(World& world) {
    struct Item {
        Visual v;
        Vector3 pos;
        Vector3 scale;
        std::size_t order;
    };
    std::vector<Item> items;
    std::size_t n = 0;
    for (Component* c : Drawable::All(world)) {
        // A cross-cast: Component and Drawable are separate bases of the same object.
        auto* d = dynamic_cast<Drawable*>(c);
        if (!d || !c->isActiveAndEnabled()) continue;
        Visual v;
        // A drawable can decline, as SpriteRenderer does when it is fully transparent.
        if (!d->Describe(v)) continue;
        items.push_back(Item{std::move(v), c->transform().position(), c->transform().lossyScale(), n++});
    }
    // sortingOrder decides first and depth only breaks its ties. The sort is stable, so drawables
    // equal in both keep the order in which they were collected.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.v.sortingOrder != b.v.sortingOrder) return a.v.sortingOrder < b.v.sortingOrder;
        return a.pos.z > b.pos.z;    // farther first
    });
    // Zero would divide by zero below and a negative size would mirror the view, so both fall back
    // to 5.
    float ortho = orthographicSize > 0 ? orthographicSize : 5;
    float ppu = kCanvasH / (2 * ortho);        // canvas units per world unit
    for (const Item& it : items) {
        // A mirrored object has a negative scale, but its box needs a positive size; the sign of x
        // comes back in `flip`.
        float w = std::fabs(it.v.size.x * it.scale.x) * ppu, h = std::fabs(it.v.size.y * it.scale.y) * ppu;
        float cx = kCanvasW / 2 + (it.pos.x - viewCenter.x) * ppu;
        float cy = kCanvasH / 2 + (it.pos.y - viewCenter.y) * ppu;
        SDL_FRect box = ToScreen(cx - w / 2, cy - h / 2, w, h);
        // Skips boxes wholly outside the target, before any sprite is loaded for them.
        if (box.x > kCanvasW * sx_ || box.y > kCanvasH * sy_ || box.x + box.w < 0 || box.y + box.h < 0) continue;
        // Two mirrorings cancel out: flipX on an object with negative x scale is drawn unflipped.
        bool flip = it.v.flipX != (it.scale.x < 0);
        if (SDL_Texture* tex = Sprite(world, it.v.name)) {
            SDL_SetTextureColorMod(tex, Byte(it.v.color.r), Byte(it.v.color.g), Byte(it.v.color.b));
            SDL_SetTextureAlphaMod(tex, Byte(it.v.color.a));
            SDL_RenderCopyExF(renderer_, tex, nullptr, &box, 0, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            // A real picture replaces the whole placeholder, facing mark and label included.
            continue;
        }
        if (it.v.round) {
            std::vector<SDL_FPoint> rim;
            // Steps of 10 degrees give 37 points, the last repeating the first to close the fan.
            // Unequal width and height make an ellipse.
            for (int a = 0; a <= 36; ++a) {
                float t = static_cast<float>(a) / 36 * 2 * Mathf::PI;
                rim.push_back({box.x + box.w / 2 + std::cos(t) * box.w / 2, box.y + box.h / 2 + std::sin(t) * box.h / 2});
            }
            FillFan(box.x + box.w / 2, box.y + box.h / 2, rim, it.v.color);
        } else {
            FillRect(box, it.v.color);
        }
        // A facing mark, so flips show on placeholders.
        SDL_FRect nose{flip ? box.x : box.x + box.w * 0.85f, box.y + box.h * 0.4f, box.w * 0.15f, box.h * 0.2f};
        // Half the brightness at the same alpha. On a box 100 wide the mark covers 85 to 100, or 0
        // to 15 when flipped.
        FillRect(nose, Mul(it.v.color, {0.5f, 0.5f, 0.5f, 1}));
        DrawLabel(it.v.name, box, it.v.color, false);
    }
}

// ---- widgets ----------------------------------------------------------------------------

void SdlRenderer::DrawItem(const CanvasItem& item) {
    // This overlap only decides whether the item can be seen at all; the clip set below is the
    // wider item.clip.
    Rect clip = item.clip.Intersect(item.rect);
    if (clip.width <= 0 || clip.height <= 0) return;
    Color tint = Color::white();
    if (auto* s = item.graphic->gameObject().GetComponent<Selectable>()) tint = s->Tint();
    // The alphas multiply: 0.5 from the item and 0.5 from the fade leave a quarter of the opacity.
    tint.a *= item.alpha * item.graphic->fadeAlpha;
    if (tint.a <= 0) return;
    // Clips to item.clip and not to the item's own rectangle, so text may run past its rectangle
    // but not past the clip around it.
    SDL_Rect c = ToRect(ToScreen(item.clip.x, item.clip.y, item.clip.width, item.clip.height));
    SDL_RenderSetClipRect(renderer_, &c);
    if (auto* img = dynamic_cast<const Image*>(item.graphic)) DrawImage(*img, item, tint);
    else if (auto* txt = dynamic_cast<const Text*>(item.graphic)) DrawText(*txt, item, tint);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawImage(const Image& image, const CanvasItem& item, Color tint) {
    Color c = Mul(image.color, tint);
    if (c.a <= 0) return;
    float fill = Mathf::Clamp01(image.fillAmount);
    if (fill <= 0) return;
    Rect r = item.rect;
    SDL_Texture* tex = lastWorld_ ? Sprite(*lastWorld_, image.sprite) : nullptr;

    // A full circle is simply the whole rectangle and takes the ordinary path below.
    if (image.fillMethod == Image::FillMethod::Radial360 && fill < 1) {
        SDL_FRect box = ToScreen(r.x, r.y, r.width, r.height);
        float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        std::vector<SDL_FPoint> rim;
        // One step per 4 degrees: half a circle takes 45. Small fills still get two.
        int steps = std::max(2, static_cast<int>(std::ceil(fill * 90)));
        for (int i = 0; i <= steps; ++i) {
            float a = fill * 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
            // Angle 0 points up, since screen y runs down, and grows clockwise; fillFromEnd
            // mirrors x to go the other way. A fill of 0.25 ends pointing right.
            float dx = std::sin(a) * (image.fillFromEnd ? -1.0f : 1.0f), dy = -std::cos(a);
            // Finds how far the ray runs to the rectangle's edge: the nearer of its side and top
            // or bottom hits. In a 100 by 60 box, 45 degrees gives 70.7 and 42.4, so it meets the
            // top. 1e9 avoids dividing by almost zero.
            float t = std::min(std::fabs(dx) > 1e-6f ? box.w / 2 / std::fabs(dx) : 1e9f,
                               std::fabs(dy) > 1e-6f ? box.h / 2 / std::fabs(dy) : 1e9f);
            rim.push_back({cx + dx * t, cy + dy * t});
        }
        FillFan(cx, cy, rim, c);
        return;
    }

    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;   // the kept part of the image, y up
    if (fill < 1) {
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            // A fill of 0.3 keeps 0 to 0.3, or 0.7 to 1 from the end.
            if (image.fillFromEnd) u0 = 1 - fill; else u1 = fill;
        } else {
            // v runs upwards, so the vertical fill rises from the bottom unless fillFromEnd is
            // set.
            if (image.fillFromEnd) v0 = 1 - fill; else v1 = fill;
        }
    }
    // The same cut applies to the rectangle and the texture, so a partial fill uncovers the
    // picture instead of squashing it.
    Rect part{r.x + r.width * u0, r.y + r.height * v0, r.width * (u1 - u0), r.height * (v1 - v0)};
    SDL_FRect box = ToScreen(part.x, part.y, part.width, part.height);
    if (tex) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Texture rows run downwards, hence 1 - v1: a vertical fill of 0.25 on a texture 200 high
        // reads rows 150 to 200. Very thin parts still read one pixel.
        SDL_Rect src{static_cast<int>(u0 * static_cast<float>(tw)), static_cast<int>((1 - v1) * static_cast<float>(th)),
                     std::max(1, static_cast<int>((u1 - u0) * static_cast<float>(tw))),
                     std::max(1, static_cast<int>((v1 - v0) * static_cast<float>(th)))};
        SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(tex, Byte(c.a));
        SDL_RenderCopyF(renderer_, tex, &src, &box);
        return;
    }
    FillRect(box, c);
    if (!image.sprite.empty()) {
        // A placeholder: an outline and the sprite's name.
        SDL_SetRenderDrawColor(renderer_, Byte(c.r * 0.6f), Byte(c.g * 0.6f), Byte(c.b * 0.6f), Byte(c.a));
        SDL_RenderDrawRectF(renderer_, &box);
        DrawLabel(image.sprite, box, c, true);   // in the corner, clear of the widget's own label
    }
}

void SdlRenderer::DrawText(const Text& text, const CanvasItem& item, Color tint) {
    if (text.text.empty() || !fonts_->available()) return;
    struct Piece {
        std::string s;
        const TextRun* run;
        int px;          // font pixels
        float w;         // canvas units
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
        float advance = 0;
    };
    // The pieces point at runs inside `source`, so it has to stay unchanged until drawing is done.
    std::vector<TextLine> source = text.Lines();
    Rect r = item.rect;
    float maxW = text.wrap ? r.width : 1e9f;
    std::vector<Line> lines;
    // Layout is in canvas units but glyphs are made at target pixels: size 32 at half scale uses a
    // 16-pixel font.
    auto fontPx = [this](float size) { return std::max(1, static_cast<int>(std::lround(size * sy_))); };
    // Measures at the real font size and converts back, so line breaks match what is drawn.
    auto width = [&](const std::string& s, const TextRun& run) {
        return static_cast<float>(fonts_->Width(s, fontPx(run.size), run.bold || text.bold, run.italic)) / sx_;
    };
    for (const TextLine& src : source) {
        // Each source line opens a line even without runs, so blank lines keep their place.
        lines.emplace_back();
        auto add = [&](const std::string& s, const TextRun& run, float w) {
            Line& cur = lines.back();
            // A break needs something already on the line, so a piece wider than the box does not
            // leave an empty line before it. At width 250 of 300, a piece of 60 moves down.
            if (text.wrap && cur.width > 0 && cur.width + w > maxW) {
                // Copied first, because emplace_back may move the vector and leave `cur` dangling.
                // The wrapped line inherits the spacing of its source line.
                float pct = cur.advance;
                lines.emplace_back();
                lines.back().advance = pct;
            }
            Line& line = lines.back();
            // Neighbouring words of one run are joined, so they are drawn as one texture.
            if (!line.pieces.empty() && line.pieces.back().run == &run) {
                line.pieces.back().s += s;
                line.pieces.back().w += w;
            } else {
                line.pieces.push_back({s, &run, fontPx(run.size), w});
            }
            line.width += w;
            line.height = std::max(line.height, static_cast<float>(fonts_->LineSkip(fontPx(run.size))) / sy_);
        };
        lines.back().advance = src.lineHeight;
        for (const TextRun& run : src.runs) {
            if (!run.sprite.empty()) {
                // The leading \x01 marks an inline sprite for the drawing loop; it takes a square
                // of the run's size.
                add("\x01" + run.sprite, run, run.size);
                continue;
            }
            for (const std::string& word : Words(run.text)) {
                float w = width(word, run);
                if (text.wrap && w > maxW) {
                    // A word wider than the whole box is added character by character, so it can
                    // break anywhere.
                    for (const std::string& cp : CodePoints(word)) add(cp, run, width(cp, run));
                } else {
                    add(word, run, w);
                }
            }
        }
    }
    float total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        // A line without pieces has no height yet and takes that of the base font size.
        if (l.height <= 0) l.height = static_cast<float>(fonts_->LineSkip(fontPx(text.fontSize))) / sy_;
        l.height *= text.lineSpacing;
        // Advance is a percentage and the last line counts at full height: two lines of 40 at 150
        // give 60 + 40 = 100.
        total += i + 1 < lines.size() ? l.height * l.advance / 100 : l.height;
    }
    // The alignment value is row times 3 plus column, from the top left: 5 is middle row, right
    // column.
    int row = static_cast<int>(text.alignment) / 3, col = static_cast<int>(text.alignment) % 3;
    // y points up, so the block hangs down from `top`: half its height above the centre, or its
    // full height above the lower edge.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.y + total;
    for (const Line& l : lines) {
        float x = col == 0 ? r.x : col == 1 ? r.center().x - l.width / 2 : r.xMax() - l.width;
        for (const Piece& p : l.pieces) {
            Color c = Mul(p.run->color, tint);
            float bottom = top - l.height;
            if (!p.s.empty() && p.s[0] == '\x01') {
                float s = p.run->size;
                FillRect(ToScreen(x, bottom + (l.height - s) / 2, s, s), c);
            } else if (auto drawn = fonts_->Text(p.s, p.px, p.run->bold || text.bold, p.run->italic); drawn.texture) {
                SDL_SetTextureColorMod(drawn.texture, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(drawn.texture, Byte(c.a));
                // Back to canvas units, so that ToScreen restores the texture's own pixel size and
                // the glyphs are not rescaled.
                float h = static_cast<float>(drawn.height) / sy_;
                SDL_FRect dst = ToScreen(x, bottom, static_cast<float>(drawn.width) / sx_, h);
                SDL_RenderCopyF(renderer_, drawn.texture, nullptr, &dst);
            }
            // Moves by the measured width even when nothing was drawn, so later pieces stay where
            // the layout put them.
            x += p.w;
        }
        top -= l.height * l.advance / 100;
    }
}

// ---- pixels out -------------------------------------------------------------------------

std::optional<PixelBuffer> SdlRenderer::ReadPixels() {
    PixelBuffer out;
    // The offscreen surface still holds the last frame, so nothing is redrawn. Rows are copied
    // singly because the surface's pitch may be wider than its pixels.
    if (surface_) {
        out.width = surface_->w;
        out.height = surface_->h;
        out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
        for (int y = 0; y < out.height; ++y)
            std::memcpy(&out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4],
                        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        static_cast<std::size_t>(out.width) * 4);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        return out;
    }
    // Before the first RenderFrame there is no world to draw again.
    if (!renderer_ || !lastWorld_) return std::nullopt;
    // A window's back buffer is undefined after presenting: draw the last frame again.
    DrawScene(*lastWorld_);
    if (SDL_GetRendererOutputSize(renderer_, &out.width, &out.height) != 0) return std::nullopt;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    // With a logical size set, a read covers just the letterboxed viewport. Turning it off reads
    // the whole output, bars included.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    int ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
    // Restored before the result is checked, so a failed read does not leave later frames
    // unscaled.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kCanvasW), static_cast<int>(kCanvasH));
    if (ok != 0) return std::nullopt;
    return out;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    auto px = ReadPixels();
    if (!px || px->width == 0) {
        Debug::LogWarning("screenshot: no frame to save");
        return false;
    }
    // The fast setting: the default deflate and filter search cost more than the fast run they show.
    png_image image{};
    // libpng refuses an image whose version field does not match.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(px->width);
    image.height = static_cast<png_uint_32>(px->height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The first 0 means no conversion to 8 bits, the second that the rows are tightly packed, as
    // ReadPixels leaves them.
    const bool ok = png_image_write_to_file(&image, file.string().c_str(), 0, px->rgba.data(), 0, nullptr) != 0;
    if (!ok) Debug::LogWarning("screenshot " + file.string() + " not written: " + image.message);
    png_image_free(&image);
    return ok;
}

}  // namespace engine
