#pragma once
// Hands work from other threads (ad network and store callbacks, loaders) to the main thread:
// actions posted here run at the start of the next frame, in the order they were posted.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    // Safe from any thread. The action runs on the main thread during the next RunPending.
    void Post(std::function<void()> action);

    // Main thread, once per frame: runs every action posted before this call, oldest first.
    // Actions posted while these run wait for the next call. An action that throws is logged
    // and the rest still run.
    void RunPending();

    // Actions waiting for the next RunPending (not counting those running right now).
    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;  // guarded by mutex_
    // Main thread only. Swapped with pending_ each frame so both keep their capacity.
    std::vector<std::function<void()>> running_;
    bool isRunning_ = false;
};

}  // namespace engine
