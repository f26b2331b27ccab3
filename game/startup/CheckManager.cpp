/*
 * Once a second CheckNotice runs a set of yes-or-no checks, each asking whether something can be
 * claimed, bought or upgraded now, and lights the matching dots. The checks read the player
 * record, the sheets and other managers; their results stay in locals, so one answer can feed a
 * tab dot, its menu dot and the combined side menu dot. Gates run before the checks of a menu that
 * has an unlock rule position. Record lists and sheets are joined by position through Row and
 * Item, which tolerate lists of different lengths.
 */
#include "startup/CheckManager.h"
// Sections: the run · gates · notices

#include "community/GuildManager.h"
#include "core/GameController.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipManager.h"
#include "equipment/MonsterCollectItem.h"
#include "growth/SoulManager.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace {

const PlayerData& Record() { return DataController::playerData(); }

// Gives null for an index outside the table, negative ones included, so callers can pass record
// values unchecked. The pointer leads into the table itself and is good only while that table is
// not resized.
template <class T>
const T* Row(const std::vector<T>& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(i)] : nullptr;
}

// Returns by value, which also works for vector<bool>, whose elements are not real references.
// Callers pick a fallback that fits their test: 0 for a missing counter or level, -1 for a missing
// row index.
template <class V>
auto Item(const V& list, int i, typename V::value_type fallback) -> typename V::value_type {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : fallback;
}

}  // namespace

const GameData::Tables& CheckManager::Sheets() const { return sheets_ ? *sheets_ : GameData::tables(); }

// ---- the run ---------------------------------------------------------------------------------

void CheckManager::Start() {
    // The first repeat comes only after a second, so this call sets the dots right at the start.
    CheckNotice();
    InvokeRepeating("CheckNotice", 1.0f, 1.0f, [this] { CheckNotice(); });
}

// A dot left unset in the scene is skipped, so the checks can run with only some dots wired.
void CheckManager::Set(engine::GameObject* dot, bool lit) {
    if (dot) dot->SetActive(lit);
}

// The position is the dot's place in MenuNoties, not the index CheckLockMenu takes. The two differ
// for several menus, so check both when adding one.
void CheckManager::SetMenu(int position, bool lit) {
    if (position >= 0 && position < static_cast<int>(MenuNoties.size()))
        Set(MenuNoties[static_cast<std::size_t>(position)], lit);
}

// Results start as false and are filled in only behind an open gate, so a locked menu adds nothing
// to its tab dots or to the side menu. Its own menu dot is not written while the gate is closed
// and keeps the state it had. Steps 1 to 11 must run before step 12, which combines their results;
// growth and skills are left out of that sum.
void CheckManager::CheckNotice() {
    // 1. growth
    bool gold = false, level = false, promotion = false;
    if (CheckLockMenu(1)) {
        gold = GoldStatNotice();
        level = LevelStatNotice();
        promotion = PromotionNotice();
        SetMenu(1, gold || level || promotion);
    }
    // Each ability tab has its own unlock rule besides the menu's, so a tab that is still locked
    // stays dark even when its check succeeds.
    Set(AbilityNoties[0], gold && CheckLockAbilityTab(0));
    Set(AbilityNoties[1], level && CheckLockAbilityTab(1));
    Set(AbilityNoties[2], promotion && CheckLockAbilityTab(2));

    // 2. skills
    bool summon = false, skill = false, transcend = false;
    if (CheckLockMenu(2)) {
        summon = SummonNotice();
        skill = SkillNotice();
        transcend = TranscendNotice();
        SetMenu(2, summon || skill || transcend);
    }
    // Summoning and skill upgrades share the first tab's dot.
    Set(SkillNoties[0], summon || skill);
    Set(SkillNoties[1], transcend);

    // 3. missions
    bool daily = false, weekly = false, repeat = false;
    if (CheckLockMenu(9)) {
        daily = DailyMissionNotice();
        weekly = WeeklyMissionNotice();
        repeat = RepeatMissionNotice();
        // Missions use gate 9 but dot 7; the passes below use gate 7 but dot 10.
        SetMenu(7, daily || weekly || repeat);
    }
    Set(MissionNoties[0], daily);
    Set(MissionNoties[1], weekly);
    Set(MissionNoties[2], repeat);

    // 4. passes
    bool stagePass = false, levelPass = false, newbiePass = false;
    if (CheckLockMenu(7)) {
        stagePass = StagePassNotice();
        levelPass = LevelPassNotice();
        newbiePass = NewbiePassNotice();
        SetMenu(10, stagePass || levelPass || newbiePass);
    }
    Set(PassNoties[0], stagePass);
    Set(PassNoties[1], levelPass);
    Set(PassNoties[2], newbiePass);

    // 5. attendance
    bool attendance = false;
    if (CheckLockMenu(4)) {
        attendance = AttendanceNotice();
        SetMenu(5, attendance);
    }

    // 6. mail
    const bool post = PostNotice(), inappPost = InappPostNotice();
    // Mail has no gate, and neither has the roulette below.
    SetMenu(8, post || inappPost);
    Set(PostNoties[0], post);
    Set(PostNoties[1], inappPost);

    // 7. roulette
    const bool roulette = RouletteNotice();
    SetMenu(13, roulette);

    // 8. guild
    bool guildMission = false, waitMember = false;
    if (CheckLockMenu(10)) {
        guildMission = GuildMissionNotice();
        waitMember = GuildWaitMemberNotice();
        SetMenu(14, guildMission || waitMember);
    }
    Set(GuildMissionNoti, guildMission);
    Set(GuildWaitMemberNoti, waitMember);

    // 9. events
    const bool event1 = EventAttendanceNotice(), event2 = EventAttendance2Notice();
    const bool draw1 = RandomEventNotice(), draw2 = RandomEvent2Notice();
    // No gate here either: the four event checks test their own end times. The draw results are
    // kept for dots 2 and 3 further down.
    SetMenu(15, event1 || event2 || draw1 || draw2);
    Set(EventNoties[0], event1);
    Set(EventNoties[1], event2);

    // 10. collection
    bool collection = false;
    if (CheckLockMenu(13)) {
        collection = CollectionNotice();
        SetMenu(17, collection);
    }

    // 11. draw events
    Set(EventNoties[2], draw1);
    Set(EventNoties[3], draw2);

    // 12. side menu
    SetMenu(4, attendance || daily || weekly || repeat || stagePass || levelPass || newbiePass || post || inappPost ||
                   roulette || guildMission || waitMember || event1 || event2 || draw1 || draw2 || collection);

    // 13. soul stat
    const bool soul = SoulStatNotice();
    // Soul stats have a menu dot of their own and do not count toward the side menu.
    SetMenu(16, soul);
    Set(StatUpgradeNoti, soul);
}

// ---- gates -----------------------------------------------------------------------------------

bool CheckManager::CheckLockMenu(int index) const {
    // True means open. Without a tutorial manager there is no rule to find, and the menu counts as
    // open too.
    const TutorialManager* guide = TutorialManager::Instance();
    const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockMenuInfos, index) : nullptr;
    return !rule || TutorialManager::IsUnlocked(*rule);
}

bool CheckManager::CheckLockAbilityTab(int index) const {
    const TutorialManager* guide = TutorialManager::Instance();
    const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockAbilityInfos, index) : nullptr;
    return !rule || TutorialManager::IsUnlocked(*rule);
}

// ---- notices ---------------------------------------------------------------------------------

bool CheckManager::GoldStatNotice() const {
    // One affordable stat is enough, so the loop stops at the first hit.
    const DataController* dc = DataController::Instance();
    if (!dc) return false;
    const PlayerData& pd = Record();
    for (const Tab::GoldStat& stat : Tab::GoldStats()) {
        const std::string_view key = stat.key;
        // The upper tiers open one after the other, each once the rate below it is full.
        if ((key == "criRate_2" || key == "criDmg_2") && pd.goldCriPerLv_1 != 2000) continue;
        // Rate and damage of a tier both depend on the rate below alone: with goldCriPerLv_2 at
        // 1999, criRate_3 and criDmg_3 are both passed over, whatever the gold.
        if ((key == "criRate_3" || key == "criDmg_3") && pd.goldCriPerLv_2 != 2000) continue;
        if ((key == "criRate_4" || key == "criDmg_4") && pd.goldCriPerLv_3 != 2000) continue;
        auto it = dc->StatInfoObjs.find(std::string(key));
        if (it == dc->StatInfoObjs.end()) continue;
        const StatInfoObj& info = it->second;
        // The stat table holds a pointer to the record field, so one loop can read every level.
        const int level = pd.*stat.level;
        if (level >= info.maxlv) continue;
        // The price is (level + 1) to the power of growrhPriceRate, times startPrice. At level 9
        // with rate 2 and start price 5 that is 100 * 5 = 500. The + 1 makes the price at level 0
        // the start price itself.
        const double price = std::pow(static_cast<double>(level) + 1, static_cast<double>(info.growrhPriceRate)) *
                             static_cast<double>(info.startPrice);
        if (pd.gemData.gold >= BigValue(price)) return true;
    }
    return false;
}

// Lit while statCheckLevel lags behind: at level 12 a value of 11 lights the dot and 12 clears it.
bool CheckManager::LevelStatNotice() const { return Record().statCheckLevel < Record().level; }

bool CheckManager::PromotionNotice() const {
    const DataController* dc = DataController::Instance();
    const PlayerData& pd = Record();
    // The promotion level picks the row whose maxLevel caps all six stats below; a level past the
    // last row gives no notice.
    const PromotionInfoObj* promotion = Row(Sheets().promotionInfo, pd.promotionLevel);
    if (!dc || !promotion) return false;
    const PromotionStat& ps = pd.PromotionStat;
    const std::array<std::pair<const char*, int>, 6> stats{{{"atk", ps.attackLevel},
                                                            {"hp", ps.hpLevel},
                                                            {"basicDmg", ps.basicDmgLevel},
                                                            {"skillDmg", ps.skillDmgLevel},
                                                            {"extraDmg", ps.extraDmgLevel},
                                                            {"bossDmg", ps.bossDmgLevel}}};
    for (const auto& [key, level] : stats) {
        auto it = dc->PromotionStatInfoObjs.find(key);
        if (it == dc->PromotionStatInfoObjs.end() || level >= promotion->maxLevel) continue;
        // Widened to long long so that price * level does not overflow an int.
        const long long price = it->second.price;
        // Each level adds a tenth of the base price. The product comes before the division to lose
        // less to rounding: price 15 at level 3 gives 15 + 45 / 10 = 19, while dividing first
        // would give 18.
        if (pd.gemData.dragonExtract >= static_cast<double>(price + (price * level) / 10)) return true;
    }
    return false;
}

bool CheckManager::SummonNotice() const {
    const PlayerData& pd = Record();
    const SummonSkillInfoObj* row = Row(Sheets().summonSkillInfo, pd.summonSkillIndex);
    if (!row) return false;
    // The cost grows by a fixed step per level: base 100 and step 20 make 160 at level 3. At
    // sumLevel the row is finished and no amount of stones lights the dot.
    const int level = pd.summonSkillLevel;
    return level < row->sumLevel &&
           pd.gemData.summonStone >= static_cast<double>(row->upgradeCost) + static_cast<double>(row->addUpgradeCost) * level;
}

bool CheckManager::SkillNotice() const {
    const PlayerData& pd = Record();
    const DataController* dc = DataController::Instance();
    const auto& skills = Sheets().skillInfo;
    const auto& transcends = Sheets().transcendSkillInfo;
    // The position i ties a skill to its row in the skill, transcend and unlock tables; a skill
    // lacking a skill or transcend row is passed over.
    for (std::size_t i = 0; i < pd.SkillDatas.size(); ++i) {
        const SkillData& skill = pd.SkillDatas[i];
        const TranscendSkillInfoObj* transcend = Row(transcends, static_cast<int>(i));
        const SkillInfoObj* info = Row(skills, static_cast<int>(i));
        if (!transcend || !info) continue;
        // The transcend level sets how far the skill may rise. With lockLevel 10, 20 a skill at
        // level 10 is skipped at transcend level 0 and considered again at 1. A step outside the
        // list gives cap 0, which skips the skill.
        const int cap = Item(transcend->lockLevel, skill.transcendLevel, 0);
        if (skill.level >= cap) continue;
        if (!skill.isOwn) {
            // A skill not yet owned is announced once the best stage reaches its unlock value,
            // with no cost involved; without an unlock row it stays silent. An owned skill must be
            // below maxLevel and affordable instead.
            const UnlockInfoObj* unlock = dc ? Row(dc->unlockSkillInfos, static_cast<int>(i)) : nullptr;
            if (unlock && pd.maxStageIndex >= unlock->_value) return true;
        } else if (skill.level < info->maxLevel &&
                   pd.gemData.soulStone >=
                       static_cast<double>(info->upgradeCost) + static_cast<double>(skill.level) * info->addUpgradeCost) {
            return true;
        }
    }
    return false;
}

// Not const like the other checks, because it refills equipCountArray.
bool CheckManager::TranscendNotice() {
    const PlayerData& pd = Record();
    const auto& transcends = Sheets().transcendSkillInfo;
    for (std::size_t i = 0; i < pd.SkillDatas.size(); ++i) {
        const TranscendSkillInfoObj* row = Row(transcends, static_cast<int>(i));
        const int step = pd.SkillDatas[i].transcendLevel;
        if (!row || step >= row->maxLevel) continue;
        // Emptied for each skill, or a zero left by the previous one would block this one.
        equipCountArray.clear();
        // A step without an entry gives -1, which finds no piece below and so counts as 0 for each
        // type.
        const int equipIndex = Item(row->equipIndexs, step, -1);
        for (const std::string& type : row->equipTypes) {
            const std::vector<EquipData>* list = EquipManager::DatasOf(type);
            // A type with no list drops out of the requirement, whereas a known type with no piece
            // at that index counts as 0 and blocks it.
            if (!list) continue;
            const EquipData* piece = Row(*list, equipIndex);
            equipCountArray.push_back(piece ? piece->itemCount : 0);
        }
        // Every listed piece is needed at least once: counts 2, 1, 3 pass and 2, 0, 3 do not. The
        // empty test is needed because none_of is true for an empty list.
        if (!equipCountArray.empty() &&
            std::none_of(equipCountArray.begin(), equipCountArray.end(), [](int c) { return c == 0; }))
            return true;
    }
    return false;
}

bool CheckManager::DailyMissionNotice() const {
    const PlayerData& pd = Record();
    // The claimed flags set the length of the loop. A mission without a counter counts as 0, and
    // one already claimed no longer lights the dot.
    for (std::size_t i = 0; i < pd.isGetDailyMission.size(); ++i) {
        const DailyMissionObj* row = Row(Sheets().dailyMission, static_cast<int>(i));
        if (row && !pd.isGetDailyMission[i] && Item(pd.dailyMissionCount, static_cast<int>(i), 0) >= row->goal) return true;
    }
    return false;
}

bool CheckManager::WeeklyMissionNotice() const {
    const PlayerData& pd = Record();
    // Works like the daily check, on the weekly flags, counters and goals.
    for (std::size_t i = 0; i < pd.isGetWeeklyMission.size(); ++i) {
        const WeeklyMissionObj* row = Row(Sheets().weeklyMission, static_cast<int>(i));
        if (row && !pd.isGetWeeklyMission[i] && Item(pd.weeklyMissionCount, static_cast<int>(i), 0) >= row->goal)
            return true;
    }
    return false;
}

bool CheckManager::RepeatMissionNotice() const {
    const PlayerData& pd = Record();
    const auto& rows = Sheets().repeatMission;
    // Repeat missions have no claimed flag, so the counter alone decides. The size test keeps a
    // missing counter, read as 0, from meeting a goal of 0.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (Item(pd.repeatMissionCount, static_cast<int>(i), 0) >= rows[i].goal && i < pd.repeatMissionCount.size())
            return true;
    return false;
}

namespace {

// Compares the goal with progress + 1, so progress 49 meets goal 50. The claimed flag is looked up
// by the row's own index, not its place in the list, and a row whose index has no flag is ignored.
bool PassNotice(const std::vector<BattlePass2Obj>* rows, int progress, const std::vector<bool>& claimed) {
    if (!rows) return false;
    for (const BattlePass2Obj& row : *rows)
        if (progress + 1 >= row.goal && row.index >= 0 && row.index < static_cast<int>(claimed.size()) &&
            !claimed[static_cast<std::size_t>(row.index)])
            return true;
    return false;
}

}  // namespace

bool CheckManager::StagePassNotice() const {
    const DataController* dc = DataController::Instance();
    return PassNotice(dc ? &dc->StagePassObjs : nullptr, Record().maxStageIndex, Record().isGetStagePass2);
}

bool CheckManager::LevelPassNotice() const {
    const DataController* dc = DataController::Instance();
    return PassNotice(dc ? &dc->LevelPassObjs : nullptr, Record().level, Record().isGetLevelPass2);
}

// Follows the same stage progress as the stage pass, with its own rows and claimed flags.
bool CheckManager::NewbiePassNotice() const {
    const DataController* dc = DataController::Instance();
    return PassNotice(dc ? &dc->NewbiePassObjs : nullptr, Record().maxStageIndex, Record().isGetNewbiePass2);
}

bool CheckManager::AttendanceNotice() const {
    const PlayerData& pd = Record();
    // Includes the current day and all earlier ones, so a missed day keeps the dot lit:
    // lastAttendance 2 looks at days 0, 1 and 2. A negative value looks at none.
    for (int i = 0; i <= pd.lastAttendance && i < static_cast<int>(pd.attendanceCheck.size()); ++i)
        if (pd.attendanceCheck[static_cast<std::size_t>(i)] == 0) return true;
    return false;
}

bool CheckManager::PostNotice() const {
    const GameController* game = GameController::Instance();
    return game && game->isPost;
}

bool CheckManager::InappPostNotice() const {
    const GameController* game = GameController::Instance();
    return game && game->isInappPost;
}

bool CheckManager::RouletteNotice() const { return Record().rouletteCount == 7; }

bool CheckManager::GuildMissionNotice() const {
    const GuildManager* guild = GuildManager::Instance();
    // Outside a guild, mission progress left in the record lights nothing.
    if (!guild || !guild->isGuildMember) return false;
    const PlayerData& pd = Record();
    for (std::size_t i = 0; i < pd.isGetGuildMission.size(); ++i) {
        const GuildMissionObj* row = Row(Sheets().guildMission, static_cast<int>(i));
        if (row && !pd.isGetGuildMission[i] && Item(pd.guildMissionCount, static_cast<int>(i), 0) >= row->goal) return true;
    }
    return false;
}

bool CheckManager::GuildWaitMemberNotice() const {
    const GuildManager* guild = GuildManager::Instance();
    // The waiting list matters only to a member whose own status is "M"; for others the dot stays
    // dark even with names waiting.
    return guild && guild->isGuildMember && guild->myGuildStatus == "M" && !guild->WaitMemberList.empty();
}

bool CheckManager::ServerTimeBefore(int event) {
    const TimeManager* clock = TimeManager::Instance();
    const GameController* game = GameController::Instance();
    // While the time or the configuration is unknown, every event counts as closed.
    if (!clock || !clock->currentTime || !game || !game->configData) return false;
    const ConfigData& c = *game->configData;
    // Numbers other than 1 to 3 fall through to event_4. The comparison below is strict, so an
    // event is over at the very moment of its end time.
    const DateTime& end = event == 1 ? c.event_1 : event == 2 ? c.event_2 : event == 3 ? c.event_3 : c.event_4;
    return *clock->currentTime < end;
}

bool CheckManager::EventAttendanceNotice() const {
    // The first board runs on event 3 and the second on event 2; the two draws use events 1 and 4.
    if (!ServerTimeBefore(3)) return false;
    const PlayerData& pd = Record();
    for (int i = 0; i <= pd.event_attendance && i < static_cast<int>(pd.event_attendanceCheck.size()); ++i)
        if (!pd.event_attendanceCheck[static_cast<std::size_t>(i)]) return true;
    return false;
}

bool CheckManager::EventAttendance2Notice() const {
    if (!ServerTimeBefore(2)) return false;
    const PlayerData& pd = Record();
    for (int i = 0; i <= pd.event_attendance2 && i < static_cast<int>(pd.event_attendanceCheck2.size()); ++i)
        if (!pd.event_attendanceCheck2[static_cast<std::size_t>(i)]) return true;
    // -1 = the board has no current day yet.
    const int day = pd.event_attendance2;
    if (day < 0 || day >= static_cast<int>(pd.event_attendanceCheck2_re.size())) return false;
    // Reached only when the board has no open day left. The day's second reward then counts once
    // all the event words are collected.
    return !pd.event_attendanceCheck2_re[static_cast<std::size_t>(day)] &&
           std::all_of(pd.get_event_words.begin(), pd.get_event_words.end(), [](bool got) { return got; });
}

bool CheckManager::RandomEventNotice() const {
    if (!ServerTimeBefore(1)) return false;
    const PlayerData& pd = Record();
    // The number of draws made picks the next threshold: after 2 draws 2000 monsters are needed.
    // The range test must come before the lookup, since a count of 5 is past the end of
    // monsterCounts.
    const int c = pd.randomEventCount;
    return c >= 0 && c < 5 && pd.randomEventMonsterCount >= monsterCounts[static_cast<std::size_t>(c)];
}

// Needs no monster count, only a running event and a count below 5.
bool CheckManager::RandomEvent2Notice() const { return ServerTimeBefore(4) && Record().randomEventCount2 < 5; }

bool CheckManager::CollectionNotice() const {
    const PlayerData& pd = Record();
    for (std::size_t i = 0; i < pd.monsterCollections.size(); ++i) {
        // A monster without points is skipped before its state is worked out; one without a stored
        // level is treated as level 0.
        const int points = pd.monsterCollections[i];
        const int level = Item(pd.monsterCollectionLevels, static_cast<int>(i), 0);
        if (points > 0 && MonsterCollectItem::StateOf(points, level, Sheets().collectionInfo).ready()) return true;
    }
    return false;
}

bool CheckManager::SoulStatNotice() const {
    const SoulManager* souls = SoulManager::Instance();
    return souls && souls->CheckUpgrade();
}
