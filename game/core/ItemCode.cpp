/*
 * Turns an item code into a change of the player record, driven by one table. Each row pairs a
 * code with a display name, a rule and, where the rule needs it, a pointer to the member it
 * changes. Grant, Credits and Name all look the row up through Find, so an item that fits an
 * existing rule needs only a new row. The caller must act on the Effect that Grant returns.
 */
#include "core/ItemCode.h"

#include <cmath>
#include <limits>

namespace {

// Decides how Grant applies the count. Whole adds to an int with saturation, Truncated drops the
// fraction before adding to a double, and Plain keeps it: a count of 2.7 adds 2, 2 and 2.7. The
// two Own rules set a flag and ignore the count; they differ only in the Effect returned.
enum class Rule { BigGold, BigSoul, Whole, Truncated, Plain, Exp, Own, OwnRecompute, NameOnly };

// The rule determines which pointer is set: whole for Whole, real for Truncated and Plain, flags
// with index for the Own rules. The other rules leave all three null, so Grant may dereference
// only the pointer that belongs to the rule.
struct Entry {
    const char* code;
    const char* name;
    Rule rule;
    int GemData::*whole = nullptr;
    double GemData::*real = nullptr;
    std::vector<bool> PlayerRecordFields::*flags = nullptr;
    int index = 0;
};

Entry W(const char* code, const char* name, int GemData::*field) { return {code, name, Rule::Whole, field}; }
Entry T(const char* code, const char* name, double GemData::*field) {
    return {code, name, Rule::Truncated, nullptr, field};
}
Entry P(const char* code, const char* name, double GemData::*field) { return {code, name, Rule::Plain, nullptr, field}; }
// The index is the position in flags, counted from 0, and need not match the digit in the code:
// skin0 uses 0, but event1 uses 0 as well and event8 uses 7.
Entry O(const char* code, const char* name, std::vector<bool> PlayerRecordFields::*flags, int index, bool recompute) {
    return {code, name, recompute ? Rule::OwnRecompute : Rule::Own, nullptr, nullptr, flags, index};
}

// Built on the first call and not changed afterwards, so the row pointers that Find hands out stay
// valid.
const std::vector<Entry>& Table() {
    using R = PlayerRecordFields;
    static const std::vector<Entry> table = {
        {"gold", "골드", Rule::BigGold},
        W("dia", "캐시", &GemData::dia),
        T("ruby", "루비", &GemData::ruby),
        P("reinforceStone", "강화석", &GemData::reinforceStone),
        T("soulStone", "영혼석", &GemData::soulStone),
        T("dice", "주사위", &GemData::dice),
        T("dragonExtract", "드래곤 정수", &GemData::dragonExtract),
        T("summonStone", "소환석", &GemData::summonStone),
        P("auraStone", "오라스톤", &GemData::auraStone),
        P("hextechPotion", "마법공학 포션", &GemData::hextechPotion),
        P("petStone", "펫스톤", &GemData::petStone),
        W("costume_coin", "코스튬 가루", &GemData::costume_coin),
        W("guild_coin", "길드 코인", &GemData::guild_coin),
        {"monsterSoul", "몬스터 소울", Rule::BigSoul},
        {"exp", "", Rule::Exp},
        W("staffTicket", "스태프 소환권", &GemData::staffGatchaTicket),
        W("bookTicket", "마도서 소환권", &GemData::bookGatchaTicket),
        W("hatTicket", "모자 소환권", &GemData::HatGatchaTicket),
        W("gloveTicket", "장갑 소환권", &GemData::GloveGatchaTicket),
        W("robeTicket", "로브 소환권", &GemData::RobeGatchaTicket),
        W("ringTicket", "반지 소환권", &GemData::RingGatchaTicket),
        W("necklaceTicket", "목걸이 소환권", &GemData::NecklaceGatchaTicket),
        W("earringTicket", "귀걸이 소환권", &GemData::EarringGatchaTicket),
        W("auraTicket", "오라 소환권", &GemData::AuraGatchaTicket),
        W("petTicket", "펫 소환권", &GemData::PetGatchaTicket),
        W("stoneKey", "강화석 광산 열쇠", &GemData::stoneKey),
        W("summonKey", "영혼의 숲 열쇠", &GemData::summonKey),
        W("skillKey", "소환수 던전 열쇠", &GemData::skillKey),
        W("bossKey", "드래곤 성지 열쇠", &GemData::bossKey),
        W("goldKey", "보물 던전 열쇠", &GemData::goldKey),
        W("auraKey", "오라 던전 열쇠", &GemData::auraKey),
        W("hextechKey", "마법공학 던전 열쇠", &GemData::hextechKey),
        O("skin0", "밤의 환영 스킨", &R::isOwnSkins, 0, true),
        O("skin1", "별의 조각 스킨", &R::isOwnSkins, 1, true),
        O("skin2", "마법학교 스킨", &R::isOwnSkins, 2, true),
        O("skin_profile0", "채팅 스킨 프로필", &R::isOwnSkinProfiles, 0, false),
        O("skin_profile1", "채팅 스킨 프로필", &R::isOwnSkinProfiles, 1, false),
        O("skin_profile2", "채팅 스킨 프로필", &R::isOwnSkinProfiles, 2, false),
        O("event1", "할로윈 스킨", &R::isOwnEventSkins, 0, true),
        O("event2", "파티시에 스킨", &R::isOwnEventSkins, 1, true),
        O("event3", "크리스마스 스킨", &R::isOwnEventSkins, 2, true),
        O("event4", "한복 스킨", &R::isOwnEventSkins, 3, true),
        O("event5", "화이트데이 스킨1", &R::isOwnEventSkins, 4, true),
        O("event6", "화이트데이 스킨2", &R::isOwnEventSkins, 5, true),
        O("event7", "썸머 크러시 스킨", &R::isOwnEventSkins, 6, true),
        O("event8", "1주년 기념 스킨", &R::isOwnEventSkins, 7, true),
        O("event1_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 0, false),
        O("event2_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 1, false),
        O("event3_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 2, false),
        O("event4_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 3, false),
        O("event5_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 4, false),
        O("event6_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 5, false),
        O("event7_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 6, false),
        O("event8_profile", "채팅 스킨 프로필", &R::isOwnEventSkinProfiles, 7, false),
        O("old0", "(구)12서클 로바너", &R::isOwnOldCostumes, 0, true),
        O("old1", "(구)17서클 로바너", &R::isOwnOldCostumes, 1, true),
        O("old2", "(구)22서클 로바너", &R::isOwnOldCostumes, 2, true),
        O("old3", "(구)27서클 로바너", &R::isOwnOldCostumes, 3, true),
        O("old4", "(구)32서클 로바너", &R::isOwnOldCostumes, 4, true),
        {"noAds", "무제한 광고 제거권", Rule::NameOnly},
        {"pass2", "배틀 패스", Rule::NameOnly},
        {"ruby_payback", "루비 페이백", Rule::NameOnly},
    };
    return table;
}

// Linear search by code; null means unknown, and callers must check for it before using the row.
const Entry* Find(std::string_view type) {
    for (const auto& e : Table())
        if (type == e.code) return &e;
    return nullptr;
}

// Truncated toward zero into 32 bits, saturating (NaN adds nothing).
int WholeCount(double count) {
    if (count != count) return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined. 3e9 gives 2147483647, while -2.9 passes both tests and becomes -2.
    if (count >= 2147483647.0) return std::numeric_limits<int>::max();
    if (count <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(count);
}

int SaturatingAdd(int a, int b) {
    // Summed in 64 bits because signed int overflow is undefined: 2147483647 + 1 is 2147483648
    // here and is then cut back to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

ItemCode::Effect ItemCode::Grant(PlayerData& record, std::string_view type, double count) {
    const Entry* e = Find(type);
    if (!e) return Effect::None;
    GemData& gems = record.gemData;
    switch (e->rule) {
        case Rule::BigGold: gems.gold += BigValue(count); return Effect::Granted;
        case Rule::BigSoul: record.soulExp += BigValue(count); return Effect::Granted;
        case Rule::Whole: gems.*(e->whole) = SaturatingAdd(gems.*(e->whole), WholeCount(count)); return Effect::Granted;
        case Rule::Truncated: gems.*(e->real) += std::trunc(count); return Effect::Granted;
        case Rule::Plain: gems.*(e->real) += count; return Effect::Granted;
        // The record is left untouched; the caller has to pass the amount on.
        case Rule::Exp: return Effect::Experience;
        case Rule::Own:
        case Rule::OwnRecompute: {
            auto& flags = record.*(e->flags);
            // The flag vector's length comes from the record, not from the table, so the index is
            // checked before the write.
            if (static_cast<std::size_t>(e->index) < flags.size()) flags[static_cast<std::size_t>(e->index)] = true;
            return e->rule == Rule::Own ? Effect::Granted : Effect::Recompute;
        }
        case Rule::NameOnly: return Effect::None;
    }
    return Effect::None;
}

// Also true for "exp", although Grant itself only hands that amount back to the caller.
bool ItemCode::Credits(std::string_view type) {
    const Entry* e = Find(type);
    return e && e->rule != Rule::NameOnly;
}

// The name does not identify an item: the chat profile codes all share one.
std::string ItemCode::Name(std::string_view type) {
    const Entry* e = Find(type);
    return e ? e->name : "";
}
