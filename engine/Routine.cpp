/*
 * Links co_await to the current world's scheduler: each wait is recorded under the id in the
 * coroutine's promise, and the scheduler resumes the routine later.
 */
#include "engine/Routine.h"

#include "engine/World.h"

namespace engine {

namespace {
Scheduler& Timetable() { return World::Current().Timetable(); }
}

// A false result means the child ended without waiting, so the awaiter goes on at once.
bool Routine::await_suspend(Handle awaiter) { return Timetable().StartChild(awaiter, std::move(*this)); }

void Seconds::await_suspend(Routine::Handle h) const {
    // The due time is absolute: 0.5 seconds awaited at time 3.0 gives 3.5.
    Timetable().SetWait(h.promise().id, Scheduler::WaitKind::GameTime, World::Current().ClockState().time + seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    Timetable().SetWait(h.promise().id, Scheduler::WaitKind::RealTime,
                        World::Current().ClockState().realtime + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Timetable().SetWait(h.promise().id, Scheduler::WaitKind::Frame, 0);
}

void NextFixedStep::await_suspend(Routine::Handle h) const {
    Timetable().SetWait(h.promise().id, Scheduler::WaitKind::FixedStep, 0);
}

void Until::await_suspend(Routine::Handle h) const { SuspendUntil(h, condition); }

void SuspendUntil(Routine::Handle h, std::function<bool()> condition) {
    Timetable().SetWait(h.promise().id, Scheduler::WaitKind::Condition, 0, std::move(condition));
}

}  // namespace engine
