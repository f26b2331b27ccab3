/*
 * Checks coroutines run by a component: when they first run, what each kind of wait counts, and
 * what stops them. The Runner holds small routines that count or log into the test's variables; a
 * test starts them, steps the world and compares. Expected counts follow from the frame of 1/60 s,
 * the fixed step of 1/50 s and the time scale, which slows game waits but not real ones.
 */
#include "support/TestWorld.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Runner : public engine::Component {
public:
    // Has no end of its own, so it runs until something stops it. The counter is held by reference
    // and must outlive the routine.
    engine::Routine Count(float step, int& counter) {
        while (true) {
            co_await engine::Seconds(step);
            ++counter;
        }
    }
    engine::Routine RealWait(float seconds, bool& done) {
        co_await engine::RealSeconds(seconds);
        done = true;
    }
    engine::Routine Steps(std::vector<std::string>& log) {
        log.push_back("start");
        co_await engine::NextFrame();
        log.push_back("frame");
        co_await engine::NextFixedStep();
        log.push_back("fixed");
        // The condition reads the member flag each time it is checked, so the test can release the
        // routine from outside.
        co_await engine::Until([&] { return flag; });
        log.push_back("until");
    }
    engine::Routine Child(std::vector<std::string>& log) {
        co_await engine::Seconds(0.1f);
        log.push_back("child");
    }
    engine::Routine Parent(std::vector<std::string>& log) {
        co_await Child(log);
        log.push_back("parent");
    }
    engine::Routine StopsItself(std::vector<std::string>& log) {
        log.push_back("before");
        // Called from inside a running routine, this does not cut the body short: the next line
        // still runs, and the routine is not resumed after its following wait.
        StopAllCoroutines();
        log.push_back("goes on to its next wait");
        co_await engine::NextFrame();
        log.push_back("never");
    }
    bool flag = false;
};

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenOnItsWaits) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    std::vector<std::string> log;
    r.StartCoroutine(r.Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    w.Step();
    EXPECT_EQ(log.back(), "frame");
    w.Step();
    EXPECT_EQ(log.back(), "fixed");  // the second frame holds the first fixed step
    w.Step(3);
    // Three more frames add nothing, since flag is still false; the log keeps its three lines.
    EXPECT_EQ(log.size(), 3u);
    r.flag = true;
    w.Step();
    EXPECT_EQ(log.back(), "until");
}

TEST(Routine, GameSecondsAreCountedOnGameTime) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    int ticks = 0;
    r.StartCoroutine(r.Count(0.1f, ticks));
    w.Run(1.0);
    EXPECT_EQ(ticks, 10);
}

TEST(Routine, TimeScaleZeroFreezesGameWaitsAndFixedStepsButNotRealWaits) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    struct Fixed : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& f = w.Add<Fixed>("fixed");
    int ticks = 0;
    bool realDone = false;
    r.StartCoroutine(r.Count(0.1f, ticks));
    r.StartCoroutine(r.RealWait(0.5f, realDone));
    // One frame of 1/60 s is far less than the 0.1 s wait, so ticks is still 0 when time is
    // frozen.
    w.Step();
    int stepsBefore = f.steps;
    engine::Time::SetTimeScale(0);
    w.Run(2.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(f.steps, stepsBefore);
    // The 0.5 s wait counts real time, which went on for two seconds while game time stood still.
    EXPECT_TRUE(realDone);
    engine::Time::SetTimeScale(1);
    w.Run(0.5);
    // Half a second of game time, plus the one frame before the freeze, holds five whole periods
    // of 0.1 s.
    EXPECT_EQ(ticks, 5);
}

TEST(Routine, HalfTimeScaleRunsHalfTheFixedSteps) {
    TestWorld w;
    struct Fixed : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& f = w.Add<Fixed>();
    w.Step();
    engine::Time::SetTimeScale(0.5f);
    int before = f.steps;
    w.Run(2.0);
    // Two seconds at half speed are one second of game time, which holds 50 fixed steps of 1/50 s.
    EXPECT_EQ(f.steps - before, 50);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    TestWorld w;
    auto& a = w.Add<Runner>("a");
    auto& b = w.Add<Runner>("b");
    int ta = 0, tb = 0;
    a.StartCoroutine(a.Count(0.1f, ta));
    b.StartCoroutine(b.Count(0.1f, tb));
    w.Run(0.5);
    a.gameObject().SetActive(false);
    engine::GameObject::Destroy(&b.gameObject());
    w.Run(1.0);
    // Both counts stay at the five ticks of the first half second: switching an object off and
    // destroying it each end its routines.
    EXPECT_EQ(ta, 5);
    EXPECT_EQ(tb, 5);
    a.gameObject().SetActive(true);  // reactivation does not bring it back
    w.Run(0.5);
    EXPECT_EQ(ta, 5);
}

TEST(Routine, DeactivatingAParentStopsChildRoutinesButNotChildDelayedCalls) {
    TestWorld w;
    auto& parent = engine::GameObject::Create("parent");
    auto& child = engine::GameObject::Create("child", &parent);
    auto& r = child.AddComponent<Runner>();
    int ticks = 0, calls = 0;
    r.StartCoroutine(r.Count(0.1f, ticks));
    r.Invoke("later", 0.5f, [&] { ++calls; });
    parent.SetActive(false);
    w.Run(1.0);
    // The routine ended with the deactivation, before its first tick, while the delayed call on
    // the same component still ran.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(calls, 1);
}

TEST(Routine, AwaitingAChildResumesWhenTheChildEnds) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    std::vector<std::string> log;
    r.StartCoroutine(r.Parent(log));
    w.Run(0.5);
    // The parent goes on only after the child has finished its own wait and logged, so its line
    // comes second.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST(Routine, StopOneLeavesTheOthers) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    int a = 0, b = 0;
    auto id = r.StartCoroutine(r.Count(0.1f, a));
    r.StartCoroutine(r.Count(0.1f, b));
    w.Run(0.3);
    // The id returned by StartCoroutine picks out one routine. The other runs on from 3 ticks to
    // 6, though both belong to the same component.
    r.StopCoroutine(id);
    w.Run(0.3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 6);
}

TEST(Routine, ARoutineThatStopsItsOwnerRoutinesEndsAtItsNextWait) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    std::vector<std::string> log;
    r.StartCoroutine(r.StopsItself(log));
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "goes on to its next wait"}));
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    TestWorld w;
    auto& r = w.Add<Runner>();
    r.gameObject().SetActive(false);
    int ticks = 0;
    // An id of 0 means that nothing was started; the refusal is logged as a warning and does not
    // throw.
    EXPECT_EQ(r.StartCoroutine(r.Count(0.1f, ticks)), 0u);
    EXPECT_EQ(w.world().Messages().Count(engine::LogType::Warning), 1u);
}

}  // namespace
