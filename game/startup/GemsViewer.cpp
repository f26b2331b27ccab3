/*
 * Turns one currency of the player record into label text and keeps a label in step with it.
 * TextOf picks the field and its format, SetText writes the result, and the two event handlers
 * decide whether a change concerns this viewer. The handlers are attached only between OnEnable
 * and OnDisable, so a hidden label does no work and catches up when it is shown again.
 */
#include "startup/GemsViewer.h"

#include "core/EventManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

std::string GemsViewer::FormatN0(double value) {
    // Infinity and NaN have no digits to group, so they show as zero.
    if (!std::isfinite(value)) return "0";
    double rounded = std::round(value);
    bool negative = rounded < 0;
    // The digits come from the absolute value, so a minus sign can't shift the groups of three; it
    // is put back at the end.
    std::string digits = DataController::WholeNumberText(std::fabs(rounded));
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567, n
        // is 7, so commas precede i = 1 and i = 4, giving "1,234,567". The test i > 0 prevents a
        // leading comma when n itself is such a multiple.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative && rounded != 0 ? "-" + out : out;
}

std::string GemsViewer::TextOf(EnumManager::Gems type) {
    using G = EnumManager::Gems;
    const PlayerData& record = DataController::playerData();
    const GemData& g = record.gemData;
    auto units = [](double v) { return DataController::FormatNumberTwo(v, true); };
    auto key = [](int v) { return std::to_string(v) + " / 5"; };
    switch (type) {
    case G::Gold: return DataController::FormatNumberTwo(g.gold, true);
    case G::Dia: return FormatN0(g.dia);
    case G::Ruby: return FormatN0(g.ruby);
    case G::LevelStone: {
        // Level stones are counted by the controller instead of being read from the record;
        // without a controller the label shows 0.
        auto* data = DataController::Instance();
        return FormatN0(data ? data->GetLevelStoneCount() : 0);
    }
    case G::ReinforceStone: return units(g.reinforceStone);
    case G::SoulStone: return FormatN0(g.soulStone);
    case G::Dice: return FormatN0(g.dice);
    case G::DragonExtract: return FormatN0(g.dragonExtract);
    case G::SummonStone: return FormatN0(g.summonStone);
    case G::DungeonStoneKey: return key(g.stoneKey);
    case G::DungeonSummonKey: return key(g.summonKey);
    case G::DungeonSkillKey: return key(g.skillKey);
    case G::DungeonBossKey: return key(g.bossKey);
    case G::DungeonGoldKey: return key(g.goldKey);
    case G::AuraKey: return key(g.auraKey);
    case G::HextechKey: return key(g.hextechKey);
    case G::StaffTicket: return FormatN0(g.staffGatchaTicket);
    case G::BookTicket: return FormatN0(g.bookGatchaTicket);
    case G::HatTicket: return FormatN0(g.HatGatchaTicket);
    case G::GloveTicket: return FormatN0(g.GloveGatchaTicket);
    case G::RobeTicket: return FormatN0(g.RobeGatchaTicket);
    case G::RingTicket: return FormatN0(g.RingGatchaTicket);
    case G::NecklaceTicket: return FormatN0(g.NecklaceGatchaTicket);
    case G::EarringTicket: return FormatN0(g.EarringGatchaTicket);
    case G::AuraTicket: return FormatN0(g.AuraGatchaTicket);
    case G::PetTicket: return FormatN0(g.PetGatchaTicket);
    case G::Mileage: return FormatN0(g.mileage);
    case G::EventGoods: return FormatN0(record.event_goods);
    case G::GuildCoin: return FormatN0(g.guild_coin);
    case G::CostumeCoin: return FormatN0(g.costume_coin);
    case G::AuraStone: return units(g.auraStone);
    case G::HextechPotion: return FormatN0(g.hextechPotion);
    case G::PetStone: return units(g.petStone);
    case G::All: break;
    }
    return {};
}

void GemsViewer::SetText() {
    // A viewer set to All has no single amount, so its label keeps the text it has.
    if (!GemCountText || Type == EnumManager::Gems::All) return;
    GemCountText->SetText(TextOf(Type));
}

void GemsViewer::RefreshGemsCount(EnumManager::Gems type) {
    if (type == EnumManager::Gems::All || type == Type) SetText();
}

void GemsViewer::RefreshGatchaGems() {
    using G = EnumManager::Gems;
    // The summon event carries no currency, so the viewer's own type decides: just ruby and the
    // summon tickets are rewritten.
    switch (Type) {
    case G::Ruby: case G::StaffTicket: case G::BookTicket: case G::HatTicket: case G::GloveTicket:
    case G::RobeTicket: case G::RingTicket: case G::NecklaceTicket: case G::EarringTicket: case G::AuraTicket:
    case G::PetTicket:
        SetText();
        break;
    default: break;
    }
}

void GemsViewer::Awake() {
    if (!GemCountText) GemCountText = gameObject().GetComponent<engine::Text>();
}

void GemsViewer::OnEnable() {
    // Changes made while the label was inactive raised events it didn't hear, so the text is
    // brought up to date here.
    SetText();
    EventManager::RefreshGemEvent.Add(this, &GemsViewer::RefreshGemsCount);
    EventManager::GatchaEvent.Add(this, &GemsViewer::RefreshGatchaGems);
}

void GemsViewer::OnDisable() {
    EventManager::RefreshGemEvent.Remove(this, &GemsViewer::RefreshGemsCount);
    EventManager::GatchaEvent.Remove(this, &GemsViewer::RefreshGatchaGems);
}
