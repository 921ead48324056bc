#pragma once
// Runs the world's timed routines: resumes each one whose wait is over, once per frame, after
// the frame updates.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(&time) {}
    ~RoutineScheduler();

    RoutineHandle Start(EntityId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(EntityId owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue();
    void StopAll();
    size_t runningCount() const { return running_; }

    // Called from inside a routine's co_await.
    void Suspend(Routine::Handle h, WaitKind kind, double amount, RoutineHandle other,
                 std::function<bool()> condition);

private:
    struct Entry {
        Routine::Handle handle;
        EntityId owner;
        uint64_t id = 0;  // 0: free slot
        WaitKind kind = WaitKind::None;
        double startTime = 0;
        double amount = 0;
        int64_t startFrame = 0;
        RoutineHandle other;
        std::function<bool()> condition;
        bool stopRequested = false;
    };
    const Time* time_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    uint64_t nextId_ = 1;
    size_t running_ = 0;
    uint32_t executing_ = UINT32_MAX;

    bool IsDue(const Entry& e) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
};

}  // namespace engine
