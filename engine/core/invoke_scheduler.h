/*
 * Holds timed calls, each named by component id and operation, until RunDue is called; Schedule
 * itself runs nothing. The clock is kept by pointer and must outlive the scheduler.
 */
#pragma once
// Delayed and repeating invocation of component operations by name, in scaled time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

struct Time;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(&time) {}

    // period < 0: once.
    void Schedule(EntityId component, std::string_view operation, float delay, float period);
    void Cancel(EntityId component);
    void Cancel(EntityId component, std::string_view operation);
    bool IsPending(EntityId component) const;
    bool IsPending(EntityId component, std::string_view operation) const;
    void RunDue();
    void Clear() { entries_.clear(); }
    // Includes cancelled entries that RunDue has not swept out yet, unlike IsPending.
    size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        EntityId component;
        std::string operation;
        double due = 0;
        float period = -1;
        int64_t scheduledFrame = 0;
        bool cancelled = false;
    };
    const Time* time_;
    std::vector<Entry> entries_;
    // Entries taken out for the current pass; empty between passes.
    std::vector<Entry> running_;
    bool iterating_ = false;
};

}  // namespace engine
