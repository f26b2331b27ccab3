#include "dungeons/DungeonRewardItem.h"

#include "data/DataController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {

// Thousands grouped with commas, as the "N0" format writes a whole number.
std::string Grouped(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
    std::string s = digits, out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && (s.size() - i) % 3 == 0) out += ',';
        out += s[i];
    }
    return value < 0 ? "-" + out : out;
}

const char* Icon(const std::string& type) {
    if (type == "gold") return "Gems/Gem/gold";
    if (type == "ruby") return "Gems/Gem/ruby";
    if (type == "dice") return "Gems/Gem/dice";
    if (type == "dia") return "Gems/Gem/dia";
    if (type == "reinforceStone") return "Gems/Gem/reinforceStone";
    return nullptr;
}

}  // namespace

void DungeonRewardItem::SetItemInfo(const std::string& type, double count) {
    GemData& gems = DataController::playerData().gemData;
    if (ItemCountText)
        ItemCountText->SetText(type == "gold" ? DataController::FormatNumberTwo(count, true) : Grouped(count));
    if (const char* icon = Icon(type); icon && ItemImage) ItemImage->SetSprite(icon);
    if (type == "gold")
        gems.gold += BigValue(count);
    else if (type == "ruby")
        gems.ruby += std::floor(count);
    else if (type == "dice")
        gems.dice += std::floor(count);
}

void DungeonRewardItem::SetItemInfo2(const std::string& type, double count) {
    if (ItemCountText) ItemCountText->SetText(Grouped(count));
    if (const char* icon = Icon(type); icon && ItemImage) ItemImage->SetSprite(icon);
}
