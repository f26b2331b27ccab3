#include "community/OfflineManager.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/SoulManager.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstdio>

namespace {
bool Locked(const char* key) {
    auto* gc = GameController::Instance();
    return gc && std::find(gc->menuLock.begin(), gc->menuLock.end(), key) != gc->menuLock.end();
}

// The collection entry of the current map's monster; none outside the battle scene.
int CurrentMonsterIndex() {
    const MapController* map = MapController::Instance();
    return map ? map->monsterIndex : 0;
}

// A mission that cannot count (no such row) must not cost the player the reward.
template <class F>
void CountMission(F count) {
    try {
        count();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("offline reward: ") + e.what());
    }
}
}  // namespace

int OfflineManager::KillsPerSecond(int s) {
    if (s < 50) return 2;
    if (s < 100) return 3;
    if (s < 300) return 4;
    if (s < 500) return 5;
    return 6;
}

std::string OfflineManager::TimeText(int seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02dh %02dm %02ds", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

std::string OfflineManager::GradeName(int e) {
    if (e <= 7) return "일반";
    if (e <= 15) return "고급";
    if (e <= 19) return "희귀";
    if (e <= 23) return "영웅";
    if (e <= 27) return "전설";
    if (e <= 31) return "신화";
    return "초월";
}

bool OfflineManager::SetRewardInfo(int offlineTime) {
    if (Locked("offline")) {
        auto* gc = GameController::Instance();
        if (gc && !gc->lockMessages.empty()) NotificationManager::Toast(gc->lockMessages[0]);
        return false;
    }
    const int n = std::clamp(offlineTime, 0, kMaxSeconds);
    goldCount = 0;
    getExp = 0;
    stoneCount = diceCount = rubyCount = costumeCoinCount = 0;
    getMonsterSoul = BigValue();
    getHatCount = getGloveCount = getRobeCount = 0;
    OfflineTimeText = TimeText(n);

    PlayerData& p = DataController::playerData();
    const int s = std::max(0, p.maxStageIndex);
    const long long kills = static_cast<long long>(n) * KillsPerSecond(s);

    int monster = CurrentMonsterIndex();
    if (!Locked("collection") && monster >= 1 && monster <= static_cast<int>(p.monsterCollections.size()))
        p.monsterCollections[static_cast<std::size_t>(monster - 1)] += static_cast<int>(kills);

    goldCount = DataController::GetMonsterDropGold(s) * static_cast<double>(0.7f) * static_cast<double>(kills);
    auto& bus = EventManager::Instance();
    CountMission([&] { bus.RepeatMission(0, static_cast<int>(kills)); });
    CountMission([&] { bus.RepeatMission(6, static_cast<int>(kills)); });

    DataController* stats = DataController::Instance();
    const double dropStone = stats ? stats->skinAbilityDropStone : 1;
    const double dropDice = stats ? stats->skinAbilityDropDice : 1;
    for (long long i = 0; i < kills / 10; ++i) {
        if (engine::Random::Range(0.0f, 10.0f) < dropStone) stoneCount += DataController::GetMonsterDropStone(s);
        if (engine::Random::Range(0.0f, 10.0f) < dropDice) diceCount += DataController::GetMonsterDropDice(s);
        if (engine::Random::Range(0.0f, 10.0f) < 1) rubyCount += engine::Random::Range(16, 25);
        if (engine::Random::Range(0.0f, 10.0f) < 5) getMonsterSoul = getMonsterSoul + SoulManager::GetStageExp(s) * 0.7;
        if (engine::Random::Range(0.0f, 10.0f) < 1) costumeCoinCount += engine::Random::Range(6, 10);
    }
    getExp = DataController::GetMonsterExp(s) * static_cast<double>(kills);
    const double equipChance = DataController::GetEquipRate(s) * 1000.0;
    for (long long i = 0; i < kills / 100; ++i) {
        if (engine::Random::Range(0.0f, 1000.0f) < equipChance) ++getHatCount;
        if (engine::Random::Range(0.0f, 1000.0f) < equipChance) ++getGloveCount;
        if (engine::Random::Range(0.0f, 1000.0f) < equipChance) ++getRobeCount;
    }
    equipIndex = DataController::GetEquipNum(s);

    const double goldRatio = stats ? stats->goldCountRatio : 1;
    GemData& g = p.gemData;
    g.gold = g.gold + BigValue(goldCount * goldRatio);
    g.ruby += rubyCount;
    g.reinforceStone += stoneCount;
    g.dice += diceCount;
    g.costume_coin += costumeCoinCount;
    bus.GetExp(getExp);
    if (s > 499 && getMonsterSoul > BigValue(0)) p.soulExp = p.soulExp + getMonsterSoul;
    bus.RefreshGem(EnumManager::Gems::All);

    auto own = [&](std::vector<EquipData>& ladder, int count) {
        if (equipIndex < 0 || equipIndex >= static_cast<int>(ladder.size())) return;
        auto& entry = ladder[static_cast<std::size_t>(equipIndex)];
        entry.isOwn = true;
        entry.itemCount += count;
    };
    own(p.HatDatas, getHatCount);
    own(p.GloveDatas, getGloveCount);
    own(p.RobeDatas, getRobeCount);

    if (auto* clock = TimeManager::Instance()) clock->Save("offline : " + std::to_string(n), true);
    panelShown = true;
    return true;
}
