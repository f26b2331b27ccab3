#pragma once
// The game's publish/subscribe bus: a feature raises a named event and every listener that is
// active at that moment and registered for it is called. Listeners register their handlers when
// they become active and remove the same handlers when they become inactive:
//
//   void MapController::OnEnable() { EventManager::MonsterDieEvent.Add(this, &MapController::SetMonsterCount); }
//   void MapController::OnDisable() { EventManager::MonsterDieEvent.Remove(this, &MapController::SetMonsterCount); }
//   EventManager::Instance().MonsterDie();
//
// The handler lists live for the whole run, apart from the bus object, which belongs to the
// current scene. A raise calls the list as it stood when the raise began. A handler that fails
// is logged and the raise goes on to the next one, so one broken screen cannot silence the rest.
//
// Sections: handler kinds | the bus object | raise operations | handler lists

#include "core/EnumManager.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class EventManager : public engine::Component {
public:
    // ---- handler kinds ------------------------------------------------------------------

    // A list of handlers, each one listener object and one of its methods. The list is
    // immutable: adding or removing builds a new one and swaps it in (compare-and-swap with
    // retry), so a raise walks a stable list without locks and a registration made on another
    // thread is never lost.
    template <class... Args>
    class Handlers {
    public:
        // Appends the handler; added twice, it is called twice per raise.
        template <class L>
        void Add(L* listener, void (L::*method)(Args...)) {
            std::shared_ptr<const Binding> b = std::make_shared<Bound<L>>(listener, method);
            Swap([&](List& list) {
                list.push_back(b);
                return true;
            });
        }
        // Removes the most recent registration of this listener and method, if there is one.
        template <class L>
        void Remove(L* listener, void (L::*method)(Args...)) {
            Bound<L> probe(listener, method);
            Swap([&](List& list) {
                for (auto it = list.rbegin(); it != list.rend(); ++it)
                    if ((*it)->Same(probe)) {
                        list.erase(std::next(it).base());
                        return true;
                    }
                return false;
            });
        }
        void Raise(Args... args) const {
            std::shared_ptr<const List> list = list_.load();
            if (!list) return;
            for (const auto& handler : *list) {
                try {
                    handler->Call(args...);
                } catch (const std::exception& e) {
                    engine::Debug::LogException(std::string("event handler: ") + e.what(), engine::CurrentStackTrace());
                } catch (...) {
                    engine::Debug::LogException("event handler: unknown exception", engine::CurrentStackTrace());
                }
            }
        }
        std::size_t size() const {
            auto list = list_.load();
            return list ? list->size() : 0;
        }

    private:
        struct Binding {
            virtual ~Binding() = default;
            virtual void Call(Args... args) const = 0;
            virtual bool Same(const Binding& other) const = 0;
            virtual bool Dead() const = 0;
        };
        template <class L>
        struct Bound final : Binding {
            Bound(L* l, void (L::*m)(Args...)) : listener(l), method(m) {
                if constexpr (std::is_base_of_v<engine::Object, L>) ref = engine::Ref<L>(l);
            }
            void Call(Args... args) const override {
                // A destroyed component that never removed itself hears nothing.
                if constexpr (std::is_base_of_v<engine::Object, L>) {
                    if (!ref) return;
                }
                (listener->*method)(args...);
            }
            bool Dead() const override {
                if constexpr (std::is_base_of_v<engine::Object, L>) return !ref;
                return false;
            }
            bool Same(const Binding& other) const override {
                auto* o = dynamic_cast<const Bound*>(&other);
                return o && o->listener == listener && o->method == method;
            }
            L* listener;
            void (L::*method)(Args...);
            std::conditional_t<std::is_base_of_v<engine::Object, L>, engine::Ref<L>, bool> ref{};
        };
        using List = std::vector<std::shared_ptr<const Binding>>;

        template <class Edit>
        void Swap(Edit edit) {
            std::shared_ptr<const List> seen = list_.load();
            while (true) {
                // Registrations of destroyed listeners are dropped whenever the list is rebuilt.
                auto next = std::make_shared<List>();
                if (seen)
                    for (const auto& b : *seen)
                        if (!b->Dead()) next->push_back(b);
                if (!edit(*next) && seen && next->size() == seen->size()) return;   // nothing to change
                if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
            }
        }

        std::atomic<std::shared_ptr<const List>> list_;
    };

    using Event = Handlers<>;
    using EventWithInt = Handlers<int>;
    using EventWithDouble = Handlers<double>;
    using EventWithGem = Handlers<EnumManager::Gems>;

    // ---- the bus object -----------------------------------------------------------------

    // The bus object of the current scene: the cached one, else the first in the loaded
    // scenes, else a new object named "EventManager".
    static EventManager& Instance();

    bool isCooltime = false;      // MonsterCollect is cooling down

    // ---- raise operations ---------------------------------------------------------------

    // Mission progress: `value` is the mission index, `count` the progress to add. Daily, weekly
    // and guild counters stop at the sheet's goal; repeat counters have no bound. The event is
    // raised whether or not the counter changed. An index outside the counters or the sheet
    // changes nothing, raises nothing and throws std::out_of_range.
    void DailyMission(int value, int count);
    void WeeklyMission(int value, int count);
    void GuildMission(int value, int count);
    void RepeatMission(int value, int count);

    // Raises RefreshGemAll first, then RefreshGem with the kind.
    void RefreshGem(EnumManager::Gems type);
    // At most one raise a second: the first call after a quiet spell raises 0.1 s later (game
    // time); calls until 1 s after it are dropped.
    void MonsterCollect();

    void TargetMonsterDie();
    void MonsterDie();
    void BossMonsterDie();
    void DungeonBossDie();
    void ReplaceStageMapInfo(int value);
    void RefreshChat();
    void RefreshGemAll();
    void ReTarget();
    void InitBossMonster();
    void PushBossMonster();
    void PushSkillObject();
    void PushObject();
    void SetMonster();
    void FirstHitBoss();
    void ReplaceMap(int value);
    void InitDungeonMonster();
    void InitDungeonBossMonster();
    void RefreshPost();
    void Time();
    void TimeOneSec();
    void MoveSuccess();
    void RandTowerAttack(int value);
    void GetExp(double value);
    void TranscendSkill();
    void SelectAbilityRate();
    void ChangeAutoBoss();
    void CharacterDie();
    void PromotionAbilityLevelup();
    void SelectRandAbilityPreset();
    void SelectCostumeSkin();
    void SelectStaffSkin();
    void SelectBookSkin();
    void SelectAuraSkin();
    void Gatcha();
    void TutorialCountUp(int value);
    void RouletteAdReward();
    void UpgradeSkill();
    void CloseUI();
    void GatchaAdReward(int value);
    void PurchaseComplete();
    void ChangeSetting();
    void OnClickEquipLeftTab(int value);
    void StartSceneLoad();
    void GetBattlePass();
    void ShopAdReward(int value);
    void RefreshShopItem();
    void SelectTimePackageListItem();
    void RefrestGuildInfo();
    void GetEventAttendace();
    void SetAbility();
    void ResetEventItem();
    void SetAdvRelic();
    void ResetRandAbility(int value);
    void GetWord();
    void ChangePreset();
    void SelectCollection(int value);
    void StopMotion();
    void EquipSummon();
    void SpawnSummon();
    void DespawnSummon();
    void LockHextech();
    void EquipPet();
    void SpawnPet();
    void DespawnPet();

    // ---- handler lists ------------------------------------------------------------------

    static inline Event TargetMonsterDieEvent;
    static inline Event MonsterDieEvent;
    static inline Event BossMonsterDieEvent;
    static inline Event DungeonBossDieEvent;
    static inline EventWithInt ReplaceStageMapInfoEvent;
    static inline Event RefreshChatEvent;
    static inline Event RefreshGemAllEvent;
    static inline EventWithGem RefreshGemEvent;
    static inline Event ReTargetEvent;
    static inline Event InitBossMonsterEvent;
    static inline Event PushBossMonsterEvent;
    static inline Event PushSkillObjectEvent;
    static inline Event PushObjectEvent;
    static inline Event SetMonsterEvent;
    static inline Event FirstHitBossEvent;
    static inline EventWithInt ReplaceMapEvent;
    static inline Event InitDungeonMonsterEvent;
    static inline Event InitDungeonBossMonsterEvent;
    static inline Event RefreshPostEvent;
    static inline Event TimeEvent;
    static inline Event TimeOneSecEvent;
    static inline Event MoveSuccessEvent;
    static inline EventWithInt RandTowerAttackEvent;
    static inline EventWithDouble GetExpEvent;
    static inline Event TranscendSkillEvent;
    static inline Event SelectAbilityRateEvent;
    static inline Event ChangeAutoBossEvent;
    static inline Event CharacterDieEvent;
    static inline Event PromotionAbilityLevelupEvent;
    static inline Event SelectRandAbilityPresetEvent;
    static inline Event SelectCostumeSkinEvent;
    static inline Event SelectStaffSkinEvent;
    static inline Event SelectBookSkinEvent;
    static inline Event SelectAuraSkinEvent;
    static inline Event GatchaEvent;
    static inline EventWithInt TutorialCountUpEvent;
    static inline EventWithInt DailyMissionEvent;
    static inline EventWithInt WeeklyMissionEvent;
    static inline EventWithInt RepeatMissionEvent;
    static inline EventWithInt GuildMissionEvent;
    static inline Event RouletteAdRewardEvent;
    static inline Event UpgradeSkillEvent;
    static inline Event CloseUIEvent;
    static inline EventWithInt GatchaAdRewardEvent;
    static inline Event PurchaseCompleteEvent;
    static inline Event ChangeSettingEvent;
    static inline EventWithInt OnClickEquipLeftTabEvent;
    static inline Event StartSceneLoadEvent;
    static inline Event GetBattlePassEvent;
    static inline EventWithInt ShopAdRewardEvent;
    static inline Event RefreshShopItemEvent;
    static inline Event SelectTimePackageListItemEvent;
    static inline Event RefrestGuildInfoEvent;
    static inline Event GetEventAttendaceEvent;
    static inline Event SetAbilityEvent;
    static inline Event ResetEventItemEvent;
    static inline Event SetAdvRelicEvent;
    static inline EventWithInt ResetRandAbilityEvent;
    static inline Event GetWordEvent;
    static inline Event ChangePresetEvent;
    static inline Event MonsterCollectEvent;
    static inline EventWithInt SelectCollectionEvent;
    static inline Event StopMotionEvent;
    static inline Event EquipSummonEvent;
    static inline Event SpawnSummonEvent;
    static inline Event DespawnSummonEvent;
    static inline Event LockHextechEvent;
    static inline Event EquipPetEvent;
    static inline Event SpawnPetEvent;
    static inline Event DespawnPetEvent;

private:
    void OnDisable() override;
    engine::Routine MonsterCollectCor();

    static inline engine::Ref<EventManager> instance;
};
