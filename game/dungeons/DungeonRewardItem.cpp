#include "dungeons/DungeonRewardItem.h"

#include "data/DataController.h"
#include "startup/GemsViewer.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>
#include <utility>

void DungeonRewardItem::SetIcon(const std::string& type) {
    static const std::array<std::pair<const char*, const char*>, 20> kIcons{{
        {"dia", "Gems/Gem/dia"},
        {"ruby", "Gems/Gem/ruby"},
        {"gold", "Gems/Gem/gold"},
        {"dice", "Gems/Gem/dice"},
        {"dragonExtract", "Gems/Gem/dragonExtract"},
        {"summonStone", "Gems/Gem/summon"},
        {"reinforceStone", "Gems/Gem/reinforce"},
        {"soulStone", "Gems/Gem/soul"},
        {"auraStone", "Gems/Gem/auraStone"},
        {"hextechPotion", "Gems/Gem/hextechPotion"},
        {"staffTicket", "Gems/Ticket/staff"},
        {"bookTicket", "Gems/Ticket/book"},
        {"hatTicket", "Gems/Ticket/hat"},
        {"gloveTicket", "Gems/Ticket/glove"},
        {"robeTicket", "Gems/Ticket/robe"},
        {"ringTicket", "Gems/Ticket/ring"},
        {"necklaceTicket", "Gems/Ticket/necklace"},
        {"earringTicket", "Gems/Ticket/earring"},
        {"bossKey", "Gems/Key/bossKey"},
        {"skillKey", "Gems/Key/skillKey"},
    }};
    if (!ItemImage) return;
    for (const auto& [key, sprite] : kIcons)
        if (type == key) ItemImage->SetSprite(sprite);
}

void DungeonRewardItem::SetItemInfo(const std::string& type, double count) {
    if (CountText)
        CountText->text = type == "gold" ? DataController::FormatNumberTwo(count, true) : GemsViewer::FormatN0(count);
    SetIcon(type);
    GemData& gems = DataController::playerData().gemData;
    if (type == "gold")
        gems.gold += BigValue(count);
    else if (type == "ruby")
        gems.ruby += std::floor(count);
    else if (type == "dice")
        gems.dice += std::floor(count);
}

void DungeonRewardItem::SetItemInfo2(const std::string& type, double count) {
    if (CountText) CountText->text = GemsViewer::FormatN0(count);
    SetIcon(type);
}
