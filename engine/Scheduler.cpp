/*
 * Runs delayed calls and coroutines against one clock. Calls sit in calls_, with callsOf_ listing
 * their places by owner; routines sit in reusable slots of tasks_, with order_ keeping their start
 * order. A routine runs inside Start up to its first wait, which SetWait records; RunDue,
 * RunFixedStepWaits or the end of a child then resumes it. Both kinds take numbers from nextSeq_,
 * which breaks ties and keeps work added during a pass out of that pass. Cancelled calls are only
 * marked, and Compact removes them between passes.
 */
#include "engine/Scheduler.h"

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Log.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine {

namespace {
// The name is only spelled out when the call fails.
void Guarded(const std::function<void()>& fn, const std::string& name) {
    // An exception is logged and goes no further, so the remaining entries of the pass still run.
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException("delayed call " + name + ": " + e.what(), CurrentStackTrace());
    } catch (...) {
        Debug::LogException("delayed call " + name + ": unknown exception", CurrentStackTrace());
    }
}
}  // namespace

Scheduler::~Scheduler() { Clear(); }

Scheduler::Task* Scheduler::Find(RoutineId id) {
    // The low kSlotBits bits of an id are the slot and the rest is the start number. A reused slot
    // carries a new id, so a stale id finds nothing.
    const std::size_t slot = static_cast<std::size_t>(id & ((RoutineId{1} << kSlotBits) - 1));
    if (!id || slot >= tasks_.size() || tasks_[slot].id != id) return nullptr;
    return &tasks_[slot];
}

const Scheduler::Task* Scheduler::Find(RoutineId id) const { return const_cast<Scheduler*>(this)->Find(id); }

void Scheduler::Clear() {
    // Frames are destroyed directly rather than through Finish, so no waiting parent is resumed
    // and no owner is touched.
    for (Task& task : tasks_)
        if (task.id && task.handle) task.handle.destroy();
    tasks_.clear();
    freeSlots_.clear();
    order_.clear();
    orderHoles_ = 0;
    runningId_ = 0;
    runningTask_ = nullptr;
    calls_.clear();
    callsOf_.clear();
    deadCalls_ = 0;
}

// ---- delayed calls ---------------------------------------------------------------------

void Scheduler::Invoke(Component* owner, std::string name, double delay, double period,
                       std::function<void()> fn) {
    callsOf_[owner].push_back(calls_.size());
    // A negative delay counts as 0. A negative period means run once, 0 means every frame, and 0.5
    // means every half second.
    calls_.push_back(Call{owner, std::move(name), clock_.time + std::max(0.0, delay), period,
                          nextSeq_++, std::move(fn)});
    ++owner->invokes_;
}

// Only marks the call, because erasing it would shift the places held by callsOf_ and a running
// pass. The call must still be live, or both counters would go wrong.
void Scheduler::Kill(Call& c) {
    c.dead = true;
    ++deadCalls_;
    --c.owner->invokes_;
}

template <class F> void Scheduler::ForLiveCalls(const Component* owner, F&& fn) {
    if (!owner->invokes_) return;
    auto it = callsOf_.find(owner);
    if (it == callsOf_.end()) return;
    for (std::size_t i : it->second)
        if (Call& c = calls_[i]; !c.dead && c.owner == owner) fn(c);
}

void Scheduler::CancelInvoke(const Component* owner) {
    ForLiveCalls(owner, [this](Call& c) { Kill(c); });
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
    ForLiveCalls(owner, [this, name](Call& c) {
        if (c.name == name) Kill(c);
    });
}

bool Scheduler::IsInvoking(const Component* owner) const { return owner->invokes_ != 0; }

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    if (!owner->invokes_) return false;
    auto it = callsOf_.find(owner);
    return it != callsOf_.end() && std::any_of(it->second.begin(), it->second.end(), [&](std::size_t i) {
               const Call& c = calls_[i];
               return !c.dead && c.owner == owner && c.name == name;
           });
}

// ---- routines --------------------------------------------------------------------------

RoutineId Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    std::size_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = tasks_.size();
        // A larger slot number would spill into the start number within the id. The frame is
        // destroyed by hand because Release has already taken it from the routine.
        if (slot >= (std::size_t{1} << kSlotBits)) {
            Debug::LogError("too many routines at once");
            h.destroy();
            return 0;
        }
        tasks_.emplace_back();
    }
    const RoutineId id = (++starts_ << kSlotBits) | slot;
    // The id must be set before Resume, since the first co_await reads it from the promise.
    h.promise().id = id;
    Task& placed = tasks_[slot];
    placed.id = id;
    placed.owner = owner;
    placed.handle = h;
    placed.seq = nextSeq_++;
    ++owner->routines_;
    order_.push_back({id, &placed});
    Resume(id, placed);
    return id;  // also for a routine that ended at once
}

void Scheduler::Stop(RoutineId id) {
    Task* found = Find(id);
    if (!found) return;
    Task& t = *found;
    // A frame cannot be destroyed while it is executing, so a running routine is only marked and
    // Resume finishes it.
    t.stopped = true;
    if (t.running) return;          // destroyed when it next suspends
    Finish(id);
}

void Scheduler::StopAll(const Component* owner) {
    if (!owner->routines_) return;
    std::vector<RoutineId> ids;
    for (const Task& t : tasks_)
        if (t.id && t.owner == owner) ids.push_back(t.id);
    // Sorting gives start order. A parent always starts before the child it awaits, so it is
    // stopped first and the child's end does not resume it.
    std::sort(ids.begin(), ids.end());
    for (RoutineId id : ids) Stop(id);
}

bool Scheduler::IsRunning(RoutineId id) const {
    const Task* t = Find(id);
    return t && !t->stopped;
}

std::size_t Scheduler::RoutineCount(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](const Task& t) {
        return t.id && t.owner == owner && !t.stopped;
    }));
}

Component* Scheduler::OwnerOf(RoutineId id) const {
    const Task* t = Find(id);
    return t ? t->owner : nullptr;
}

void Scheduler::SetWait(RoutineId id, WaitKind kind, double due, std::function<bool()> condition) {
    Task* found = id == runningId_ ? runningTask_ : Find(id);
    if (!found) return;
    Task& t = *found;
    t.kind = kind;
    t.due = due;
    t.frame = currentFrame_;
    // A fresh number for each wait: one begun during a pass is at or above passSeq and is left for
    // a later pass.
    t.seq = nextSeq_++;
    t.condition = std::move(condition);
    t.suspended = true;
}

bool Scheduler::StartChild(Routine::Handle awaiter, Routine child) {
    RoutineId parentId = awaiter.promise().id;
    Task* parent = Find(parentId);
    if (!parent) return false;
    RoutineId childId = Start(parent->owner, std::move(child));
    Task* c = Find(childId);
    if (!c) return false;        // ended at once: the awaiter goes on
    c->awaiter = parentId;
    parent = Find(parentId);
    parent->waitingOn = childId;
    // A Child wait is never due by itself; Finish resumes the parent when the child ends.
    SetWait(parentId, WaitKind::Child, 0);
    return true;
}

void Scheduler::Resume(RoutineId id, Task& t) {
    // A running routine's slot is never freed (a stop waits for it to suspend), and slots
    // stay put as more are added, so `t` holds through the run.
    t.running = true;
    t.suspended = false;
    Routine::Handle h = t.handle;
    // Runs nest, as a routine may start another, so the outer routine is put back once this one
    // suspends.
    const RoutineId outerId = std::exchange(runningId_, id);
    Task* const outerTask = std::exchange(runningTask_, &t);
    h.resume();
    runningId_ = outerId;
    runningTask_ = outerTask;
    t.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("routine: ") + e.what(), CurrentStackTrace());
        } catch (...) {
            Debug::LogException("routine: unknown exception", CurrentStackTrace());
        }
        h.promise().error = nullptr;
        Finish(id);
        return;
    }
    if (h.done() || t.stopped) Finish(id);
}

void Scheduler::Finish(RoutineId id) {
    Task* t = Find(id);
    if (!t) return;
    // These are copied out because the slot is emptied and freed before the frame is destroyed and
    // the parent resumed. Either step may run code that starts a routine in this very slot.
    RoutineId awaiter = t->awaiter;
    RoutineId child = t->waitingOn;
    Routine::Handle h = t->handle;
    --t->owner->routines_;
    *t = Task{};
    freeSlots_.push_back(static_cast<std::uint32_t>(id & ((RoutineId{1} << kSlotBits) - 1)));
    // Ids grow with each start, so the start order is sorted.
    auto at = std::lower_bound(order_.begin(), order_.end(), id,
                               [](const Started& s, RoutineId v) { return s.id < v; });
    if (at != order_.end() && at->id == id && at->task) {
        // A hole keeps the other entries in place for loops that walk order_; CompactOrder removes
        // it later.
        at->task = nullptr;
        ++orderHoles_;
    }
    if (h) h.destroy();
    // A child outlives a stopped parent and runs on alone, with nobody to resume at its end.
    if (child)
        if (Task* c = Find(child)) c->awaiter = 0;
    // A parent waiting on this routine goes on at once, unless it is being stopped itself.
    if (awaiter) {
        Task* p = Find(awaiter);
        if (p && !p->stopped && p->waitingOn == id) {
            p->waitingOn = 0;
            if (!p->running) Resume(awaiter, *p);
        }
    }
}

bool Scheduler::Due(const Task& t, std::uint64_t frame) const {
    if (!t.suspended || t.stopped) return false;
    switch (t.kind) {
        // The small allowance accepts a clock that rounding has left just short of the due time.
        case WaitKind::GameTime: return clock_.time + Clock::kDueEpsilon >= t.due;
        case WaitKind::RealTime: return clock_.realtime + Clock::kDueEpsilon >= t.due;
        // A wait recorded in frame 7 is due from frame 8 on.
        case WaitKind::Frame: return frame > t.frame;
        case WaitKind::FixedStep: return false;
        case WaitKind::Condition: return t.condition && t.condition();
        case WaitKind::Child: return false;
    }
    return false;
}

// ---- passes ----------------------------------------------------------------------------

void Scheduler::CompactOrder() {
    if (!orderHoles_) return;
    std::erase_if(order_, [](const Started& s) { return !s.task; });
    orderHoles_ = 0;
}

void Scheduler::RunDue(std::uint64_t frame) {
    currentFrame_ = frame;
    // Compacts when holes pass 64 and a quarter of the list: 100 holes among 300 entries qualify,
    // 100 among 500 do not.
    if (orderHoles_ > 64 && orderHoles_ * 4 > order_.size()) CompactOrder();
    std::vector<Ready> nested;
    std::vector<Ready>& ready = inPass_ ? nested : ready_;
    ready.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.dead && clock_.time + Clock::kDueEpsilon >= c.due) ready.push_back({c.due, c.seq, i, nullptr, 0});
    }
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const auto [id, task] = order_[k];
        if (!task || !Due(*task, frame)) continue;
        // Due times on different clocks cannot be compared, so they sort in groups: game time
        // together with delayed calls, then real time, then frame and condition waits, which go by
        // age.
        const std::uint8_t clock = task->kind == WaitKind::GameTime ? 0 : task->kind == WaitKind::RealTime ? 1 : 2;
        ready.push_back({task->due, task->seq, id, task, clock});
    }
    if (ready.empty()) return;
    std::sort(ready.begin(), ready.end(), [](const Ready& a, const Ready& b) {
        return std::tie(a.clock, a.due, a.seq) < std::tie(b.clock, b.due, b.seq);
    });

    inPass_ = true;
    const std::uint64_t passSeq = nextSeq_;
    // By index: a routine or call run here may start others, but the pass runs only what it
    // gathered (and nothing starts a pass inside a pass).
    for (std::size_t n = 0; n < ready.size(); ++n) {
        const Ready r = ready[n];
        if (!r.task) {
            if (r.what >= calls_.size()) continue;   // everything went meanwhile
            Call& c = calls_[r.what];
            if (c.dead || c.seq >= passSeq) continue;
            if (c.period >= 0) {
                auto fn = c.fn;     // the call may cancel itself or schedule more
                std::string name = c.name;
                // A repeating call catches up, one run per period, within this pass.
                double period = c.period;
                double due = c.due;
                std::uint64_t seq = c.seq;
                Component* owner = c.owner;
                const std::size_t place = r.what;
                // With period 0.5, due 1.0 and the clock at 2.1, the call runs for 1.0, 1.5 and
                // 2.0 and is left due at 2.5.
                while (clock_.time + Clock::kDueEpsilon >= due) {
                    Guarded(fn, name);
                    // Places in calls_ hold until the pass ends (calls are only added, or marked
                    // dead); it may have been cancelled meanwhile.
                    if (place >= calls_.size()) break;
                    // Fetched afresh after each run, which may have added calls or cleared the
                    // list; seq and owner tell whether this is still the same call.
                    Call& again = calls_[place];
                    if (again.dead || again.seq != seq || again.owner != owner) break;
                    if (period <= 0) {          // every frame, and never twice in one
                        // Two allowances ahead is just beyond the test above, so the call is not
                        // due again until the game clock moves on.
                        again.due = clock_.time + Clock::kDueEpsilon * 2;
                        break;
                    }
                    due += period;
                    again.due = due;
                }
            } else {
                // Dead from here on: nothing reads a dead call's function or name again.
                Kill(c);
                // Moved out of the entry first, because the function may schedule more calls and
                // so grow calls_ while it runs.
                auto fn = std::move(c.fn);
                std::string name = std::move(c.name);
                Guarded(fn, name);
            }
        } else {
            // A routine finished earlier in the pass has left its slot (maybe to a newer one).
            Task& t = *r.task;
            // Due is asked again because an earlier entry may have stopped this routine, changed
            // its wait or made its condition false.
            if (t.id != r.what || !Due(t, frame) || t.seq >= passSeq) continue;
            Resume(r.what, t);
        }
    }
    inPass_ = false;
    Compact();
}

void Scheduler::RunFixedStepWaits() {
    // Gathered before any resume, so a routine that waits for another fixed step is not resumed
    // twice in this one.
    std::vector<RoutineId> ready;
    for (const auto& [id, task] : order_)
        if (task && task->suspended && !task->stopped && task->kind == WaitKind::FixedStep) ready.push_back(id);
    for (RoutineId id : ready) {
        Task* t = Find(id);
        if (t && t->suspended && t->kind == WaitKind::FixedStep) Resume(id, *t);
    }
}

void Scheduler::Compact() {
    // Skipped only while dead calls are both under 64 and under half: 10 of 30 stay, 10 of 15 are
    // removed.
    if (deadCalls_ < 64 && deadCalls_ * 2 < calls_.size()) return;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }), calls_.end());
    deadCalls_ = 0;
    // Erasing shifted the places, so the lists by owner are rebuilt from scratch.
    callsOf_.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) callsOf_[calls_[i].owner].push_back(i);
}

}  // namespace engine
