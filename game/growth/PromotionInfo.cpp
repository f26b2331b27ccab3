/*
 * Shows the player's promotion circle with its trial boss and bonuses, and opens the trial.
 * SetPromotionInfo takes the promotion level from the player record, finds its sheet row through
 * Circle and fills the widgets. It runs on enabling and again on each promotion level-up event,
 * because the level sum in the heading changes with purchases. HasNextCircle decides both how the
 * button looks and whether a click does anything, so the two agree.
 */
#include "growth/PromotionInfo.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {
// Falls back to the tables of GameData when there is no controller or it has no sheets. The result
// may be empty, which Circle tests for.
const std::vector<PromotionInfoObj>& Circles() {
    const DataController* data = DataController::Instance();
    const GameData::Tables* sheets = data ? data->sheets() : nullptr;
    return sheets ? sheets->promotionInfo : GameData::tables().promotionInfo;
}

void Set(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The circle's bonus in percent, two decimals.
std::string Bonus(const PromotionInfoObj& circle) {
    // The rate is a multiplier: 1.25 gives 25 percent.
    const float b = (circle.abilityRate - 1.0f) * 100.0f;
    return DataController::RoundedText(static_cast<double>(b), 2);
}

std::string AbilityText(const PromotionInfoObj& circle) {
    return std::to_string(circle.index) + "서클\n\n승급 피해량\n승급 생명력(회복량)\n+ " + Bonus(circle) + "%";
}
}  // namespace

const PromotionInfoObj* PromotionInfo::Circle(int promotionLevel) {
    const auto& rows = Circles();
    if (rows.empty()) return nullptr;
    // With 10 rows, level 12 gives row 9 and level -1 gives row 0. The pointer leads into the
    // sheet itself, so it must not be kept across a reload of the tables.
    return &rows[static_cast<std::size_t>(std::clamp(promotionLevel, 0, static_cast<int>(rows.size()) - 1))];
}

bool PromotionInfo::HasNextCircle(int promotionLevel) {
    const PromotionInfoObj* circle = Circle(promotionLevel);
    // Circle clamps, so a row alone does not prove that the level is inside the sheet. With 10
    // rows, level 8 passes the position test and level 9 does not; the row's own index must also
    // be below 10.
    return circle && promotionLevel >= 0 && promotionLevel + 1 < static_cast<int>(Circles().size()) &&
           circle->index < static_cast<int>(Circles().size());
}

int PromotionInfo::SumLevel() const {
    const PromotionStat& s = DataController::playerData().PromotionStat;
    // The first cast makes the whole sum a long long, so large stored levels cannot overflow
    // before the clamp.
    const long long sum = static_cast<long long>(s.attackLevel) + s.hpLevel + s.basicDmgLevel + s.skillDmgLevel +
                          s.extraDmgLevel + s.bossDmgLevel;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void PromotionInfo::OnEnable() {
    EventManager::PromotionAbilityLevelupEvent.Add(this, &PromotionInfo::SetPromotionInfo);
    SetPromotionInfo();
}

void PromotionInfo::OnDisable() {
    EventManager::PromotionAbilityLevelupEvent.Remove(this, &PromotionInfo::SetPromotionInfo);
}

void PromotionInfo::SetPromotionInfo() {
    const int p = DataController::playerData().promotionLevel;
    const PromotionInfoObj* circle = Circle(p);
    if (!circle) return;
    const std::string index = std::to_string(circle->index);
    Set(InfoText, index + "서클 로바너(" + std::to_string(SumLevel()) + "/" + std::to_string(circle->sumLevel) + ")");
    // The boss objects repeat every 30 circles: level 31 shows object 1 again.
    const std::size_t shown = static_cast<std::size_t>(std::max(p, 0) % 30);
    for (std::size_t i = 0; i < MonsterObjects.size(); ++i)
        if (MonsterObjects[i]) MonsterObjects[i]->SetActive(i == shown);
    Set(TitleText, index + "서클 로바너의 증표");
    if (LevelImage) LevelImage->SetSprite("UI/Promotion/" + std::to_string(p));
    Set(PrevAbilityText, AbilityText(*circle));
    if (HasNextCircle(p)) {
        Set(MonsterHpText, "HP : " + DataController::FormatNumberTwo(DataController::GetMonsterHp(circle->abilityIndex, true), true));
        // HasNextCircle has already proved that row p + 1 exists.
        Set(NextAbilityText, AbilityText(Circles()[static_cast<std::size_t>(p + 1)]));
        if (ButtonImage) ButtonImage->SetSprite("UI/Buttons/Btn_Red");
    } else {
        Set(MonsterHpText, "HP : ???");
        Set(NextAbilityText, "-");
        if (ButtonImage) ButtonImage->SetSprite("UI/Buttons/Btn_Disable");
    }
}

void PromotionInfo::OnClickPromotionButton() {
    // Tested again here because the disabled look is only a sprite and does not block the click.
    if (!HasNextCircle(DataController::playerData().promotionLevel)) return;
    if (MapController* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::PromotionMap);
}
