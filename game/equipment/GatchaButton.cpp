/*
 * Keeps the prices on one summon kind's draw buttons in step with the player's tickets and passes
 * a press on to the summon manager. The component refreshes when enabled and again on each
 * GatchaEvent until it is disabled. Display and press apply the same ticket test, so position b
 * has to mean the same batch in every price array.
 */
#include "equipment/GatchaButton.h"

#include "core/EventManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/GatchaManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void GatchaButton::OnEnable() {
    EventManager::GatchaEvent.Add(this, &GatchaButton::SetInfo);
    SetInfo();
}

void GatchaButton::OnDisable() { EventManager::GatchaEvent.Remove(this, &GatchaButton::SetInfo); }

int GatchaButton::GetTicketCount() const { return GatchaManager::TicketCount(index); }

void GatchaButton::SetInfo() {
    const auto& levels = DataController::playerData().gatchaLevels;
    const bool top = index >= 0 && index < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(index)] > 24;
    if (Gatcha30000Button) Gatcha30000Button->SetActive(top);
    const int tickets = GetTicketCount();
    const std::string type = EquipBand::TypeWord(index);
    for (std::size_t b = 0; b < GatchaFlow::kDraws.size(); ++b) {
        // With 35 tickets the first three batches show their ticket prices 1, 3 and 30, while the
        // last two show 150000 and 1500000 rubies.
        const bool ticket = tickets >= GatchaFlow::kTickets[b];
        if (PriceIcons[b]) PriceIcons[b]->SetSprite(ticket ? "Gems/ticket/" + type : "Gems/Gem/ruby");
        if (PriceTexts[b]) PriceTexts[b]->SetText(std::to_string(ticket ? GatchaFlow::kTickets[b] : kRubies[b]));
    }
}

void GatchaButton::Press(std::size_t b) {
    GatchaManager* manager = GatchaManager::Instance();
    if (!manager) return;
    const bool ticket = GetTicketCount() >= GatchaFlow::kTickets[b];
    manager->Gatcha(index, GatchaFlow::kDraws[b], ticket ? GatchaFlow::kTickets[b] : kRubies[b], ticket);
}
