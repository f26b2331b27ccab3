/*
 * Turns a reward code and an amount into an icon, a count text and, when asked, a credit to the
 * player. SetItemInfo and SetItemInfo2 both run through Show and differ in the credit flag alone;
 * Show looks the code up in the cell table and in the item vocabulary and refuses it when neither
 * knows it. Costumes take their own path: the sheet row gives the index of the ownership flag in
 * the player data, and the stats are recomputed after it is set. Image and text may be null, so a
 * cell without any UI can still credit.
 */
#include "dungeons/DungeonRewardItem.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/ItemCode.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>

namespace {

struct CellCode {
    const char* code;
    const char* icon;
    bool whole;      // credited as the count cut toward zero
    bool credited;   // SetItemInfo credits it; the others are shown by SetItemInfo2 only
};

// The cut in whole takes effect only where credited is true as well, since Show tests both. The
// goldKey row is marked whole but not credited, so its count reaches GetItem uncut.
constexpr std::array<CellCode, 27> kCodes{{
    {"gold", "Gems/Gem/gold", false, true},
    {"dia", "Gems/Gem/dia", true, true},
    {"ruby", "Gems/Gem/ruby", true, true},
    {"reinforceStone", "Gems/Gem/reinforce", false, true},
    {"auraStone", "Gems/Gem/auraStone", false, true},
    {"soulStone", "Gems/Gem/soul", true, true},
    {"dice", "Gems/Gem/dice", true, true},
    {"dragonExtract", "Gems/Gem/dragonExtract", true, true},
    {"summonStone", "Gems/Gem/summon", true, true},
    {"hextechPotion", "Gems/Gem/hextechPotion", true, true},
    {"auraTicket", "Gems/ticket/aura", true, true},
    {"stoneKey", "Gems/Key/stoneKey", true, true},
    {"summonKey", "Gems/Key/summonKey", true, true},
    {"skillKey", "Gems/Key/skillKey", true, true},
    {"bossKey", "Gems/Key/bossKey", true, true},
    {"auraKey", "Gems/Key/auraKey", true, true},
    {"hextechKey", "Gems/Key/hextechKey", true, true},
    {"staffTicket", "Gems/Ticket/staff", true, false},
    {"bookTicket", "Gems/Ticket/book", true, false},
    {"hatTicket", "Gems/Ticket/hat", true, false},
    {"gloveTicket", "Gems/Ticket/glove", true, false},
    {"robeTicket", "Gems/Ticket/robe", true, false},
    {"ringTicket", "Gems/Ticket/ring", true, false},
    {"necklaceTicket", "Gems/Ticket/necklace", true, false},
    {"earringTicket", "Gems/Ticket/earring", true, false},
    // Credited through the item vocabulary, shown with the treasure key's icon.
    {"goldKey", "Gems/Key/goldKey", true, false},
    {"petStone", "Gems/Gem/petStone", false, false},
}};

// Exact, case-sensitive match. Null means the code has no icon here, which is not yet a refusal:
// the vocabulary may still know it.
const CellCode* Find(const std::string& type) {
    for (const CellCode& c : kCodes)
        if (type == c.code) return &c;
    return nullptr;
}

}  // namespace

bool DungeonRewardItem::Show(const std::string& type, double count, bool credit) {
    const CellCode* cell = Find(type);
    const bool vocabulary = ItemCode::Credits(type);
    if (!cell && !vocabulary) {
        engine::Debug::LogWarning("reward cell: unknown item code '" + type + "' is not shown");
        return false;
    }
    if (CountText)
        CountText->SetText(type == "gold" ? DataController::FormatNumberTwo(count, true) : GemsViewer::FormatN0(count));
    // A code known to the vocabulary alone has no row here, so the image keeps whatever sprite it
    // had before.
    if (ItemImage && cell) ItemImage->SetSprite(cell->icon);
    if (!credit) return true;
    GameController* game = GameController::Instance();
    // Still true, because the return value tells whether the cell could be shown, not whether the
    // credit went through.
    if (!game) {
        engine::Debug::LogError("reward cell: no game state, '" + type + "' not credited");
        return true;
    }
    // The cell's own codes keep their rounding; every other code is the vocabulary's.
    const bool own = cell && cell->credited;
    // With a count of 12.7, dia is credited as 12 and gold as 12.7. The text above was formatted
    // from the uncut count.
    game->GetItem(type, own && cell->whole ? std::trunc(count) : count);
    return true;
}

bool DungeonRewardItem::SetItemInfo(const std::string& type, double count) { return Show(type, count, true); }

bool DungeonRewardItem::SetItemInfo2(const std::string& type, double count) { return Show(type, count, false); }

bool DungeonRewardItem::SetCostumeInfo(const std::string& costumeName) {
    const CostumeInfoObj* row = nullptr;
    for (const CostumeInfoObj& r : GameData::tables().costumeInfo)
        if (r.name == costumeName) {
            row = &r;
            break;
        }
    std::vector<bool>& owned = DataController::playerData().isOwnCostumes;
    // The sheet's index addresses the ownership flags directly, so an index outside the saved
    // vector is refused like an unknown name, before the cell or the player data is touched.
    if (!row || row->index < 0 || row->index >= static_cast<int>(owned.size())) {
        engine::Debug::LogWarning("reward cell: no costume named '" + costumeName + "'; nothing granted");
        return false;
    }
    if (ItemImage) ItemImage->SetSprite("CharacterImage/" + row->name);
    if (CountText) CountText->SetText("1");
    // Granting a costume twice just sets the flag again. The flag has to be set before SetAbility,
    // or the recomputed stats would miss the new costume.
    owned[static_cast<std::size_t>(row->index)] = true;
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    return true;
}
