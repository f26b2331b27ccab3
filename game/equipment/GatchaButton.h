#pragma once
// The five draw buttons of one summon kind: 10, 30, 300, 3,000 and 30,000 draws, paid in the
// kind's tickets (one per ten draws) while enough are held, else in rubies (50 a draw). The
// 30,000 button shows from summon level 25 on.

#include "equipment/GatchaFlow.h"

#include "engine/Component.h"

#include <array>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GatchaButton : public engine::Component {
public:
    void SetInfo();
    int GetTicketCount() const;
    void Gatcha10() { Press(0); }
    void Gatcha30() { Press(1); }
    void Gatcha300() { Press(2); }
    void Gatcha3000() { Press(3); }
    void Gatcha30000() { Press(4); }

    static constexpr std::array<int, 5> kRubies{500, 1500, 15000, 150000, 1500000};

    int index = 0;   // the kind
    std::array<engine::Image*, 5> PriceIcons{};
    std::array<engine::Text*, 5> PriceTexts{};
    engine::GameObject* Gatcha30000Button = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(std::size_t button);
};
