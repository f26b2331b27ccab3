#pragma once
// The holder of the player record and of what the game keeps beside it: the shop and time-store
// lists stored as text inside the record, the conversions to and from the upload form and its
// text, the account and device identifiers in the preference store, and the formatting of big
// numbers with Korean four-digit units. The stat model adds the derived stats here.
//
// Sections: the record · upload form and text · identifiers · number formatting

#include "core/Singleton.h"
#include "data/BigValue.h"
#include "data/DB_Data.h"
#include "data/PlayerData.h"
#include "data/ReadResult.h"
#include "shop/ShopData.h"
#include "shop/TimePackageData.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
    // The value rounded to a whole number in plain digits (the start of every format above).
    static std::string WholeNumberText(BigValue value);
    static std::string WholeNumberText(double value);

private:
    static std::string FormatTwo(std::string digits, bool isInsertSpace);
    static std::string FormatOne(std::string digits);
};
