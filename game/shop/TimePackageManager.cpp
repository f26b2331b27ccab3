/*
 * Turns progress on sixteen tracks into time-limited offers and keeps the offer icon up to date.
 * OnEnable must run first: it groups the table rows by track and reads the stored offers from the
 * player record. After that a Check method compares a track's progress with its goal, and
 * CheckTrack adds an offer for each goal reached, raises the goal and refreshes the icon. Offers
 * live in DataController's list, which is saved after each addition or removal, and expired ones
 * are dropped while the icon is refreshed.
 */
#include "shop/TimePackageManager.h"

#include "core/DateTime.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "data/RecordJson.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Empty both when there is no TimeManager and when it has no current time, so callers have to
// handle a missing time.
std::optional<DateTime> ServerNow() {
    auto* clock = TimeManager::Instance();
    return clock ? clock->currentTime : std::nullopt;
}

std::string TwoDigits(long long n) {
    // Room for any 64-bit number with its sign. Two digits are the least width, not a limit: 5
    // gives "05" and 120 gives "120".
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", n);
    return text;
}

}  // namespace

// ---- track checks --------------------------------------------------------------------------

const std::array<TimePackageManager::Track, 16>& TimePackageManager::Tracks() {
    // The position matters: the Check methods below pass it as a plain number, for example 12 for
    // "dice", and position 0 gets special treatment in CheckTrack. Moving an entry would make
    // those methods check another track.
    static const std::array<Track, 16> tracks{{
        {"stage", &PlayerData::stageTimePackData},
        {"reinforceStone", &PlayerData::reinforceStoneTimePackData},
        {"summonStone", &PlayerData::summonStoneTimePackData},
        {"soulStone", &PlayerData::soulStoneTimePackData},
        {"dragonExtract", &PlayerData::dragonExtractTimePackData},
        {"gatcha_staff", &PlayerData::staffTimePackData},
        {"gatcha_book", &PlayerData::bookTimePackData},
        {"gatcha_hat", &PlayerData::hatTimePackData},
        {"gatcha_glove", &PlayerData::gloveTimePackData},
        {"gatcha_robe", &PlayerData::robeTimePackData},
        {"gatcha_ring", &PlayerData::ringTimePackData},
        {"gatcha_necklace", &PlayerData::necklaceTimePackData},
        {"dice", &PlayerData::diceTimePackData},
        {"gatcha_earring", &PlayerData::earringTimePackData},
        {"gatcha_aura", &PlayerData::auraTimePackData},
        {"hextech_potion", &PlayerData::hextechPotionTimePackData},
    }};
    return tracks;
}

void TimePackageManager::OnEnable() {
    const auto& tracks = Tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        // Emptied first because each enable fills the lists again. They hold pointers into the
        // GameData table, which therefore has to stay in place while they are used.
        rows_[t].clear();
        for (const auto& row : GameData::timePackage())
            if (row.type == tracks[t].type) rows_[t].push_back(&row);
    }

    PlayerData& record = DataController::playerData();
    const std::string& stored = record.timePackageDataJson;
    auto& list = DataController::timePackageData();
    if (stored.empty()) {
        list = {};
    } else {
        auto read = RecordJson::ReadObject<TimePackageData>(stored);
        // A list that does not read is started again rather than crash the store.
        if (!read) engine::Debug::LogError("time-limited offers do not read: " + read.error());
        list = read ? std::move(*read) : TimePackageData{};
    }

    // Old records ran the reinforce-stone track far past its ladder; they restart at its top.
    if (record.timePackageChangeIndex == 0) {
        // Raised from 0 so that the repair runs once per record.
        record.timePackageChangeIndex = 1;
        TimePackageInfo& stone = record.reinforceStoneTimePackData;
        const auto* rows = RowsOf("reinforceStone");
        if (stone.progress > kRepairProgress && rows) {
            stone.progress = kRepairProgress;
            // One top-tier step above the new progress, so a positive plus_goal keeps the next
            // check from making an offer at once.
            stone.goal = (*rows)[kFreeTier]->plus_goal + kRepairProgress;
        }
    }
}

// A non-null result has at least kTiers rows in table order, which is what lets callers index it
// by tier. An unknown type gives null without a warning, a short track gives null with one.
const std::vector<const TimePackageObj*>* TimePackageManager::RowsOf(const std::string& type) const {
    const auto& tracks = Tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (type != tracks[t].type) continue;
        if (static_cast<int>(rows_[t].size()) < kTiers) {
            engine::Debug::LogWarning("time store: the track " + type + " has " + std::to_string(rows_[t].size()) +
                                      " rows, not ten; it offers nothing");
            return nullptr;
        }
        return &rows_[t];
    }
    return nullptr;
}

// Points into the live player record, so writes through it change the record itself. An unknown
// type gives null.
TimePackageInfo* TimePackageManager::RecordOf(const std::string& type) {
    for (const Track& track : Tracks())
        if (type == track.type) return &(DataController::playerData().*track.record);
    return nullptr;
}

// Covers two tracks only; the other fourteen are checked through their own methods.
void TimePackageManager::CheckAll() {
    CheckDice();
    CheckHextechPotion();
}

void TimePackageManager::CheckStage() { CheckTrack(0); }
void TimePackageManager::CheckReinforceStone() { CheckTrack(1); }
void TimePackageManager::CheckSummonStone() { CheckTrack(2); }
void TimePackageManager::CheckSoulStone() { CheckTrack(3); }
void TimePackageManager::CheckDragonExtract() { CheckTrack(4); }
void TimePackageManager::CheckGatchaStaff() { CheckTrack(5); }
void TimePackageManager::CheckGatchaBook() { CheckTrack(6); }
void TimePackageManager::CheckGatchaHat() { CheckTrack(7); }
void TimePackageManager::CheckGatchaGlove() { CheckTrack(8); }
void TimePackageManager::CheckGatchaRobe() { CheckTrack(9); }
void TimePackageManager::CheckGatchaRing() { CheckTrack(10); }
void TimePackageManager::CheckGatchaNecklace() { CheckTrack(11); }
void TimePackageManager::CheckDice() { CheckTrack(12); }
void TimePackageManager::CheckGatchaEarring() { CheckTrack(13); }
void TimePackageManager::CheckGatchaAura() { CheckTrack(14); }
void TimePackageManager::CheckHextechPotion() { CheckTrack(15); }

void TimePackageManager::CheckTrack(std::size_t index) {
    const Track& track = Tracks()[index];
    const auto* found = RowsOf(track.type);
    if (!found) return;
    const auto& rows = *found;
    TimePackageInfo& info = DataController::playerData().*track.record;
    // An empty type marks a track that has never been checked, so its first goal is taken from the
    // first row.
    if (info.type.empty()) {
        info.type = track.type;
        info.goal = rows.front()->goal;
        // The stage track has every paid tier open from its first offer.
        if (index == 0) info.activateLevel = kFreeTier;
    }
    bool created = false;
    // Loops because one jump in progress can pass several goals. With progress 250, goal 100 and a
    // plus_goal of 100 on each row, offers are made at 100 and 200, and the loop stops at goal
    // 300.
    while (info.progress >= info.goal) {
        AddTimePackage(info.type, rows.front()->name);
        // The level comes from the player record, so it is clamped before it is used to index the
        // rows.
        const auto tier = static_cast<std::size_t>(std::clamp(info.activateLevel, 0, kFreeTier));
        // A row that adds nothing would offer forever.
        info.goal += std::max(rows[tier]->plus_goal, 1);
        // Level 8 still rises to 9 and then stays there, so later goals keep growing by the same
        // row's step.
        if (info.activateLevel <= 8) ++info.activateLevel;
        SetOnePackagePanel(info.type, -1);
        CheckTimePackageIcon();
        created = true;
    }
    // One save after the loop, however many offers it made.
    if (created)
        if (auto* clock = TimeManager::Instance()) clock->Save("GetTimePackage", true);
}

// ---- offers --------------------------------------------------------------------------------

void TimePackageManager::AddTimePackage(const std::string& type, const std::string& name) {
    PlayerData& record = DataController::playerData();
    auto& list = DataController::timePackageData().datas;
    OwnTimePackage offer;
    // Taken from a counter in the record that only grows here, so a new offer does not reuse the
    // index of one that has expired.
    offer.index = record.timePackageIndex;
    offer.type = type;
    offer.name = name;
    const DateTime now = ServerNow().value_or(DateTime{});
    offer.limitTime = now.AddSeconds(kOfferSeconds).ToString();
    list.push_back(std::move(offer));
    // Selects the new offer. This is its position in the list, not the offer's own index.
    SelectedTimePackageData = static_cast<int>(list.size()) - 1;
    ++record.timePackageIndex;
    DataController::SaveTimePackageData();
}

// ---- icon ----------------------------------------------------------------------------------

void TimePackageManager::CheckTimePackageIcon() {
    auto show = [this](bool on) {
        if (TimePackageIcon) TimePackageIcon->SetActive(on);
    };
    auto* game = GameController::Instance();
    const bool locked = game && std::find(game->menuLock.begin(), game->menuLock.end(), "timestore") != game->menuLock.end();
    // Off the normal stage map, or while the "timestore" menu is locked, the icon is hidden and
    // the method ends before the clean-up, so expired offers stay listed until a later call gets
    // past this point.
    if (!game || game->nowMap != EnumManager::Maps::NomalStage || locked) {
        show(false);
        return;
    }
    auto now = ServerNow();
    auto& list = DataController::timePackageData().datas;
    // The index moves on only when nothing is erased, because an erase shifts the next offer into
    // the same place. Without a server time no offer is dropped.
    for (std::size_t i = 0; i < list.size();) {
        auto end = DateTime::Parse(list[i].limitTime);
        // An end time that does not read has ended.
        if (now && (!end || *end < *now)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            DataController::SaveTimePackageData();
            if (SelectedTimePackageData >= static_cast<int>(list.size())) SelectedTimePackageData = -1;
            continue;
        }
        ++i;
    }
    if (list.empty()) {
        show(false);
        return;
    }
    // The number on the icon counts distinct types, not offers: three offers of two types show 2.
    std::set<std::string> kinds;
    for (const auto& offer : list) kinds.insert(offer.type);
    show(true);
    if (ItemCountText) ItemCountText->SetText(std::to_string(kinds.size()));
    // Offers are appended with the same duration, so the first in the list is normally the next to
    // end.
    if (LimitTimeText) LimitTimeText->SetText(TimeLeftText(list.front().limitTime));
}

std::string TimePackageManager::TimeLeftText(const std::string& limitTime) {
    auto now = ServerNow();
    auto end = DateTime::Parse(limitTime);
    // Negative time is cut to 0, and a missing server time or an unreadable end also counts as 0.
    // Seconds are dropped: 3725 left gives "01시간02분", and anything under a minute gives "00시간00분".
    const long long left = now && end ? std::max<long long>(end->seconds - now->seconds, 0) : 0;
    return TwoDigits(left / 3600) + "시간" + TwoDigits(left / 60 % 60) + "분";
}
