/*
 * Answers the questions the skill and summon screens ask about growth and fills their widgets. The
 * rule functions look rows up through Row, which turns a bad index into null, so a missing row
 * ends in 0 rather than a bad read. The widget helpers accept null pointers, which lets
 * EquipNeedCell::Fill work on a cell with parts left out.
 */
#include "skills/SkillGrowth.h"

#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace {

// The pointer leads into the table itself, so it holds only until the table is resized or
// replaced. Negative indexes are refused before the cast to unsigned.
template <class T>
const T* Row(const std::vector<T>& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// ---- skills ----------------------------------------------------------------------------------

int SkillGrowth::Cap(int skill) {
    const auto* info = Row(GameData::skillInfo(), skill);
    const auto* transcend = Row(GameData::transcendSkillInfo(), skill);
    const PlayerData& pd = DataController::playerData();
    const auto* data = Row(pd.SkillDatas, skill);
    if (!info || !transcend || !data) return 0;
    const int t = data->transcendLevel, g = pd.summonSkillIndex;
    // Both conditions must be met to leave the lockLevel table: transcend level 2 with grade 12
    // reads lockLevel[2], and transcend level 3 with grade 9 reads lockLevel[3].
    if (t < 3 || g < 10) {
        const int* cap = Row(transcend->lockLevel, t);
        return cap ? *cap : 0;
    }
    if (g == 10) return info->maxLevel2;
    if (g == 11) return info->maxLevel3;
    if (g == 12) return info->maxLevel4;
    // Grade 13 and anything above it end here.
    return info->maxLevel5;
}

int SkillGrowth::Price(int upgradeCost, int addUpgradeCost, int level) {
    // Unsigned arithmetic, because overflow of a signed int is undefined. 2,000,000,000 +
    // 1,000,000,000 x 1 gives 3,000,000,000, which returns as -1,294,967,296, so a caller can see
    // a negative price.
    const auto wrapped = static_cast<std::uint32_t>(upgradeCost) +
                         static_cast<std::uint32_t>(addUpgradeCost) * static_cast<std::uint32_t>(level);
    return static_cast<int>(wrapped);
}

double SkillGrowth::Value(float useValue, float addValue, int level) {
    // The sum and the product are rounded as floats before widening; working in double could
    // change the digits shown. useValue 1.5 and addValue 0.25 at level 2 give 200.
    const float v = (useValue + addValue * static_cast<float>(level)) * 100.0f;
    return static_cast<double>(v);
}

int SkillGrowth::UnlockValue(int skill) {
    const DataController* dc = DataController::Instance();
    // Without a controller or a rule the needed stage is 0, so Unlocked holds for any best stage
    // from 0 up.
    const UnlockInfoObj* rule = dc ? Row(dc->unlockSkillInfos, skill) : nullptr;
    return rule ? rule->_value : 0;
}

bool SkillGrowth::Unlocked(int skill) { return DataController::playerData().maxStageIndex >= UnlockValue(skill); }

// ---- texts -----------------------------------------------------------------------------------

std::string SkillGrowth::Format(std::string format, const std::vector<std::string>& args) {
    // One pass, so an argument that reads like a placeholder stays as it is.
    std::string out;
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t end = format[at] == '{' ? format.find('}', at) : std::string::npos;
        // Takes one or two characters between the braces: "{12}" has end - at = 3, while "{}" and
        // "{123}" are plain text. The limit also keeps stoi within range.
        if (end != std::string::npos && end > at + 1 && end - at <= 3) {
            const std::string inside = format.substr(at + 1, end - at - 1);
            if (inside.find_first_not_of("0123456789") == std::string::npos) {
                const auto n = static_cast<std::size_t>(std::stoi(inside));
                if (n < args.size()) {
                    out += args[n];
                    at = end + 1;
                    continue;
                }
            }
        }
        // Reached by ordinary characters and by a brace that named no argument. Only one character
        // is copied, so "{5}" with two arguments comes out unchanged.
        out += format[at++];
    }
    return out;
}

std::string SkillGrowth::Rounded(double value, int decimals) { return DataController::RoundedText(value, decimals); }

// ---- equipment -------------------------------------------------------------------------------

int SkillGrowth::SpareCount(std::string_view type, int e) {
    const std::vector<EquipData>* list = EquipManager::DatasOf(type);
    const EquipData* item = list ? Row(*list, e) : nullptr;
    return item ? item->itemCount : 0;
}

std::string SkillGrowth::GradePanel(int e) { return "UI/Equip/GradePanel/" + EquipBand::Grade(e); }

// ---- widgets ---------------------------------------------------------------------------------

void SkillGrowth::SetText(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void SkillGrowth::SetSprite(engine::Image* image, std::string path) {
    if (image) image->SetSprite(std::move(path));
}

void SkillGrowth::Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SkillGrowth::Toast(std::string text) {
    if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(std::move(text));
}

void SkillGrowth::UpgradeEffect(engine::GameObject* anchor) {
    auto* pools = ObjectPoolManager::Instance();
    if (!pools || !anchor) return;
    pools->Spawn("UpgradeEffect", anchor, anchor->transform().position(), {});
}

void EquipNeedCell::Fill(int e, int count, std::string iconPath) const {
    SkillGrowth::Show(root, true);
    const std::string grade = SkillGrowth::GradePanel(e);
    SkillGrowth::SetSprite(Background, grade);
    SkillGrowth::SetSprite(Frame, grade + "_frame");
    SkillGrowth::SetSprite(Icon, std::move(iconPath));
    SkillGrowth::SetText(GradeText, EquipBand::Grade(e));
    for (std::size_t s = 0; s < Stars.size(); ++s) SkillGrowth::Show(Stars[s], static_cast<int>(s) < EquipBand::Stars(e));
    // The bar is either full or empty, while the text shows the real count: 0 gives an empty bar
    // and "0 / 1", 3 a full one and "3 / 1".
    if (CountBar) CountBar->SetFillAmount(count >= 1 ? 1.0f : 0.0f);
    SkillGrowth::SetText(CountText, std::to_string(count) + " / 1");
}
