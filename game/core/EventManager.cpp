/*
 * Turns method calls on the bus object into raises on the static handler lists. The mission
 * operations first change a counter in the player's data and then raise with the mission index,
 * while MonsterCollect goes through a timed routine guarded by a flag. The other operations pass
 * their argument straight on. Handlers run one after another inside the call, on the caller's
 * thread, so their effects are in place when a plain raise returns.
 */
#include "core/EventManager.h"

#include "core/GameData.h"
#include "core/Wait.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Sections: the bus object | raise operations that do more than raise | plain raise operations

// ---- the bus object --------------------------------------------------------------------

EventManager& EventManager::Instance() {
    engine::World& world = engine::World::Current();
    // Comparing worlds refuses an object that was cached while another world was current; the
    // search below then replaces it.
    if (EventManager* cached = instance.get(); cached && &cached->gameObject().world() == &world) return *cached;
    EventManager* found = world.FindObjectOfType<EventManager>();
    if (!found) found = &engine::GameObject::Create("EventManager").AddComponent<EventManager>();
    instance = found;
    return *found;
}

void EventManager::OnDisable() {
    // Deactivation stops the cool-down routine; without this the flag would stay set for good.
    isCooltime = false;
}

// ---- raise operations that do more than raise ------------------------------------------

namespace {

// Returns a reference, so the caller changes the player's counter in place. The index is checked
// against both lists because their lengths may differ: with 8 counters and 5 sheet rows, index 5
// throws.
template <class Row>
int& MissionCounter(const char* kind, std::vector<int>& counts, const std::vector<Row>& rows, int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= counts.size() || static_cast<std::size_t>(value) >= rows.size())
        throw std::out_of_range(std::string(kind) + ": no mission at index " + std::to_string(value));
    return counts[static_cast<std::size_t>(value)];
}

// With goal 10 and a counter at 7, adding 2 gives 9, while adding 5 exceeds the remaining 3 and
// gives 10.
template <class Row>
void AddUpToGoal(const char* kind, std::vector<int>& counts, const std::vector<Row>& rows, int value, int count) {
    int& c = MissionCounter(kind, counts, rows, value);
    const int goal = rows[static_cast<std::size_t>(value)].goal;
    // A counter already above the goal keeps its value and is not cut back. Past this line goal -
    // c is positive.
    if (c >= goal) return;
    c = count > goal - c ? goal : c + count;     // compared so that a huge count cannot overflow
}

}  // namespace

// The counter is updated before the raise, because handlers receive only the index and must read
// the progress themselves.
void EventManager::DailyMission(int value, int count) {
    AddUpToGoal("DailyMission", DataController::playerData().dailyMissionCount, GameData::dailyMission(), value, count);
    DailyMissionEvent.Raise(value);
}

void EventManager::WeeklyMission(int value, int count) {
    AddUpToGoal("WeeklyMission", DataController::playerData().weeklyMissionCount, GameData::weeklyMission(), value,
                count);
    WeeklyMissionEvent.Raise(value);
}

void EventManager::GuildMission(int value, int count) {
    AddUpToGoal("GuildMission", DataController::playerData().guildMissionCount, GameData::guildMission(), value, count);
    GuildMissionEvent.Raise(value);
}

void EventManager::RepeatMission(int value, int count) {
    // The sheet rows serve only to check the index here; their goal is not read.
    int& c = MissionCounter("RepeatMission", DataController::playerData().repeatMissionCount, GameData::repeatMission(),
                            value);
    // Unbounded by design, but a counter that wrapped to a negative number would undo a player's
    // progress: it stops at the largest int instead.
    auto sum = static_cast<std::int64_t>(c) + count;
    // The sum is formed in 64 bits, so it cannot overflow before the clamp: 2147483600 + 100 is
    // held at 2147483647. The lower bound does the same for negative counts, and the cast then
    // loses nothing.
    c = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    RepeatMissionEvent.Raise(value);
}

// Listeners to the general list hear about a change of a single kind too, so one registered on
// both lists is called twice.
void EventManager::RefreshGem(EnumManager::Gems type) {
    RefreshGemAllEvent.Raise();
    RefreshGemEvent.Raise(type);
}

void EventManager::MonsterCollect() {
    if (isCooltime) return;
    StartCoroutine(MonsterCollectCor());
    // Setting the flag after the start works because the routine clears it only after both of its
    // waits.
    isCooltime = true;
}

// Calls made during the first 0.1 s share the single raise that follows. Calls in the remaining
// 0.9 s are dropped and not queued, so nothing is raised for them later.
engine::Routine EventManager::MonsterCollectCor() {
    co_await Wait::GetWait(0.1f);
    // Raise catches what handlers throw, so a failing handler cannot keep the routine from
    // reaching the line that clears the flag.
    MonsterCollectEvent.Raise();
    co_await Wait::GetWait(0.9f);
    isCooltime = false;
}

// ---- plain raise operations ------------------------------------------------------------

void EventManager::TargetMonsterDie() { TargetMonsterDieEvent.Raise(); }
// From here on, each method raises the list that bears its name plus "Event" and does nothing
// else.
void EventManager::MonsterDie() { MonsterDieEvent.Raise(); }
void EventManager::BossMonsterDie() { BossMonsterDieEvent.Raise(); }
void EventManager::DungeonBossDie() { DungeonBossDieEvent.Raise(); }
// The number reaches the handlers unchecked, unlike a mission index; the same holds for the other
// operations below that take a value.
void EventManager::ReplaceStageMapInfo(int value) { ReplaceStageMapInfoEvent.Raise(value); }
void EventManager::RefreshChat() { RefreshChatEvent.Raise(); }
// Reaches only the general list: listeners registered for RefreshGemEvent are not called, as no
// kind is given.
void EventManager::RefreshGemAll() { RefreshGemAllEvent.Raise(); }
void EventManager::ReTarget() { ReTargetEvent.Raise(); }
void EventManager::InitBossMonster() { InitBossMonsterEvent.Raise(); }
void EventManager::PushBossMonster() { PushBossMonsterEvent.Raise(); }
void EventManager::PushSkillObject() { PushSkillObjectEvent.Raise(); }
void EventManager::PushObject() { PushObjectEvent.Raise(); }
void EventManager::SetMonster() { SetMonsterEvent.Raise(); }
void EventManager::FirstHitBoss() { FirstHitBossEvent.Raise(); }
void EventManager::ReplaceMap(int value) { ReplaceMapEvent.Raise(value); }
void EventManager::InitDungeonMonster() { InitDungeonMonsterEvent.Raise(); }
void EventManager::InitDungeonBossMonster() { InitDungeonBossMonsterEvent.Raise(); }
void EventManager::RefreshPost() { RefreshPostEvent.Raise(); }
// No timer runs here or in TimeOneSec; how often these events come is up to the caller.
void EventManager::Time() { TimeEvent.Raise(); }
void EventManager::TimeOneSec() { TimeOneSecEvent.Raise(); }
void EventManager::MoveSuccess() { MoveSuccessEvent.Raise(); }
void EventManager::RandTowerAttack(int value) { RandTowerAttackEvent.Raise(value); }
void EventManager::GetExp(double value) { GetExpEvent.Raise(value); }
void EventManager::TranscendSkill() { TranscendSkillEvent.Raise(); }
void EventManager::SelectAbilityRate() { SelectAbilityRateEvent.Raise(); }
void EventManager::ChangeAutoBoss() { ChangeAutoBossEvent.Raise(); }
void EventManager::CharacterDie() { CharacterDieEvent.Raise(); }
void EventManager::PromotionAbilityLevelup() { PromotionAbilityLevelupEvent.Raise(); }
void EventManager::SelectRandAbilityPreset() { SelectRandAbilityPresetEvent.Raise(); }
void EventManager::SelectCostumeSkin() { SelectCostumeSkinEvent.Raise(); }
void EventManager::SelectStaffSkin() { SelectStaffSkinEvent.Raise(); }
void EventManager::SelectBookSkin() { SelectBookSkinEvent.Raise(); }
void EventManager::SelectAuraSkin() { SelectAuraSkinEvent.Raise(); }
void EventManager::Gatcha() { GatchaEvent.Raise(); }
void EventManager::TutorialCountUp(int value) { TutorialCountUpEvent.Raise(value); }
// AdService::Grant calls this for the "roulette" type, either after an ad or directly once the
// player's tries are used up.
void EventManager::RouletteAdReward() { RouletteAdRewardEvent.Raise(); }
void EventManager::UpgradeSkill() { UpgradeSkillEvent.Raise(); }
// A handler that removes another listener during the raise does not stop that listener's call,
// since the raise walks the list it loaded at the start. A destroyed engine object is skipped.
void EventManager::CloseUI() { CloseUIEvent.Raise(); }
void EventManager::GatchaAdReward(int value) { GatchaAdRewardEvent.Raise(value); }
void EventManager::PurchaseComplete() { PurchaseCompleteEvent.Raise(); }
void EventManager::ChangeSetting() { ChangeSettingEvent.Raise(); }
void EventManager::OnClickEquipLeftTab(int value) { OnClickEquipLeftTabEvent.Raise(value); }
// Nothing is remembered between raises, so a listener that registers afterwards does not learn
// that this one happened.
void EventManager::StartSceneLoad() { StartSceneLoadEvent.Raise(); }
void EventManager::GetBattlePass() { GetBattlePassEvent.Raise(); }
// Receives the index that was given to AdService::ShowRewardedAd, carried unchanged through the
// ad.
void EventManager::ShopAdReward(int value) { ShopAdRewardEvent.Raise(value); }
void EventManager::RefreshShopItem() { RefreshShopItemEvent.Raise(); }
void EventManager::SelectTimePackageListItem() { SelectTimePackageListItemEvent.Raise(); }
void EventManager::RefrestGuildInfo() { RefrestGuildInfoEvent.Raise(); }
void EventManager::GetEventAttendace() { GetEventAttendaceEvent.Raise(); }
void EventManager::SetAbility() { SetAbilityEvent.Raise(); }
void EventManager::ResetEventItem() { ResetEventItemEvent.Raise(); }
void EventManager::SetAdvRelic() { SetAdvRelicEvent.Raise(); }
void EventManager::ResetRandAbility(int value) { ResetRandAbilityEvent.Raise(value); }
void EventManager::GetWord() { GetWordEvent.Raise(); }
void EventManager::ChangePreset() { ChangePresetEvent.Raise(); }
void EventManager::SelectCollection(int value) { SelectCollectionEvent.Raise(value); }
void EventManager::StopMotion() { StopMotionEvent.Raise(); }
void EventManager::EquipSummon() { EquipSummonEvent.Raise(); }
void EventManager::SpawnSummon() { SpawnSummonEvent.Raise(); }
void EventManager::DespawnSummon() { DespawnSummonEvent.Raise(); }
void EventManager::LockHextech() { LockHextechEvent.Raise(); }
void EventManager::EquipPet() { EquipPetEvent.Raise(); }
void EventManager::SpawnPet() { SpawnPetEvent.Raise(); }
void EventManager::DespawnPet() { DespawnPetEvent.Raise(); }
