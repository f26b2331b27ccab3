#pragma once
// The five draw buttons of the aura or pet summon: 10, 30, 300, 3,000 and 30,000 draws, each paid
// in the kind's tickets (1, 3, 30, 300, 3,000) while that many are held, else in rubies at the
// kind's price; never mixed. The 30,000 button shows from the kind's stored server level on.

#include "engine/Component.h"

#include <array>
#include <cstddef>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct GatchaSpec;

class CompanionGatchaButton : public engine::Component {
public:
    explicit CompanionGatchaButton(const GatchaSpec& gatcha) : spec(gatcha) {}
    void SetInfo();
    int GetTicketCount() const;
    void Gatcha10() { Press(0); }
    void Gatcha30() { Press(1); }
    void Gatcha300() { Press(2); }
    void Gatcha3000() { Press(3); }
    void Gatcha30000() { Press(4); }

    const GatchaSpec& spec;
    std::array<engine::Image*, 5> GemImages{};
    std::array<engine::Text*, 5> PriceTexts{};
    engine::GameObject* Gatcha30000Button = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(std::size_t button);
};

class AuraGatchaButton : public CompanionGatchaButton {
public:
    AuraGatchaButton();
};

class PetGatchaButton : public CompanionGatchaButton {
public:
    PetGatchaButton();
};
