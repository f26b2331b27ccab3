/*
 * Prices the draw buttons from the player record and turns a press into a summon on the kind's
 * manager. While enabled, the component listens to GatchaEvent, so its prices follow changes in
 * tickets and level.
 */
#include "companions/CompanionGatchaButton.h"

#include "companions/AuraGatchaManager.h"
#include "companions/CompanionGatcha.h"
#include "companions/PetGatchaManager.h"
#include "core/EventManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CompanionGatchaButton::OnEnable() {
    EventManager::GatchaEvent.Add(this, &CompanionGatchaButton::SetInfo);
    SetInfo();
}

void CompanionGatchaButton::OnDisable() { EventManager::GatchaEvent.Remove(this, &CompanionGatchaButton::SetInfo); }

int CompanionGatchaButton::GetTicketCount() const { return DataController::playerData().gemData.*spec.tickets; }

void CompanionGatchaButton::SetInfo() {
    if (Gatcha30000Button) Gatcha30000Button->SetActive(DataController::playerData().*spec.level >= spec.top30000From);
    const int tickets = GetTicketCount();
    for (std::size_t b = 0; b < CompanionGatcha::kDraws.size(); ++b) {
        // Each button decides for itself: with 29 tickets the 30-draw button asks for 3 tickets,
        // while the 300-draw one, needing 30, shows rubies.
        const bool ticket = tickets >= CompanionGatcha::kTickets[b];
        if (GemImages[b]) GemImages[b]->SetSprite(ticket ? spec.ticketSprite : "Gems/Gem/ruby");
        if (PriceTexts[b])
            PriceTexts[b]->SetText(std::to_string(ticket ? CompanionGatcha::kTickets[b] : CompanionGatcha::kDraws[b] * spec.rubiesPerDraw));
    }
}

// Reads the tickets afresh instead of relying on the displayed price, using the same threshold as
// SetInfo. Without a manager the press does nothing.
void CompanionGatchaButton::Press(std::size_t b) {
    CompanionGatcha* manager = spec.instance();
    if (!manager) return;
    const bool ticket = GetTicketCount() >= CompanionGatcha::kTickets[b];
    manager->Gatcha(CompanionGatcha::kDraws[b], ticket ? CompanionGatcha::kTickets[b] : manager->RubyPrice(b), ticket);
}

AuraGatchaButton::AuraGatchaButton() : CompanionGatchaButton(AuraGatchaManager::kSpec) {}
PetGatchaButton::PetGatchaButton() : CompanionGatchaButton(PetGatchaManager::kSpec) {}
