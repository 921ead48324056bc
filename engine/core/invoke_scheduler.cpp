/*
 * Runs named component operations once their time has come. Schedule queues an entry, and RunDue
 * moves due and cancelled ones into a second list, calls the live ones and queues repeating ones
 * again. Cancel only flags entries in both lists, so it can be called from inside a running
 * operation.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Tolerance for rounding: at time 0.5 an entry due at 0.5000005 already runs.
constexpr double kWaitSlack = 1e-6;
}

void InvokeScheduler::Schedule(EntityId component, std::string_view operation, float delay,
                               float period) {
    Entry e;
    e.component = component;
    e.operation = std::string(operation);
    e.due = time_->time + std::max(0.0f, delay);
    e.period = period;
    // Remembered so that even a zero delay waits for a later frame.
    e.scheduledFrame = time_->frameCount;
    entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(EntityId component) {
    for (Entry& e : entries_)
        if (e.component == component) e.cancelled = true;
    for (Entry& e : running_)
        if (e.component == component) e.cancelled = true;
}

void InvokeScheduler::Cancel(EntityId component, std::string_view operation) {
    for (Entry& e : entries_)
        if (e.component == component && e.operation == operation) e.cancelled = true;
    for (Entry& e : running_)
        if (e.component == component && e.operation == operation) e.cancelled = true;
}

// Looks only at waiting entries, so one that is being run does not count until it is queued again.
bool InvokeScheduler::IsPending(EntityId component) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.component == component; });
}

bool InvokeScheduler::IsPending(EntityId component, std::string_view operation) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.component == component && e.operation == operation;
    });
}

void InvokeScheduler::RunDue() {
    if (entries_.empty()) return;
    // Due entries move to running_ so that calls may schedule or cancel freely.
    running_.clear();
    // Cancelled entries count as ready too, which sweeps them out of the queue without a call.
    auto notDue = [&](const Entry& e) {
        return !e.cancelled &&
               !(time_->frameCount > e.scheduledFrame && time_->time + kWaitSlack >= e.due);
    };
    // An in-place pass that keeps both orders; std::stable_partition would take a buffer from the
    // heap each time something is due.
    size_t kept = 0;
    // With A, B, C and only B due, B moves out, C slides to slot 1 and the tail after slot 1 is
    // erased.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!notDue(entries_[i])) {
            running_.push_back(std::move(entries_[i]));
        } else {
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    for (size_t i = 0; i < running_.size(); ++i) {
        // Read at each turn, since an earlier call in this pass may have cancelled this entry.
        if (running_[i].cancelled) continue;
        auto* component = static_cast<Component*>(detail::LookupEntity(running_[i].component));
        // Skipping here also skips the requeue below, so a repeating entry ends when its component
        // is gone or inactive.
        if (!component || !component->object().activeInHierarchy()) continue;
        std::string error;
        if (!CallOperation(*component, running_[i].operation, Json(), error)) {
            LogError("Invoke of " + component->typeName() + "." + running_[i].operation +
                     " failed: " + error);
            continue;
        }
        Entry& e = running_[i];
        // Checked again because the operation may have cancelled itself.
        if (e.period >= 0 && !e.cancelled) {
            e.due += e.period;
            // Missed periods are not made up: due 1.0, period 0.5 and time 2.2 give 1.5, which is
            // past, so 2.7.
            if (e.due <= time_->time) e.due = time_->time + e.period;
            e.scheduledFrame = time_->frameCount;
            entries_.push_back(std::move(e));
        }
    }
    running_.clear();
}

}  // namespace engine
