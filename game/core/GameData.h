#pragma once
// The 57 data sheets, loaded once into read-only tables by the first loader of the world.
//
//   loader object (start-up scene)  ->  GameData::Awake
//       a live loader already exists  ->  the newcomer destroys its object, nothing changes
//       else: kept across scene loads; LoadDataInstant, or LoadDataAsync when loadDataAsync
//   readers: GameData::DataLoaded(), then GameData::statInfo(), GameData::dailyMission(), ...
//
// Instant mode reads and parses every sheet on the main thread inside Awake. Asynchronous mode
// reads the 57 texts on the main thread (the resource store is main-thread only) and hands them to
// one background task, which parses them in load order and publishes DataLoaded with release
// ordering after the last table; DataLoaded() reads it with acquire ordering.
//
// A missing, unreadable or broken sheet stops the load at that sheet: the tables before it are in
// place, it and the later ones stay empty, DataLoaded stays false, and the load publishes the
// failed state with the sheet's name and the reason (Failure()), so start-up can say so instead of
// waiting for ever. The failure is also logged as an exception.
//
// The tables belong to the world (one per run, one per test), so tests start from nothing.

#include "core/sheets/CollectibleSheets.h"
#include "core/sheets/DungeonSheets.h"
#include "core/sheets/MissionSheets.h"
#include "core/sheets/StatSheets.h"
#include "engine/Component.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

// The sheets in load order: X(SheetName, tableName). Record type = SheetName##Obj.
#define GAME_DATA_SHEETS(X)                                                                          \
    X(StartStat, startStat)                 X(PetInfo, petInfo)                                      \
    X(PetReinforceInfo, petReinforceInfo)   X(StatInfo, statInfo)                                    \
    X(AdvStatInfo, advStatInfo)             X(LevelStatInfo, levelStatInfo)                          \
    X(PromotionStatInfo, promotionStatInfo) X(PromotionInfo, promotionInfo)                          \
    X(HextechAbility, hextechAbility)       X(HextechStatInfo, hextechStatInfo)                      \
    X(HextechTowerInfo, hextechTowerInfo)   X(HextechDungeonInfo, hextechDungeonInfo)                \
    X(RandomStatInfo, randomStatInfo)       X(RandomStatLockInfo, randomStatLockInfo)                \
    X(TowerInfo, towerInfo)                 X(BattlePass, battlePass)                                \
    X(EquipInfo, equipInfo)                 X(CollectionInfo, collectionInfo)                        \
    X(CollectionStatType, collectionStatType) X(AuraInfo, auraInfo)                                  \
    X(AuraReinforceInfo, auraReinforceInfo) X(EquipReinforceInfo, equipReinforceInfo)                \
    X(NomalEquipReinforceInfo, nomalEquipReinforceInfo)                                              \
    X(CriEquipReinforceInfo, criEquipReinforceInfo) X(Locale, locale)                                \
    X(CostumeInfo, costumeInfo)             X(SkinInfo, skinInfo)                                    \
    X(EventSkinInfo, eventSkinInfo)         X(OldCostumeInfo, oldCostumeInfo)                        \
    X(SkillInfo, skillInfo)                 X(SummonSkillInfo, summonSkillInfo)                      \
    X(TranscendSkillInfo, transcendSkillInfo) X(DailyMission, dailyMission)                          \
    X(WeeklyMission, weeklyMission)         X(RepeatMission, repeatMission)                          \
    X(GuildMission, guildMission)           X(UnlockInfo, unlockInfo)                                \
    X(Tutorial, tutorial)                   X(NewTutorial, newTutorial)                              \
    X(GuildDungeonInfo, guildDungeonInfo)   X(WorldBossInfo, worldBossInfo)                          \
    X(GoldDungeonInfo, goldDungeonInfo)     X(DungeonStoneInfo, dungeonStoneInfo)                    \
    X(DungeonSummonInfo, dungeonSummonInfo) X(DungeonSkillInfo, dungeonSkillInfo)                    \
    X(DungeonAuraInfo, dungeonAuraInfo)     X(AttendanceInfo, attendanceInfo)                        \
    X(NomalRelicInfo, nomalRelicInfo)       X(AdvRelicInfo, advRelicInfo)                            \
    X(AdvRelicReinforceInfo, advRelicReinforceInfo) X(HextechRelicInfo, hextechRelicInfo)            \
    X(HextechRelicReinforceInfo, hextechRelicReinforceInfo) X(BattlePass2, battlePass2)              \
    X(PurchaseInfo, purchaseInfo)           X(TimePackage, timePackage)                              \
    X(EventAttendanceInfo, eventAttendanceInfo) X(EventAttendanceInfo2, eventAttendanceInfo2)

class GameData : public engine::Component {
public:
    static constexpr std::size_t kSheetCount = 57;
    static constexpr std::string_view kSheetFolder = "sheets";   // under the assets root

    enum class LoadState { NotStarted, Loading, Loaded, Failed };
    struct LoadFailure {
        std::string sheet;       // e.g. "StatInfo"
        std::string reason;
    };

    // One table per sheet.
    struct Tables {
#define GAME_DATA_TABLE(Sheet, table) std::vector<Sheet##Obj> table;
        GAME_DATA_SHEETS(GAME_DATA_TABLE)
#undef GAME_DATA_TABLE
    };

    // Set on the loader before it first becomes active (the start-up scene's builder does).
    explicit GameData(bool async = false) : loadDataAsync(async) {}
    bool loadDataAsync = false;

    // The one live loader of the current world, or null.
    static GameData* Instance();
    // True once every table is in place; never goes back.
    static bool DataLoaded();
    static LoadState State();
    // The failed sheet and why, once State() is Failed.
    static std::optional<LoadFailure> Failure();

    // Tables of the current world. Empty until the load has ended (loaded or failed), so nothing
    // can read a table while the background task still writes it.
    static const Tables& tables();
#define GAME_DATA_ACCESSOR(Sheet, table) \
    static const std::vector<Sheet##Obj>& table() { return tables().table; }
    GAME_DATA_SHEETS(GAME_DATA_ACCESSOR)
#undef GAME_DATA_ACCESSOR

    // Sheet names in load order, and a sheet's resource key: "sheets/<Name>/<Name>".
    static const std::array<std::string_view, kSheetCount>& SheetNames();
    static std::string ResourceKey(std::string_view sheet);

    // The two loading modes; Awake picks one. Each runs at most once per world.
    void LoadDataInstant();
    void LoadDataAsync();

    void Awake() override;

private:
    struct Store;
    static Store* CurrentStore();
    static Store& StoreOf(engine::World& world);
    static bool Begin(Store& store);
};
