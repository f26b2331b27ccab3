/*
 * Tells the advanced relics from the hextech ones for code written once for both: two constant
 * tables, and sheet lookups that pick their sheet by comparing this with the advanced table. A
 * kind must therefore be passed by reference, as a copy of the advanced table would fail that
 * comparison and read the hextech sheets. Rows leave as copies in one common form, so callers hold
 * nothing that points into a sheet.
 */
#include "equipment/RelicKind.h"

#include "data/DataController.h"

// Asked again on every lookup, never cached; without a controller, or while it has no sheets, the
// loaded tables serve.
const GameData::Tables& RelicSheets() {
    const DataController* dc = DataController::Instance();
    return dc && dc->sheets() ? *dc->sheets() : GameData::tables();
}

std::string FormatText(std::string format, const std::string& value) {
    if (const std::size_t at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

namespace {

template <class T>
std::optional<RelicKind::Row> View(const std::vector<T>& rows, int index) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
    const T& r = rows[static_cast<std::size_t>(index)];
    return RelicKind::Row{r.title, r.info, r.growthValueRate, r.maxLevel};
}

template <class T>
std::vector<int> Targets(const std::vector<T>& rows) {
    std::vector<int> out;
    for (const T& r : rows) out.push_back(r.max_value);
    return out;
}

}  // namespace

const RelicKind& RelicKind::Advanced() {
    using P = PlayerRecordFields;
    // Made once on first use; its address is what the lookups below compare with. Tiers 0 to 4
    // have their gates at levels 100 to 500, so the last gate is also the level cap.
    static const RelicKind kind{
        .relics = 9, .counts = &P::advRelicCounts, .levels = &P::advRelicLevels, .tier = &P::advRelicLevel,
        .price = 500, .groupedPrices = false, .menuKey = "adv_relic", .rewardKind = EnumManager::RewardItem::AdvRelic,
        .drawTag = "get_adv_relic_", .guideKey = "adv_relic", .imagePath = "AdvRelic/", .q = 1.2f, .topTier = 5,
        .levelCap = 500, .levelTag = "ReinforceRelic", .tierTag = "AdvRelic AdvReinforce", .refreshHextechTab = true,
        .decomposeRubies = 500, .decomposeTag = "DecomposeRelic", .titleIsFormat = false, .unitsAtGateAndMax = false,
        .headerPrefix = "고급 유물 Lv."};
    return kind;
}

const RelicKind& RelicKind::Hextech() {
    using P = PlayerRecordFields;
    // Ten tiers put the last gate at 100 x (9 + 1) = 1000, again the level cap; change topTier and
    // levelCap together.
    static const RelicKind kind{
        .relics = 7, .counts = &P::hextechRelicCounts, .levels = &P::hextechRelicLevels, .tier = &P::hextechRelicLevel,
        .price = 2500, .groupedPrices = true, .menuKey = "hextech_relic",
        .rewardKind = EnumManager::RewardItem::HextechRelic, .drawTag = "get_hextech_relic_", .guideKey = nullptr,
        .imagePath = "HextechRelic/", .q = 1.5f, .topTier = 10, .levelCap = 1000, .levelTag = "ReinforceHexRelic",
        .tierTag = "HexRelic AdvReinforce", .refreshHextechTab = false, .decomposeRubies = 2500,
        .decomposeTag = "DecomposeHexRelic", .titleIsFormat = true, .unitsAtGateAndMax = true,
        .headerPrefix = "마법공학 유물 Lv."};
    return kind;
}

std::optional<RelicKind::Row> RelicKind::RowAt(int index) const {
    const GameData::Tables& t = RelicSheets();
    return this == &Advanced() ? View(t.advRelicInfo, index) : View(t.hextechRelicInfo, index);
}

int RelicKind::RowCount() const {
    const GameData::Tables& t = RelicSheets();
    return static_cast<int>(this == &Advanced() ? t.advRelicInfo.size() : t.hextechRelicInfo.size());
}

std::vector<int> RelicKind::TierTargets() const {
    const GameData::Tables& t = RelicSheets();
    return this == &Advanced() ? Targets(t.advRelicReinforceInfo) : Targets(t.hextechRelicReinforceInfo);
}
