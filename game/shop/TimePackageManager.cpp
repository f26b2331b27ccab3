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

std::optional<DateTime> ServerNow() {
    auto* clock = TimeManager::Instance();
    return clock ? clock->currentTime : std::nullopt;
}

std::string TwoDigits(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", n);
    return text;
}

}  // namespace

// ---- track checks --------------------------------------------------------------------------

void TimePackageManager::OnEnable() {
    const std::string& stored = DataController::playerData().timePackageDataJson;
    auto& list = DataController::timePackageData();
    if (stored.empty()) {
        list = {};
        return;
    }
    auto read = RecordJson::ReadObject<TimePackageData>(stored);
    // A list that does not read is started again rather than crash the store.
    if (!read) engine::Debug::LogError("time-limited offers do not read: " + read.error());
    list = read ? std::move(*read) : TimePackageData{};
}

void TimePackageManager::CheckAll() {
    CheckDice();
    CheckHextechPotion();
}

void TimePackageManager::CheckDice() { CheckTrack(DataController::playerData().diceTimePackData, "dice"); }

void TimePackageManager::CheckHextechPotion() {
    CheckTrack(DataController::playerData().hextechPotionTimePackData, "hextech_potion");
}

std::vector<const TimePackageObj*> TimePackageManager::Rows(const std::string& type) {
    std::vector<const TimePackageObj*> rows;
    for (const auto& row : GameData::timePackage())
        if (row.type == type) rows.push_back(&row);
    return rows;
}

void TimePackageManager::CheckTrack(TimePackageInfo& track, const std::string& type) {
    const auto rows = Rows(type);
    if (rows.empty()) return;   // a sheet without the track offers nothing
    if (track.type.empty()) {
        track.type = type;
        track.goal = rows.front()->goal;
    }
    bool created = false;
    while (track.progress >= track.goal) {
        AddTimePackage(track.type, rows.front()->name);
        const auto tier = static_cast<std::size_t>(std::clamp(track.activateLevel, 0, static_cast<int>(rows.size()) - 1));
        // A row that adds nothing would offer forever.
        track.goal += std::max(rows[tier]->plus_goal, 1);
        if (track.activateLevel <= 8) ++track.activateLevel;
        CheckTimePackageIcon();
        created = true;
    }
    if (created)
        if (auto* clock = TimeManager::Instance()) clock->Save("GetTimePackage", true);
}

// ---- offers --------------------------------------------------------------------------------

void TimePackageManager::AddTimePackage(const std::string& type, const std::string& name) {
    PlayerData& record = DataController::playerData();
    auto& list = DataController::timePackageData().datas;
    OwnTimePackage offer;
    offer.index = record.timePackageIndex;
    offer.type = type;
    offer.name = name;
    const DateTime now = ServerNow().value_or(DateTime{});
    offer.limitTime = now.AddSeconds(kOfferSeconds).ToString();
    list.push_back(std::move(offer));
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
    if (!game || game->nowMap != EnumManager::Maps::NomalStage || locked) {
        show(false);
        return;
    }
    auto now = ServerNow();
    auto& list = DataController::timePackageData().datas;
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
    std::set<std::string> kinds;
    for (const auto& offer : list) kinds.insert(offer.type);
    show(true);
    if (ItemCountText) ItemCountText->SetText(std::to_string(kinds.size()));
    auto end = DateTime::Parse(list.front().limitTime);
    const long long left = now && end ? std::max<long long>(end->seconds - now->seconds, 0) : 0;
    if (LimitTimeText) LimitTimeText->SetText(TwoDigits(left / 3600) + "시간" + TwoDigits(left / 60 % 60) + "분");
}
