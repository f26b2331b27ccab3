#pragma once
// One pooled floating damage number: a label of sprite glyphs that rises, drifts and shrinks
// (eased as tweens are, but all numbers of a world advance together in the tween stage). Its
// float, tweens and delayed calls die when it goes back to its pool.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class DamageText : public engine::Component {
public:
    // The label of a monster hit: one sprite per character in the tier's style, behind the tier's
    // badge; a space stays a space. A tier outside 0..5 keeps the previous label.
    void CreateText(const std::string& text, int criticalIndex);
    // The label of damage the character took.
    void CreateText2(const std::string& text);

    // The label builders, for what the label would read.
    static std::string GlyphText(const std::string& text, int criticalIndex, bool& known);
    static std::string CharacterGlyphText(const std::string& text);

    std::string label;                          // rich text with inline sprites
    std::string plain;                          // the number as written, for the placeholder
    float labelScale = 1;
    engine::Animator* TextAnimator = nullptr;
    engine::SpriteRenderer* Glyphs = nullptr;   // placeholder drawing of the label

    void OnDisable() override;
    void LateUpdate() override;

    // Bumped whenever the number stops floating; a float started before is over.
    std::uint32_t floatGeneration() const { return floatGeneration_; }

private:
    void Float();

    std::uint32_t floatGeneration_ = 0;
};
