#include "battle/DamageText.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// One value moved as a single-value tween of the engine moves it (the same start, delay, end and
// easing rules), without a tween of its own: thousands of numbers float at once in a fight.
struct Track {
    float to = 0, duration = 0, delay = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    float from = 0;
    double elapsed = 0;
    bool fresh = true, started = false;

    // True once it has set its end value.
    bool Step(double frameDelta, float& value) {
        double dt = fresh ? 0.0 : frameDelta;
        fresh = false;
        if (delay > 0) {
            const double left = delay - dt;
            if (left > engine::Clock::kDueEpsilon) {
                delay = static_cast<float>(left);
                return false;
            }
            delay = 0;
            dt = std::max(0.0, -left);
        }
        if (!started) {
            started = true;
            from = value;
            value = from + (to - from) * engine::detail::Evaluate(ease, 0.0f);
        }
        elapsed += dt;
        if (elapsed + engine::Clock::kDueEpsilon >= duration) {
            value = from + (to - from) * 1.0f;
            return true;
        }
        value = from + (to - from) * engine::detail::Evaluate(ease, static_cast<float>(elapsed / duration));
        return false;
    }
};

// The label's pop: up to full size, a little back, then, after a pause, down to nothing.
const Track kScaleSteps[3] = {{1.0f, 0.16f, 0.0f, engine::Ease::OutSine},
                              {0.9f, 0.08f, 0.0f, engine::Ease::OutSine},
                              {0.0f, 0.2f, 0.16f, engine::Ease::OutSine}};

// Every floating number of a world, advanced together in the tween stage after the tweens, so a
// number made by a tween's callback floats from the same frame.
class NumberFloats {
public:
    static NumberFloats& Of(engine::World& world) {
        if (auto* f = world.Service<NumberFloats>()) return *f;
        return world.SetService(std::make_shared<NumberFloats>(world));
    }
    explicit NumberFloats(engine::World& world) : world_(world) {
        engine::TweenScheduler::Of(world);   // its pass first
        world.AddHook(engine::Stage::Tweens, [this] { Step(); });
    }

    struct Float {
        engine::Ref<DamageText> text;
        engine::Transform* place;
        std::uint32_t generation;
        Track x, y, scale;
        int scaleStep = 0;
        bool xDone = false, yDone = false;
    };
    void Add(Float f) { floats_.push_back(std::move(f)); }

private:
    void Step() {
        const double dt = world_.ClockState().deltaTime;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < floats_.size(); ++i) {
            Float& f = floats_[i];
            DamageText* text = f.text.get();
            if (!text || text->floatGeneration() != f.generation) continue;   // gone or stopped
            if (!f.xDone) f.xDone = f.x.Step(dt, f.place->localPosition.x);
            if (!f.yDone) f.yDone = f.y.Step(dt, f.place->localPosition.y);
            while (f.scaleStep < 3 && f.scale.Step(dt, text->labelScale))
                if (++f.scaleStep < 3) f.scale = kScaleSteps[f.scaleStep];
            if (f.xDone && f.yDone && f.scaleStep == 3) continue;
            if (kept != i) floats_[kept] = std::move(f);
            ++kept;
        }
        floats_.resize(kept);
    }

    engine::World& world_;
    std::vector<Float> floats_;
};

// Each character of a UTF-8 text (the Korean unit names are several bytes each), in order;
// every hit builds a label, so no list of pieces is made.
template <class F> void ForEachCharacter(std::string_view text, F&& fn) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        fn(text.substr(i, n));
        i += n;
    }
}

}  // namespace

std::string DamageText::GlyphText(const std::string& text, int criticalIndex, bool& known) {
    known = criticalIndex >= 0 && criticalIndex <= 5;
    if (!known) return {};
    const std::string tier = criticalIndex == 0 ? "" : "c" + std::to_string(criticalIndex);
    std::string out;
    out.reserve(24 + text.size() * (18 + tier.size()));
    if (!tier.empty()) out.append("<sprite name=\"").append(tier).append("\">");
    ForEachCharacter(text, [&](std::string_view c) {
        if (c == " ") {
            out += ' ';
            return;
        }
        out += "<sprite name=\"";
        if (!tier.empty()) out.append(tier).append("_");
        out.append(c).append("\"> ");
    });
    return out;
}

std::string DamageText::CharacterGlyphText(const std::string& text) {
    std::string out;
    ForEachCharacter(text, [&](std::string_view c) {
        if (c == " ")
            out += ' ';
        else
            out.append("<sprite name=\"CharacterDmg_").append(c).append("\"> ");
    });
    return out;
}

void DamageText::CreateText(const std::string& text, int criticalIndex) {
    bool known = false;
    std::string built = GlyphText(text, criticalIndex, known);
    if (known) {
        label = std::move(built);
        plain = text;
    }
    Float();
}

void DamageText::CreateText2(const std::string& text) {
    label = CharacterGlyphText(text);
    plain = text;
    if (TextAnimator) TextAnimator->Play("CombatTextAni", 0);
}

void DamageText::Float() {
    engine::Transform& t = transform();
    const engine::Vector3 at = t.localPosition;
    NumberFloats::Float f{this, &t, floatGeneration_, {}, {}, kScaleSteps[0]};
    f.x = {at.x + engine::Random::Range(-0.75f, 0.75f), 1, 0, engine::Ease::OutExpo};
    f.y = {at.y + engine::Random::Range(1.0f, 2.0f), 1, 0, engine::Ease::OutExpo};
    labelScale = 0.8f;
    NumberFloats::Of(gameObject().world()).Add(std::move(f));
}

void DamageText::LateUpdate() {
    if (!Glyphs) return;
    if (Glyphs->sprite != plain) Glyphs->sprite = plain;
    Glyphs->size = {0.3f * static_cast<float>(plain.size()) * labelScale, 0.5f * labelScale};
}

void DamageText::OnDisable() {
    CancelInvoke();
    ++floatGeneration_;   // its float stops where it stands
    engine::Tweens::Kill(gameObject());
}
