#include "battle/DamageText.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace {

// The characters of a UTF-8 text (the Korean unit names are several bytes each).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string DamageText::GlyphText(const std::string& text, int criticalIndex, bool& known) {
    known = criticalIndex >= 0 && criticalIndex <= 5;
    if (!known) return {};
    const std::string tier = criticalIndex == 0 ? "" : "c" + std::to_string(criticalIndex);
    std::string out = tier.empty() ? "" : "<sprite name=\"" + tier + "\">";
    for (const std::string& c : Characters(text)) {
        if (c == " ")
            out += " ";
        else
            out += "<sprite name=\"" + (tier.empty() ? c : tier + "_" + c) + "\"> ";
    }
    return out;
}

std::string DamageText::CharacterGlyphText(const std::string& text) {
    std::string out;
    for (const std::string& c : Characters(text)) out += c == " " ? " " : "<sprite name=\"CharacterDmg_" + c + "\"> ";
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
    engine::Tweens::MoveLocalX(t, at.x + engine::Random::Range(-0.75f, 0.75f), 1).SetEase(engine::Ease::OutExpo);
    engine::Tweens::MoveLocalY(t, at.y + engine::Random::Range(1.0f, 2.0f), 1).SetEase(engine::Ease::OutExpo);
    labelScale = 0.8f;
    engine::GameObject* self = &gameObject();
    auto get = [this] { return labelScale; };
    auto set = [this](float v) { labelScale = v; };
    engine::Tweens::To(self, get, set, 1.0f, 0.16f).SetEase(engine::Ease::OutSine).OnComplete([this, self, get, set] {
        engine::Tweens::To(self, get, set, 0.9f, 0.08f).SetEase(engine::Ease::OutSine).OnComplete([self, get, set] {
            engine::Tweens::To(self, get, set, 0.0f, 0.2f).SetEase(engine::Ease::OutSine).SetDelay(0.16f);
        });
    });
}

void DamageText::LateUpdate() {
    if (!Glyphs) return;
    Glyphs->sprite = plain;
    Glyphs->size = {0.3f * static_cast<float>(plain.size()) * labelScale, 0.5f * labelScale};
}

void DamageText::OnDisable() {
    CancelInvoke();
    engine::Tweens::Kill(gameObject());
}
