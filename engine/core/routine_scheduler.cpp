/*
 * Runs coroutines that pause on waits. Start takes over a routine's frame, gives it a slot and
 * runs it to its first wait. The co_await reaches Suspend through SuspendCurrent, which records in
 * the slot what is awaited and since when. ResumeDue then walks the slots and resumes those for
 * which IsDue holds, so the frame count must advance between passes. Finish destroys the frame and
 * frees the slot for reuse.
 */
#include "engine/core/routine_scheduler.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Float frame times add up with rounding; a wait counts as over once it is within this margin.
constexpr double kWaitSlack = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the exception in flight to sort it by type. Returning normally sends the
        // coroutine to its final suspend point, so the error ends this routine and does not reach
        // whoever resumed it.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        LogError("A routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
void SuspendCurrent(Routine::Handle h, WaitKind kind, double amount, RoutineHandle other,
                    std::function<bool()> condition) {
    if (RoutineScheduler* scheduler = h.promise().scheduler)
        scheduler->Suspend(h, kind, amount, other, std::move(condition));
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(EntityId owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.handle = h;
    e.owner = owner;
    // Ids start at 1 and are not reused, so a handle to an earlier routine in this slot no longer
    // matches.
    e.id = nextId_++;
    h.promise().slot = slot;
    h.promise().scheduler = this;
    ++running_;
    // Copied before the run, since a routine that starts others can grow entries_ and leave e
    // dangling.
    const RoutineHandle handle{slot, e.id};
    Resume(slot);  // runs synchronously up to its first wait
    return handle;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double amount, RoutineHandle other,
                               std::function<bool()> condition) {
    const uint32_t slot = h.promise().slot;
    if (slot >= entries_.size()) return;
    Entry& e = entries_[slot];
    e.kind = kind;
    e.amount = amount;
    e.startFrame = time_->frameCount;
    e.startTime = kind == WaitKind::RealSeconds ? time_->unscaledTime : time_->time;
    e.other = other;
    e.condition = std::move(condition);
}

bool RoutineScheduler::IsDue(const Entry& e) const {
    // No wait ends in the frame it began, so a wait of 0 frames or seconds still resumes a frame
    // later. Three frames asked for in frame 10 end in frame 13.
    if (time_->frameCount <= e.startFrame) return false;
    switch (e.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Frames:
            return time_->frameCount - e.startFrame >= static_cast<int64_t>(e.amount);
        case WaitKind::ScaledSeconds:
            return time_->time - e.startTime + kWaitSlack >= e.amount;
        case WaitKind::RealSeconds:
            return time_->unscaledTime - e.startTime + kWaitSlack >= e.amount;
        case WaitKind::Routine:
            // A routine that finishes in slot 2 releases a waiter in slot 5 in the same pass, but
            // one in slot 1 only in the next.
            return !IsRunning(e.other);
        case WaitKind::Condition:
            return !e.condition || e.condition();
    }
    return true;
}

void RoutineScheduler::Resume(uint32_t slot) {
    // Saved because a routine can Start another, which then runs nested inside this call.
    const uint32_t outer = executing_;
    executing_ = slot;
    entries_[slot].kind = WaitKind::None;
    Routine::Handle h = entries_[slot].handle;
    h.resume();
    executing_ = outer;
    // Looked up again, as entries_ may have been reallocated during the run.
    Entry& e = entries_[slot];
    if (h.done() || e.stopRequested) Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.id == 0) return;
    // The slot is emptied before the frame is destroyed, because destructors of the routine's
    // locals may call back into the scheduler.
    Routine::Handle h = e.handle;
    e.id = 0;
    e.handle = {};
    e.condition = nullptr;
    free_.push_back(slot);
    --running_;
    if (h) h.destroy();
}

void RoutineScheduler::ResumeDue() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.id == 0 || e.stopRequested || !IsDue(e)) continue;
        Resume(static_cast<uint32_t>(i));
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = entries_[handle.slot];
    if (handle.slot == executing_ || e.stopRequested) {
        e.stopRequested = true;  // finished when it next suspends
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAllOf(EntityId owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id != 0 && e.owner == owner) Stop(RoutineHandle{static_cast<uint32_t>(i), e.id});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // False from the moment a stop is requested, even while the routine still runs on to its next
    // wait.
    return handle.id != 0 && handle.slot < entries_.size() &&
           entries_[handle.slot].id == handle.id && !entries_[handle.slot].stopRequested;
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id != 0) Stop(RoutineHandle{static_cast<uint32_t>(i), entries_[i].id});
    }
}

}  // namespace engine
