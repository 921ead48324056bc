#include "engine/core/dispatch.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void Dispatcher::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void Dispatcher::RunPending() {
    // An action calling RunPending would swap away the list being walked; it just returns.
    if (isRunning_) return;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        pending_.swap(running_);
    }
    isRunning_ = true;
    for (auto& action : running_) {
        try {
            action();
        } catch (const std::exception& e) {
            LogError(std::string("Dispatched action failed: ") + e.what());
        } catch (...) {
            LogError("Dispatched action failed");
        }
    }
    // Destroy the captures outside the lock; the vector keeps its capacity for the next frame.
    running_.clear();
    isRunning_ = false;
}

size_t Dispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
