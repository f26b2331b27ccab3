/*
 * Drives the game's event bus: handlers register on static event lists, and calls on the
 * EventManager instance raise those events. Journals record what was heard and in which order, so
 * the tests can compare whole sequences. The later tests go through the mission calls, which
 * change counters in the player record under goals from the GameData sheets and then raise an
 * event. The lists are static and outlive a single test, so handlers that are not components have
 * to be removed by hand before they go out of scope.
 */
#include "support/TestWorld.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "data/DataController.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Gems = EnumManager::Gems;

// A listener as the game writes them: registers on activation, removes on deactivation, and
// writes what it heard into a shared journal.
class Listener : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<Listener*> silenceOnHearing;   // deactivated by this listener's MonsterDie handler
    // The throw comes after the journal entry and the silencing, so a failing listener still shows
    // up in the journal.
    bool failOnHearing = false;

    // Every Add here has its Remove in OnDisable with the same object and method. An unpaired Add
    // would stay behind on deactivation and make the handler run twice after the next activation.
    void OnEnable() override {
        EventManager::MonsterDieEvent.Add(this, &Listener::OnMonsterDie);
        EventManager::RefreshGemAllEvent.Add(this, &Listener::OnRefreshGemAll);
        EventManager::RefreshGemEvent.Add(this, &Listener::OnRefreshGem);
        EventManager::GetExpEvent.Add(this, &Listener::OnGetExp);
        EventManager::ReplaceMapEvent.Add(this, &Listener::OnReplaceMap);
        EventManager::MonsterCollectEvent.Add(this, &Listener::OnMonsterCollect);
    }
    void OnDisable() override {
        EventManager::MonsterDieEvent.Remove(this, &Listener::OnMonsterDie);
        EventManager::RefreshGemAllEvent.Remove(this, &Listener::OnRefreshGemAll);
        EventManager::RefreshGemEvent.Remove(this, &Listener::OnRefreshGem);
        EventManager::GetExpEvent.Remove(this, &Listener::OnGetExp);
        EventManager::ReplaceMapEvent.Remove(this, &Listener::OnReplaceMap);
        EventManager::MonsterCollectEvent.Remove(this, &Listener::OnMonsterCollect);
    }

    void OnMonsterDie() {
        Write("die");
        // Deactivating runs OnDisable at once, so the other listeners leave the event's list while
        // its raise is still under way.
        for (Listener* l : silenceOnHearing) l->gameObject().SetActive(false);
        if (failOnHearing) throw std::runtime_error("listener broke");
    }
    void OnRefreshGemAll() { Write("all"); }
    void OnRefreshGem(Gems type) { Write("gem" + std::to_string(static_cast<int>(type))); }
    void OnGetExp(double value) { Write("exp" + std::to_string(value)); }
    void OnReplaceMap(int value) { Write("map" + std::to_string(value)); }
    void OnMonsterCollect() { Write("collect@" + std::to_string(engine::Time::time())); }

private:
    void Write(const std::string& what) { journal->push_back(gameObject().name() + ":" + what); }
};

// The object starts inactive, so OnEnable registers nothing until the journal pointer is set.
// Adding the component to an active object would open a gap in which a raise reaches Write with a
// null journal. The journal is borrowed and must outlive the listener's last event.
Listener& MakeListener(std::vector<std::string>& journal, const std::string& name) {
    auto& o = engine::GameObject::Create(name, nullptr, false);
    auto& l = o.AddComponent<Listener>();
    l.journal = &journal;
    o.SetActive(true);
    return l;
}

using Journal = std::vector<std::string>;

}  // namespace

TEST(EventManager, EveryHandlerKindCarriesItsArgumentToActiveListenersOnly) {
    TestWorld w;
    Journal journal;
    MakeListener(journal, "a");
    auto& b = MakeListener(journal, "b");
    // Going inactive takes b off the lists through OnDisable, so the journal holds entries from a
    // alone. std::to_string prints six decimals, which is why 2.5 shows as 2.500000.
    b.gameObject().SetActive(false);

    auto& bus = EventManager::Instance();
    bus.MonsterDie();
    bus.ReplaceMap(7);
    bus.GetExp(2.5);
    EXPECT_EQ(journal, (Journal{"a:die", "a:map7", "a:exp2.500000"}));
}

TEST(EventManager, AHandlerAddedTwiceRunsTwiceAndRemovalTakesOneRegistration) {
    TestWorld w;
    Journal journal;
    auto& a = MakeListener(journal, "a");
    // OnEnable has already registered this pair once, so the list now holds it twice.
    EventManager::MonsterDieEvent.Add(&a, &Listener::OnMonsterDie);
    EventManager::Instance().MonsterDie();
    EXPECT_EQ(journal, (Journal{"a:die", "a:die"}));

    journal.clear();
    EventManager::MonsterDieEvent.Remove(&a, &Listener::OnMonsterDie);
    // A removal matches on object and method together: the object is on this list but not with
    // this method, so the remaining registration stays.
    EventManager::MonsterDieEvent.Remove(&a, &Listener::OnRefreshGemAll);   // never registered there
    EventManager::Instance().MonsterDie();
    EXPECT_EQ(journal, (Journal{"a:die"}));
}

TEST(EventManager, ARaiseReachesEveryoneRegisteredWhenItBeganWhateverHandlersDoMeanwhile) {
    TestWorld w;
    Journal journal;
    auto& first = MakeListener(journal, "first");
    auto& second = MakeListener(journal, "second");
    auto& third = MakeListener(journal, "third");
    // The first raise begins with first, second, third and adder on the list. second and third are
    // taken off while first runs but are still called, and late, added by adder, has to wait. The
    // second raise finds first, adder and late; adder writes nothing, so two entries remain.
    first.silenceOnHearing = {&second, &third};
    // Activated during the raise by nobody yet; added below from inside the raise.
    bool added = false;
    struct Late {
        Journal* journal;
        void Hear() { journal->push_back("late:die"); }
    } late{&journal};
    struct Adder {
        Late* late;
        bool* added;
        void Hear() {
            // The flag keeps the second raise from registering late again, which would give an
            // extra entry in later raises.
            if (!*added) EventManager::MonsterDieEvent.Add(late, &Late::Hear);
            *added = true;
        }
    } adder{&late, &added};
    EventManager::MonsterDieEvent.Add(&adder, &Adder::Hear);

    EventManager::Instance().MonsterDie();
    EXPECT_EQ(journal, (Journal{"first:die", "second:die", "third:die"}));

    journal.clear();
    EventManager::Instance().MonsterDie();
    EXPECT_EQ(journal, (Journal{"first:die", "late:die"}));

    // These two are plain local structs with no OnDisable to clean up after them. Left on the
    // static list, their registrations would point at dead stack memory in later tests.
    EventManager::MonsterDieEvent.Remove(&adder, &Adder::Hear);
    EventManager::MonsterDieEvent.Remove(&late, &Late::Hear);
}

TEST(EventManager, AFailingHandlerIsLoggedAndTheRaiseGoesOn) {
    TestWorld w;
    Journal journal;
    auto& a = MakeListener(journal, "a");
    MakeListener(journal, "b");
    // a registered first, so its exception comes before b's turn; b's entry shows that the failure
    // was caught around the single handler and not around the whole raise.
    a.failOnHearing = true;
    EventManager::Instance().MonsterDie();
    EXPECT_EQ(journal, (Journal{"a:die", "b:die"}));
    EXPECT_TRUE(w.world().Messages().Contains("listener broke"));
}

TEST(EventManager, RefreshGemRaisesTheCatchAllFirstEvenWithNoOneListeningForTheKind) {
    TestWorld w;
    Journal journal;
    auto& a = MakeListener(journal, "a");
    EventManager::Instance().RefreshGem(Gems::Dia);
    // The order matters here: the catch-all handler runs before the one that receives the kind,
    // and the 1 is the integer value of Gems::Dia.
    EXPECT_EQ(journal, (Journal{"a:all", "a:gem1"}));

    // Only catch-all listeners: they still hear a gold change.
    journal.clear();
    struct CatchAll {
        Journal* journal;
        void Hear() { journal->push_back("viewer:all"); }
    } viewer{&journal};
    // a listens on both lists, so it has to go before the catch-all can be tested alone. The step
    // lets the destruction finish, and its OnDisable empties RefreshGemEvent.
    engine::GameObject::Destroy(&a.gameObject());
    w.Step();
    EventManager::RefreshGemAllEvent.Add(&viewer, &CatchAll::Hear);
    EXPECT_EQ(EventManager::RefreshGemEvent.size(), 0u);
    EventManager::Instance().RefreshGem(Gems::Gold);
    EXPECT_EQ(journal, (Journal{"viewer:all"}));
    EventManager::RefreshGemAllEvent.Remove(&viewer, &CatchAll::Hear);
}

TEST(EventManager, MonsterCollectRaisesAtMostOnceASecondOnGameTime) {
    TestWorld w;
    Journal journal;
    MakeListener(journal, "a");
    auto& bus = EventManager::Instance();
    // Calls at 0.0, 0.5 and 1.05 s: raises at 0.1 and 1.15 s; the call at 0.5 s is lost.
    std::vector<double> raises;
    struct Clock {
        std::vector<double>* raises;
        // Keeps the time as a number, so it can be compared with a tolerance instead of as text.
        void Hear() { raises->push_back(engine::Time::time()); }
    } clock{&raises};
    EventManager::MonsterCollectEvent.Add(&clock, &Clock::Hear);
    bus.MonsterCollect();
    w.Run(0.5);
    bus.MonsterCollect();
    w.Run(0.55);
    bus.MonsterCollect();
    // Runs well past the third call's raise. Had the call at 0.5 s been put off rather than
    // dropped, a third entry could show up in this stretch.
    w.Run(1.0);
    EventManager::MonsterCollectEvent.Remove(&clock, &Clock::Hear);

    ASSERT_EQ(raises.size(), 2u);
    // A delay can only end on a frame, so the raise may miss the exact time by up to one frame of
    // 1/60 s.
    EXPECT_NEAR(raises[0], 0.1, 1.0 / 60);
    EXPECT_NEAR(raises[1], 1.15, 1.0 / 60);
}

TEST(EventManager, MonsterCollectStandsStillWhileTheGameIsPaused) {
    TestWorld w;
    int heard = 0;
    struct Counter {
        int* heard;
        void Hear() { ++*heard; }
    } counter{&heard};
    EventManager::MonsterCollectEvent.Add(&counter, &Counter::Hear);
    // The 0.1 s between call and raise is counted in scaled time, so at scale 0 it does not run
    // down, however many frames pass. The call is held, not lost: back at scale 1, a run of 0.2 s
    // covers the delay and the raise comes once.
    engine::Time::SetTimeScale(0);
    EventManager::Instance().MonsterCollect();
    w.Run(2.0);
    EXPECT_EQ(heard, 0);
    // The scale has to go back to 1 before the next run, or the pending raise would stay frozen.
    engine::Time::SetTimeScale(1);
    w.Run(0.2);
    EXPECT_EQ(heard, 1);
    EventManager::MonsterCollectEvent.Remove(&counter, &Counter::Hear);
}

TEST(EventManager, InstanceFindsTheScenesBusOrMakesOneNamedEventManager) {
    TestWorld w;
    auto& made = EventManager::Instance();
    EXPECT_EQ(made.gameObject().name(), "EventManager");
    EXPECT_EQ(&EventManager::Instance(), &made);

    // After the bus object is gone, the next access makes a fresh one with no cool-down.
    made.MonsterCollect();
    EXPECT_TRUE(made.isCooltime);
    engine::GameObject::Destroy(&made.gameObject());
    w.Step();
    // The object is called Bus, so Instance must go by the component and not by the object's name.
    // The cool-down flag belongs to the component, so the one started on the destroyed bus does
    // not carry over.
    auto& placed = engine::GameObject::Create("Bus").AddComponent<EventManager>();
    EXPECT_EQ(&EventManager::Instance(), &placed);
    EXPECT_FALSE(placed.isCooltime);
}

TEST(EventManager, ADestroyedListenerThatNeverRemovedItselfHearsNothing) {
    TestWorld w;
    Journal journal;
    auto& a = MakeListener(journal, "a");
    EventManager::MonsterDieEvent.Add(&a, &Listener::OnMonsterDie);   // a second, unpaired registration
    // Destruction runs OnDisable, which takes away one of the two registrations. The other stays
    // on the list with its owner gone, and the raise has to pass over it instead of calling into a
    // dead object.
    engine::GameObject::Destroy(&a.gameObject());
    w.Step();
    EventManager::Instance().MonsterDie();
    EXPECT_TRUE(journal.empty());
    // The stale registration leaves the list when the list next changes.
    auto& b = MakeListener(journal, "b");
    // Adding b also swept out the stale entry; without that the size would be 2 here and 1 after b
    // leaves.
    EXPECT_EQ(EventManager::MonsterDieEvent.size(), 1u);
    b.gameObject().SetActive(false);
    EXPECT_EQ(EventManager::MonsterDieEvent.size(), 0u);
}

TEST(EventManager, RegistrationsFromSeveralThreadsAreNeverLost) {
    struct Plain {
        void Hear(int) {}
    };
    constexpr int kThreads = 4, kEach = 500;
    // Sized in full before the threads start, since the event keeps the addresses of these
    // elements and a growing vector would move them.
    std::vector<Plain> listeners(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own block of 500 listeners, so the event list is the only thing
            // they share. Thread 2 at i = 10 registers listener 1010. An unguarded list could drop
            // entries here, and the total would fall below 2000.
            for (int i = 0; i < kEach; ++i) EventManager::SelectCollectionEvent.Add(&listeners[t * kEach + i], &Plain::Hear);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(EventManager::SelectCollectionEvent.size(), static_cast<std::size_t>(kThreads * kEach));
    for (auto& l : listeners) EventManager::SelectCollectionEvent.Remove(&l, &Plain::Hear);
    EXPECT_EQ(EventManager::SelectCollectionEvent.size(), 0u);
}

namespace {
// Hears the four mission events.
struct MissionJournal {
    Journal heard;
    void Daily(int v) { heard.push_back("daily" + std::to_string(v)); }
    void Weekly(int v) { heard.push_back("weekly" + std::to_string(v)); }
    void Guild(int v) { heard.push_back("guild" + std::to_string(v)); }
    void Repeat(int v) { heard.push_back("repeat" + std::to_string(v)); }
    MissionJournal() {
        EventManager::DailyMissionEvent.Add(this, &MissionJournal::Daily);
        EventManager::WeeklyMissionEvent.Add(this, &MissionJournal::Weekly);
        EventManager::GuildMissionEvent.Add(this, &MissionJournal::Guild);
        EventManager::RepeatMissionEvent.Add(this, &MissionJournal::Repeat);
    }
    ~MissionJournal() {
        EventManager::DailyMissionEvent.Remove(this, &MissionJournal::Daily);
        EventManager::WeeklyMissionEvent.Remove(this, &MissionJournal::Weekly);
        EventManager::GuildMissionEvent.Remove(this, &MissionJournal::Guild);
        EventManager::RepeatMissionEvent.Remove(this, &MissionJournal::Repeat);
    }
};
}  // namespace

TEST(EventManager, CappedMissionsStopAtTheSheetGoalAndRaiseEveryTime) {
    TestWorld w;
    w.Add<GameData>("GameData");
    // The rows are indexed without a check further down, so the test has to stop here if the
    // sheets did not load.
    ASSERT_TRUE(GameData::DataLoaded());
    MissionJournal journal;
    auto& bus = EventManager::Instance();
    auto& record = DataController::playerData();
    struct Case {
        const char* name;
        // A reference into the live player record, so setting a start value here changes what the
        // mission call sees.
        std::vector<int>& counts;
        int goal;
        // The three capped calls share one signature, which lets a member pointer run them through
        // the same steps.
        void (EventManager::*op)(int, int);
    };
    const Case cases[] = {
        {"daily", record.dailyMissionCount, GameData::dailyMission()[1].goal, &EventManager::DailyMission},
        {"weekly", record.weeklyMissionCount, GameData::weeklyMission()[1].goal, &EventManager::WeeklyMission},
        {"guild", record.guildMissionCount, GameData::guildMission()[1].goal, &EventManager::GuildMission},
    };
    for (const auto& c : cases) {
        journal.heard.clear();
        c.counts[1] = c.goal - 1;
        (bus.*c.op)(1, 1);
        EXPECT_EQ(c.counts[1], c.goal) << c.name;
        (bus.*c.op)(1, 1);                       // at the goal: unchanged, still raised
        EXPECT_EQ(c.counts[1], c.goal) << c.name;
        c.counts[1] = c.goal - 2;
        (bus.*c.op)(1, 5);                       // a step past the goal lands on it
        EXPECT_EQ(c.counts[1], c.goal) << c.name;
        // A plain int sum of goal - 2 and INT_MAX would overflow for a goal above 2, so the limit
        // has to be applied without forming that sum.
        c.counts[1] = c.goal - 2;
        (bus.*c.op)(1, INT_MAX);
        EXPECT_EQ(c.counts[1], c.goal) << c.name;
        std::string raised = std::string(c.name) + "1";
        // Four calls give four entries, including the one made when the count already stood at the
        // goal. The number in each entry is the mission index, not the count.
        EXPECT_EQ(journal.heard, (Journal{raised, raised, raised, raised})) << c.name;
    }
}

TEST(EventManager, RepeatMissionsGrowPastTheirGoalWithoutWrapping) {
    TestWorld w;
    w.Add<GameData>("GameData");
    ASSERT_TRUE(GameData::DataLoaded());
    MissionJournal journal;
    auto& counts = DataController::playerData().repeatMissionCount;
    const int goal = GameData::repeatMission()[0].goal;
    // Starting at the goal shows that it is no cap for this kind: adding 3 gives goal + 3.
    counts[0] = goal;
    EventManager::Instance().RepeatMission(0, 3);
    EXPECT_EQ(counts[0], goal + 3);
    // Only one more fits in an int, so adding 10 stops at INT_MAX instead of turning negative.
    counts[0] = INT_MAX - 1;
    EventManager::Instance().RepeatMission(0, 10);
    EXPECT_EQ(counts[0], INT_MAX);
    EXPECT_EQ(journal.heard, (Journal{"repeat0", "repeat0"}));
}

TEST(EventManager, AMissionIndexOutsideTheCountersOrTheSheetChangesAndRaisesNothing) {
    TestWorld w;
    w.Add<GameData>("GameData");
    ASSERT_TRUE(GameData::DataLoaded());
    MissionJournal journal;
    auto& bus = EventManager::Instance();
    // A full copy, not a reference; a reference would compare the record with itself and pass
    // whatever happened.
    const PlayerData before = DataController::playerData();
    for (int bad : {-1, 6, 100, INT_MIN}) {
        EXPECT_THROW(bus.DailyMission(bad, 1), std::out_of_range) << bad;
        EXPECT_THROW(bus.WeeklyMission(bad, 1), std::out_of_range) << bad;
    }
    EXPECT_THROW(bus.RepeatMission(7, 1), std::out_of_range);
    EXPECT_THROW(bus.GuildMission(9, 1), std::out_of_range);
    // 8 is accepted for guild missions where 9 is not. A step of 0 still raises, which accounts
    // for the one journal entry at the end; the refused calls threw before raising.
    EXPECT_NO_THROW(bus.GuildMission(8, 0));
    EXPECT_EQ(DataController::playerData().dailyMissionCount, before.dailyMissionCount);
    EXPECT_EQ(DataController::playerData().weeklyMissionCount, before.weeklyMissionCount);
    EXPECT_EQ(DataController::playerData().repeatMissionCount, before.repeatMissionCount);
    EXPECT_EQ(journal.heard, (Journal{"guild8"}));
}

TEST(EventManager, MissionsCannotCountBeforeTheSheetsAreLoaded) {
    TestWorld w;
    MissionJournal journal;
    // Counter 1 exists, as the next check reads it, but the sheet has no row 1 yet. The call
    // throws before touching the counter, so no progress is counted without a goal to hold it
    // against.
    EXPECT_THROW(EventManager::Instance().DailyMission(1, 1), std::out_of_range);
    EXPECT_EQ(DataController::playerData().dailyMissionCount[1], 0);
    EXPECT_TRUE(journal.heard.empty());
}
