/*
 * Turns a skill index into the strength and the sound of its hits. Per multiplies Base, which
 * reads the sheets and the player record, by the table factor for the level TranscendLevel
 * reports. Nothing is cached, so a level gained between two strikes counts from the next call on.
 * An index out of range gets a fixed result instead of a lookup.
 */
#include "skills/SkillDamage.h"

#include "core/GameData.h"
#include "data/DataController.h"

#include <algorithm>
#include <cmath>

namespace {

// Transcend factors at levels 0..3 and the hit sound, by skill.
struct Row {
    std::array<float, 4> factor;
    int hitSound;
};
// The order is the skill index. A missing row would be zero-filled, leaving that skill with factor
// 0 and so without damage.
constexpr std::array<Row, SkillDamage::kSkills> kRows{{
    {{1, 1, 1.5f, 2}, 5},      // WolfClaw
    {{1, 1, 1.5f, 1.5f}, 6},   // Thunderbolt
    {{1, 1, 1.5f, 1.5f}, 7},   // DimensionOrb
    {{1, 1, 1.5f, 1.5f}, 8},   // LaserScroll
    {{1, 1, 1, 1}, 9},         // ShockWave
    {{1, 1.5f, 1.5f, 2}, 10},  // ShadowAssault
    {{1, 1, 1.5f, 1.5f}, 12},  // DragonBlast
    {{1, 2, 2, 3}, 11},        // DragonRoar
    {{1, 1, 1.5f, 1.5f}, 13},  // ThunderBall
    {{1, 1.5f, 1.5f, 2}, 14},  // Tonado
    {{1, 1, 1, 2}, 15},        // DimensionMateor
    {{1, 1, 1.5f, 1.5f}, 16},  // Blackhole
    {{1, 1, 2, 2}, 18},        // DevilJudgment
    {{1, 1, 1.5f, 1.5f}, 7},   // DimensionMissile
}};

// Has to run before the casts to an unsigned index, where -1 would turn into a huge number.
bool Valid(int i) { return i >= 0 && i < SkillDamage::kSkills; }

}  // namespace

int SkillDamage::TranscendLevel(int skillIndex) {
    const auto& skills = DataController::playerData().SkillDatas;
    if (!Valid(skillIndex) || static_cast<std::size_t>(skillIndex) >= skills.size()) return 0;
    return std::clamp(skills[static_cast<std::size_t>(skillIndex)].transcendLevel, 0, 3);
}

float SkillDamage::TranscendFactor(int skillIndex, int t) {
    if (!Valid(skillIndex)) return 1;
    return kRows[static_cast<std::size_t>(skillIndex)].factor[static_cast<std::size_t>(std::clamp(t, 0, 3))];
}

int SkillDamage::HitSound(int skillIndex) { return Valid(skillIndex) ? kRows[static_cast<std::size_t>(skillIndex)].hitSound : 0; }

float SkillDamage::Base(int skillIndex) {
    const auto& rows = GameData::skillInfo();
    const PlayerData& pd = DataController::playerData();
    if (!Valid(skillIndex) || static_cast<std::size_t>(skillIndex) >= rows.size()) return 0;
    const auto i = static_cast<std::size_t>(skillIndex);
    const int level = i < pd.SkillDatas.size() ? pd.SkillDatas[i].level : 0;
    // useValue 2 and addValue 0.5 at level 4 give 2 + 0.5 x 4 = 4.
    float factor = rows[i].useValue + rows[i].addValue * static_cast<float>(level);
    // Skill 6 reads pet 18 and skill 7 reads pet 20, so pet 19 scales no skill. Growth compounds:
    // an ownAddValue2 of 1.1 at pet level 2 multiplies by 1.21.
    const auto p = static_cast<std::size_t>(PetIndex(skillIndex));
    const auto& pets = GameData::petInfo();
    const int petLevel = p < pd.PetDatas.size() ? pd.PetDatas[p].level : 0;
    // A pet at level 0 multiplies by 1, whatever its row holds.
    if (petLevel != 0 && p < pets.size()) factor *= std::pow(pets[p].ownAddValue2, static_cast<float>(petLevel));
    return factor;
}

float SkillDamage::Per(int skillIndex) { return Base(skillIndex) * TranscendFactor(skillIndex, TranscendLevel(skillIndex)); }
