/*
 * Holds the fixed table of key dungeons and the lookups that the lobbies share. A dungeon's slot
 * number ties everything together: it picks the sheet, the entry row and the saved fast flag.
 * Progress and keys are instead reached through member pointers in the table row, straight into
 * the player record. Sheet lookups answer a missing row or slot with 0 or an empty list, so
 * callers can ask for rows outside the sheet's range.
 */
#include "dungeons/KeyDungeons.h"

#include "battle/MapController.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "startup/TutorialManager.h"

#include <algorithm>

using Maps = EnumManager::Maps;

const std::array<KeyDungeon, 7>& KeyDungeons::All() {
    using R = PlayerRecordFields;
    // The slots run from 0 to 6 and must agree with the switches below and with the limit of 7 in
    // EntryRow and SetFastSetting. The two numbers after the flag are separate from the slot: the
    // skill dungeon has slot 1 but 2 and 2 there. Being static, the table lets callers keep
    // pointers and references to its rows.
    static const std::array<KeyDungeon, 7> table{{
        {"StoneDungeonPanel", "강화석 광산", "강화석 던전", Maps::ReinforceStoneDungeon, 0, &R::stoneDungeonIndex,
         &GemData::stoneKey, "stoneKey", "stone_dungeon", false, 0, 0, true, "dungeon_play_1",
         "제한시간 내에 광산에 있는 모든 몬스터를\n처치하고 강화석을 획득하세요.", "[ 장비 강화 ]"},
        {"SkillDungeonPanel", "영혼의 숲", "영혼의 숲", Maps::SkillDungeon, 1, &R::skillDungeonIndex, &GemData::skillKey,
         "skillKey", "skill_dungeon", false, 2, 2, true, "dungeon_play_3",
         "제한시간 내에 필드에 있는 모든 영혼을\n처치하고 스킬석을 획득하세요.", "[ 스킬 강화 ]"},
        {"SummonDungeonPanel", "소환수 던전", "소환수 던전", Maps::SummonDungeon, 2, &R::summonDungeonIndex,
         &GemData::summonKey, "summonKey", "summon_dungeon", false, 1, 1, true, "dungeon_play_2",
         "제한시간 필드의 모든 소환수를\n처치하고 소환석을 획득하세요.", "[ 소환수 강화 ]"},
        {"BossDungeonPanel", "드래곤 성지", "드래곤 성지", Maps::WorldBoss, 3, &R::worldBossIndex, &GemData::bossKey,
         "bossKey", "boss_dungeon", false, 3, 3, true, "dungeon_play_4",
         "제한시간 내에 드래곤을 처치하고\n드래곤 정수를 획득하세요.", "[ 로바너 승급 ]"},
        {"GoldDungeonPanel", "보물 던전", "보물 던전", Maps::GoldDungeon, 4, &R::goldDungeonIndex, &GemData::goldKey,
         "goldKey", "gold_dungeon", false, 4, 5, false, "",
         "제한시간 내에 필드의 모든 도둑 고양이를\n처치하고 보물을 획득하세요.", "[ 능력치, 장비 강화 ]"},
        {"AuraDungeonPanel", "오라 던전", "오라 던전", Maps::AuraDungeon, 5, &R::auraDungeonIndex, &GemData::auraKey,
         "auraKey", "aura_dungeon", false, 5, 6, false, "",
         "제한시간 내에 필드의 모든 몬스터를\n처치하고 오라스톤을 획득하세요.", "[ 오라 소환, 강화 ]"},
        {"HextechDungeonPanel", "마법공학 던전", "마법공학 던전", Maps::HextechDungeon, 6, &R::hextechDungeonIndex,
         &GemData::hextechKey, "hextechKey", "hextech_dungeon", true, 2, 7, false, "",
         "제한시간 내에 필드의 모든 몬스터를\n처치하고 마법공학 포션을 획득하세요.", "[ 마법공학 능력치 ]"},
    }};
    return table;
}

// Matches the slot field, not the position in the table, so reordering rows does no harm here; a
// slot without a row gives null.
const KeyDungeon* KeyDungeons::BySlot(int slot) {
    for (const KeyDungeon& d : All())
        if (d.slot == slot) return &d;
    return nullptr;
}

const KeyDungeon* KeyDungeons::ByMap(Maps map) {
    for (const KeyDungeon& d : All())
        if (d.map == map) return &d;
    return nullptr;
}

const KeyDungeon* KeyDungeons::ByPanel(const std::string& panel) {
    for (const KeyDungeon& d : All())
        if (panel == d.panel) return &d;
    return nullptr;
}

// ---- sheets ----------------------------------------------------------------------------------

int KeyDungeons::RowCount(int slot) {
    const GameData::Tables& t = GameData::tables();
    switch (slot) {
        case 0: return static_cast<int>(t.dungeonStoneInfo.size());
        case 1: return static_cast<int>(t.dungeonSkillInfo.size());
        case 2: return static_cast<int>(t.dungeonSummonInfo.size());
        case 3: return static_cast<int>(t.worldBossInfo.size());
        case 4: return static_cast<int>(t.goldDungeonInfo.size());
        case 5: return static_cast<int>(t.dungeonAuraInfo.size());
        case 6: return static_cast<int>(t.hextechDungeonInfo.size());
        default: return 0;
    }
}

int KeyDungeons::Level(int slot, int row) {
    const GameData::Tables& t = GameData::tables();
    // Generic because the sheets have different row types that share a level field; a missing row
    // counts as level 0.
    auto level = [row](const auto& rows) {
        const auto* r = RowOf(rows, row);
        return r ? r->level : 0;
    };
    switch (slot) {
        case 0: return level(t.dungeonStoneInfo);
        case 1: return level(t.dungeonSkillInfo);
        case 2: return level(t.dungeonSummonInfo);
        case 3: return level(t.worldBossInfo);
        case 4: return level(t.goldDungeonInfo);
        case 5: return level(t.dungeonAuraInfo);
        case 6: return level(t.hextechDungeonInfo);
        default: return 0;
    }
}

// Worth 25000 monster drops at the given stage: a drop of 4 with a ratio of 1.5 gives 150000.
// Without a DataController instance the ratio is 1.
double KeyDungeons::TreasureGold(int abilityIndex) {
    const DataController* dc = DataController::Instance();
    return DataController::GetMonsterDropGold(abilityIndex) * 25000 * (dc ? dc->goldCountRatio : 1.0);
}

// The order of the list matters: the lobby puts the first reward in text pair 1 and the second in
// pair 2.
std::vector<KeyDungeons::Reward> KeyDungeons::RewardsOf(int slot, int row) {
    const GameData::Tables& t = GameData::tables();
    // Serves the sheets with a single goods_type and goods_count; the other layouts are read in
    // their own cases.
    auto one = [row](const auto& rows) -> std::vector<Reward> {
        const auto* r = RowOf(rows, row);
        if (!r) return {};
        return {{r->goods_type, static_cast<double>(r->goods_count)}};
    };
    switch (slot) {
        case 0: return one(t.dungeonStoneInfo);
        case 1: return one(t.dungeonSkillInfo);
        case 2: return one(t.dungeonSummonInfo);
        case 3: return one(t.worldBossInfo);
        case 4: {
            const GoldDungeonInfoObj* r = RowOf(t.goldDungeonInfo, row);
            if (!r) return {};
            // Gold is calculated from the row's abilityIndex, while the second reward is taken
            // from the sheet as it stands.
            return {{"gold", TreasureGold(r->abilityIndex)}, {r->goods_type, static_cast<double>(r->goods_count)}};
        }
        case 5: {
            const DungeonAuraInfoObj* r = RowOf(t.dungeonAuraInfo, row);
            if (!r) return {};
            return {{r->goods_type1, r->goods_count1}, {r->goods_type2, static_cast<double>(r->goods_count2)}};
        }
        case 6: {
            const HextechDungeonInfoObj* r = RowOf(t.hextechDungeonInfo, row);
            if (!r) return {};
            return {{r->goods_type1, r->goods_count1}};
        }
        default: return {};
    }
}

// ---- player state ----------------------------------------------------------------------------

int& KeyDungeons::Progress(const KeyDungeon& d) { return DataController::playerData().*(d.progress); }

int& KeyDungeons::Keys(const KeyDungeon& d) { return DataController::playerData().gemData.*(d.key); }

// The reference points into a vector, so use it at once and do not keep it across a resize.
int& KeyDungeons::EntryRow(int slot) {
    static int none = 0;
    GameController* game = GameController::Instance();
    if (!game || slot < 0 || slot >= 7) {
        // Cleared on every such call, so a value written through the fallback is not seen by the
        // next caller.
        none = 0;
        return none;
    }
    // A shorter list is filled up with row 0, which makes indexing by any slot from 0 to 6 valid.
    if (game->enterDungeonLevels.size() < 7) game->enterDungeonLevels.resize(7, 0);
    return game->enterDungeonLevels[static_cast<std::size_t>(slot)];
}

bool KeyDungeons::FastSetting(int slot) {
    const std::vector<bool>& flags = DataController::playerData().fastDungeonSettings;
    // A record with fewer flags reads as off: with 3 flags, slot 5 gives false and the list is
    // left as it is.
    return slot >= 0 && slot < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(slot)];
}

void KeyDungeons::SetFastSetting(int slot, bool on) {
    std::vector<bool>& flags = DataController::playerData().fastDungeonSettings;
    if (slot < 0 || slot >= 7) return;
    // Grows a short list before writing: with 3 flags, setting slot 5 first adds four that are
    // off. Reading and writing are separate functions because vector<bool> cannot hand out a plain
    // bool reference.
    if (flags.size() < 7) flags.resize(7, false);
    flags[static_cast<std::size_t>(slot)] = on;
}

const UnlockInfoObj* KeyDungeons::Rule(const KeyDungeon& d) {
    const TutorialManager* guide = TutorialManager::Instance();
    if (!guide) return nullptr;
    // ruleIndex counts within the list that challengeRule selects, so the same index can mean two
    // different rules.
    return TutorialManager::Rule(d.challengeRule ? guide->unlockDungeonChallengeInfos : guide->unlockDungeonInfos,
                                 d.ruleIndex);
}

bool KeyDungeons::Unlocked(const KeyDungeon& d) {
    const UnlockInfoObj* rule = Rule(d);
    // A dungeon without a rule, or a game without a TutorialManager, counts as unlocked.
    return !rule || TutorialManager::IsUnlocked(*rule);
}

// Not a pure test: a locked menu also shows a toast, so call it in answer to a press and not while
// drawing. An empty message list gives an empty toast.
bool KeyDungeons::MenuLocked(const char* lockKey) {
    const GameController* game = GameController::Instance();
    if (!game || std::find(game->menuLock.begin(), game->menuLock.end(), lockKey) == game->menuLock.end())
        return false;
    NotificationManager::Toast(game->lockMessages.empty() ? std::string() : game->lockMessages[0]);
    return true;
}

void KeyDungeons::EnterMap(Maps map) {
    MapController* controller = MapController::Instance();
    if (!controller) return;
    // Counted once a controller is there to make the move. No key is taken at this point.
    ++entries;
    controller->MoveScene(map);
}
