#pragma once
// The world's timetable: delayed and repeating calls by name, and suspended routines.
//
// Calls and routine waits that fall due in the same pass run in due-time order, ties in the
// order they were scheduled. A pass runs what was due when it began; what is scheduled during
// the pass for "now" runs in the next frame's pass.

#include "engine/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls (game time). A period < 0 makes a one-shot call.
    void Invoke(Component* owner, std::string name, double delay, double period, std::function<void()> fn);
    void CancelInvoke(const Component* owner);
    void CancelInvoke(const Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner) const;
    bool IsInvoking(const Component* owner, std::string_view name) const;

    // Routines. Start runs the routine at once up to its first suspension.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t RoutineCount(const Component* owner) const;

    // Called by awaitables while the routine is suspending.
    enum class WaitKind : std::uint8_t { GameTime, RealTime, Frame, FixedStep, Condition, Child };
    void SetWait(RoutineId id, WaitKind kind, double due, std::function<bool()> condition = {});
    bool StartChild(Routine::Handle awaiter, Routine child);
    Component* OwnerOf(RoutineId id) const;

    // The frame's passes.
    void RunDue(std::uint64_t frame);
    void RunFixedStepWaits();

    // Everything goes: the world is ending.
    void Clear();

private:
    struct Call {
        Component* owner;
        std::string name;
        double due;
        double period;
        std::uint64_t seq;
        std::function<void()> fn;
        bool dead = false;
    };
    struct Task {
        RoutineId id = 0;           // 0: a free slot
        Component* owner = nullptr;
        Routine::Handle handle;
        WaitKind kind = WaitKind::Frame;
        double due = 0;
        std::uint64_t frame = 0;
        std::uint64_t seq = 0;
        std::function<bool()> condition;
        RoutineId waitingOn = 0;    // a child routine
        RoutineId awaiter = 0;      // the routine waiting for this one
        bool running = false;
        bool stopped = false;
        bool suspended = false;
    };

    Task* Find(RoutineId id);
    const Task* Find(RoutineId id) const;
    void Resume(RoutineId id, Task& t);
    void Finish(RoutineId id);
    void CompactOrder();
    void Compact();
    void Kill(Call& c);   // marks a call dead
    template <class F> void ForLiveCalls(const Component* owner, F&& fn);
    bool Due(const Task& t, std::uint64_t frame) const;

    const Clock& clock_;
    std::vector<Call> calls_;
    // Routines in slots that stay put as more are added; an id carries its slot in its low
    // bits and a start count above them, so ids grow with each start and a slot reused later
    // never answers to an old id.
    static constexpr int kSlotBits = 24;
    std::deque<Task> tasks_;
    std::vector<std::uint32_t> freeSlots_;
    // Each owner's delayed calls (places in calls_, dead ones among them until the next
    // compaction), so cancelling one component's calls does not walk everyone's. How many are
    // live, and how many routines it has, is kept on the component.
    std::unordered_map<const Component*, std::vector<std::size_t>> callsOf_;
    // Routines by start order (so by id), for deterministic passes, read without a lookup. A finished routine leaves a hole
    // (null task), dropped before the next pass looks.
    struct Started {
        RoutineId id;
        Task* task;
    };
    std::vector<Started> order_;
    std::size_t orderHoles_ = 0;
    // The routine running now: its waits are set without a lookup.
    RoutineId runningId_ = 0;
    Task* runningTask_ = nullptr;
    // What a pass runs, in order; kept between passes for its room.
    struct Ready {
        double due;
        std::uint64_t seq;
        std::uint64_t what;     // a call's place in calls_, or a routine's id
        Task* task;             // null for a call
        std::uint8_t clock;     // 0 game time, 1 real time, 2 other waits
    };
    std::vector<Ready> ready_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t starts_ = 0;
    std::uint64_t currentFrame_ = 0;
    bool inPass_ = false;
    std::size_t deadCalls_ = 0;
};

}  // namespace engine
