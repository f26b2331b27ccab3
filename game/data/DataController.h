#pragma once
// The holder of the player record and of what the game keeps beside it: the shop and time-store
// lists stored as text inside the record, the conversions to and from the upload form and its
// text, the account and device identifiers in the preference store, and the formatting of big
// numbers with Korean four-digit units. The stat model adds the derived stats here.
//
// Sections: the record · upload form and text · identifiers · number formatting · stat model

#include "core/GameData.h"
#include "core/Singleton.h"
#include "data/BigValue.h"
#include "data/DB_Data.h"
#include "data/PlayerData.h"
#include "data/ReadResult.h"
#include "shop/ShopData.h"
#include "shop/TimePackageData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DataController : public Singleton<DataController> {
public:
    // ---- the record (one per world, so every test starts from a fresh one)
    static PlayerData& playerData();
    static void SetPlayerData(PlayerData record);   // a new account or a load replaces it whole
    static ShopData& shopData();
    static TimePackageData& timePackageData();
    // Write the lists as JSON text into the record; nothing is uploaded until the next save.
    static void SaveShopData();
    static void SaveTimePackageData();

    // ---- upload form and text
    static DB_Data GetDecryptData();                         // of the current record
    static DB_Data GetDecryptData(const PlayerData& record);
    // A new record from a read form; ether is not read back and gold keeps what its text held.
    static PlayerData EncryptData(const DB_Data& server_data);
    // Base64(UTF-8(compact JSON of the upload form)).
    static std::string UploadText(const PlayerData& record);
    // The reverse, and the old-record rules after it. Refuses (with the reason) a text that is
    // not Base64, not UTF-8, not a JSON object, has a field of the wrong type or a bad gold text.
    static ReadResult<PlayerData> ReadUploadText(std::string_view text);

    // ---- identifiers (read from and written to the preference store at each use)
    static std::string user_id();
    static void set_user_id(std::string_view id);
    static std::string inside_id();
    static void set_inside_id(std::string_view id);
    static float BaseScreenSize();
    static void set_BaseScreenSize(float size);
    static float CurrentScreenSize();
    static void set_CurrentScreenSize(float size);
    // A new account or device id: 12 symbols of the 30-symbol alphabet, from the system's
    // cryptographic random source.
    static std::string GenerateId();
    // The configured test version, set by start-up's version gate and kept for the whole run.
    static inline std::string test_version;
    static constexpr std::string_view kIdAlphabet = "aTQ4endKkWpoLiGyzXJuE570Vb21PB";
    static constexpr int kIdLength = 12;

    // ---- number formatting
    static constexpr int kUnitCount = 868;
    static const std::array<std::string, kUnitCount>& goldUnitArray();
    // The top unit group and the next one: 123456789 -> "1억 2345만", 10000 -> "1만 ".
    static std::string FormatNumberTwo(BigValue value, bool isInsertSpace);
    static std::string FormatNumberTwo(double value, bool isInsertSpace);
    static std::string FormatNumberTwo(float value, bool isInsertSpace);
    static std::string FormatNumberTwo(int value, bool isInsertSpace);
    static std::string FormatNumberTwo(std::int64_t value, bool isInsertSpace);
    // The top unit group only: 123456789 -> "1억".
    static std::string FormatNumberOne(BigValue value);
    static std::string FormatNumberOne(double value);
    static std::string FormatNumberOne(int value);
    // Below 10000: rounded to `remain` decimals, halves to even, shortest text; else FormatNumberTwo.
    static std::string AbilityFormat(BigValue num, int remain);
    // Rounded to `decimals` places, halves to even, in the shortest plain text ("1.5", "-0" as "0").
    static std::string RoundedText(double value, int decimals);
    // The plain number form: at most 15 significant digits for a double, 7 for a float.
    static std::string GeneralFormat(double value);
    static std::string GeneralFormat(float value);
    // The value rounded to a whole number in plain digits (the start of every format above).
    static std::string WholeNumberText(BigValue value);
    static std::string WholeNumberText(double value);

    // ==== Stat model ============================================================================
    // Every combat stat is derived from the record, the sheets and the lookup tables below by one
    // recomputation in a fixed order (DataControllerStats.cpp); nothing else writes the stats.

    // -- lookup tables built by start-up from the loaded sheets --
    // Fills the tables below (replacing them) and remembers `sheets` for the recomputation, so
    // `sheets` must outlive this controller (GameData's tables do: they live with the world).
    // Fails, leaving the previous tables, when a stat sheet repeats a `statType`.
    // The derived stats below belong to the live controller (DataController::Instance()).
    std::optional<std::string> BuildLookupTables(const GameData::Tables& sheets);
    // The sheets the tables were built from; none before the first build.
    const GameData::Tables* sheets() const { return statSheets; }

    std::vector<EquipInfoObj> staffInfos, bookInfos, hatInfos, gloveInfos, robeInfos, ringInfos, necklaceInfos,
        earringInfos;
    std::vector<BattlePass2Obj> StagePassObjs, LevelPassObjs, NewbiePassObjs;
    std::vector<UnlockInfoObj> unlockSkillInfos;
    std::unordered_map<std::string, StatInfoObj> StatInfoObjs;
    std::unordered_map<std::string, AdvStatInfoObj> AdvStatInfoObjs;
    std::unordered_map<std::string, StartStatObj> StartStatInfoObjs;
    std::unordered_map<std::string, LevelStatInfoObj> LevelStatInfoObjs;
    std::unordered_map<std::string, PromotionStatInfoObj> PromotionStatInfoObjs;

    // -- recomputation --
    void SetAbility();          // recompute, show the power change, raise the stat-changed event
    void SetAbilityIntro();     // recompute silently and store the power in the record
    void SetLastDmg() { lastDmg = 1.0f; }
    BigValue GetPower() const;
    void SetPower();
    void SetRankingExpRatio();  // from playerData.rank; the caller then runs SetExpRatio

    // Steps of the recomputation, in its order.
    void SetHextechRelicAbility();
    void SetStatAbility(int index);
    void SetEquipLevel();
    void SetNomalCostumeAbility();
    void SetEpciCostumeAbility();
    void SetEventCostumeAbility();
    void SetOldCostumeAbility();
    void SetAuraAbility();
    void SetPetAbility();
    void SetCollectionAbility();
    void SetHextechAbility();
    void SetDamage();
    void SetHp();
    void SetHealRate();
    void SetDef();
    void SetPenetration();
    void SetAtkVol();
    void SetCriPer();
    void SetSkillDmg();
    void SetBasicDmg();
    void SetExtraDmg();
    void SetBossDmg();
    void SetGoldRatio();
    void SetExpRatio();
    void SetCriDmg();
    void SetCooldown();

    // -- derived stats --
    BigValue atk, hp, hpRegen, def, penetration;
    BigValue skillDmg = 1, basicDmg = 1, extraDmg = 1, bossDmg = 1;
    float atk_vol = 0.6f;                 // lower end of every hit's damage roll
    float criPer_1 = 0, criPer_2 = 0, criPer_3 = 0, criPer_4 = 0, criPer_5 = 0;   // percent
    double criDmg_1 = 1, criDmg_2 = 1, criDmg_3 = 1, criDmg_4 = 1, criDmg_5 = 1;  // each includes the lower tiers
    double goldCountRatio = 1, expRatio = 1;
    float rankingExpRatio = 0;            // kept until the next own-rank reply
    float lastDmg = 1.0f;
    float cooldown = 1;                   // every skill cooldown is multiplied by it

    // -- factor caches, rebuilt by every recomputation --
    std::array<float, 7> hextechRelicAbility{1, 1, 1, 1, 1, 1, 1};
    double randAbility_addAtk = 0, randAbility_addHp = 0, randAbility_penetration = 0, randAbility_def = 0,
           randAbility_extraDmg = 0, randAbility_bossDmg = 0, randAbility_expRatio = 0, randAbility_goldRatio = 0;
    BigValue skinAbilityAtk = 1, skinAbilityHp = 1, skinAbilityDef = 1, skinAbilityPenet = 1;
    double skinAbilityDropStone = 1, skinExtraDmg = 1, skinAbilityDropDice = 1;   // drop chances in percent
    BigValue auraOwnAtk = 1, auraOwnHp = 1, auraOwnHeal = 1, auraOwnDef = 1, auraOwnPenet = 1;
    double auraOwnNomalDmg = 1, auraOwnBossDmg = 1, auraOwnRelicDmg = 1, auraOwnAdvRelicDmg = 1,
           auraOwnPromotionDmg = 1, auraOwnAbilityDmg = 1, auraOwnBasicDmg = 1, auraOwnSkillDmg = 1;
    BigValue petOwnAtk = 1, petOwnHp = 1, petOwnHeal = 1, petOwnDef = 1, petOwnPenet = 1;
    double collectionAtk = 1, collectionHp = 1, collectionHeal = 1, collectionDef = 1, collectionPenet = 1;
    std::array<BigValue, 7> hextechAbilities{1, 1, 1, 1, 1, 1, 1};   // 0 atk 1 hp 2 heal 3 normal 4 boss 5 def 6 penet

    static constexpr std::array<int, 7> EquipAdvancedUpRates{1, 2, 4, 8, 16, 32, 64};   // by awakening step

    // The buy step last chosen on the gold, advanced and level-stat tabs (0 ×1, 1 ×10, 2 ×100);
    // kept for the run, never saved.
    int goldAbilityRateIndex = 0, advGoldAbilityRateIndex = 0, statAbilityRateIndex = 0;

    // -- monster and stage curves (i = stage index, or the level row a dungeon passes) --
    static constexpr float baseHp = 400.0f;
    static int GetStageClearCount(int i);
    static BigValue GetMonsterHp(int i, bool isBoss);
    static BigValue GetMonsterAtk(int i);
    static BigValue GetMonsterDef(int i);
    static BigValue GetMonsterPenet(int i);
    static double GetMonsterDropGold(int i);
    static int GetMonsterDropStone(int i);
    static int GetMonsterDropDice(int i);
    static double GetMonsterExp(int i);
    static float GetEquipRate(int i);     // percent
    static int GetEquipNum(int i);
    double GetDropStoneRate() const { return skinAbilityDropStone; }
    double GetDropDiceRate() const { return skinAbilityDropDice; }
    static BigValue GetSoulAtk(int level);
    static float GetSoulHp(int level);
    static float GetSoulDef(int level);
    static float GetSoulPenet(int level);
    static float GetSoulHeal(int level);
    int GetLevelStoneCount() const;       // free level-stat points of the current stat preset
    void ResetLevelStat();                // refunds the current stat preset
    // The combined preset in use, and the level-stat preset it names; none when an index is out
    // of range.
    static PresetData* CurrentPreset();
    static LevelStat* CurrentLevelStat();

private:
    void Recompute();
    const GameData::Tables& Sheets() const;
    const GameData::Tables* statSheets = nullptr;        // what the lookup tables were built from
    std::vector<double> collectionProducts;              // product of the first b collection steps

public:
    // ==== end of the stat model =================================================================

private:
    static std::string FormatTwo(std::string digits, bool isInsertSpace);
    static std::string FormatOne(std::string digits);
};
