#include "engine/ads/ads_worker.h"

#include <utility>

#include "engine/core/dispatch.h"

namespace engine {
namespace {
// World time adds up float frame steps; a delay due "now" must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

AdsWorker::AdsWorker(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

AdsWorker::~AdsWorker() {
    Stop();
}

void AdsWorker::Post(double delaySeconds, std::function<void()> action) {
    if (stopped_ || !action) return;
    if (delaySeconds < 0) delaySeconds = 0;
    if (synchronous_) {
        synchronousQueue_.emplace(worldNow_ + delaySeconds, std::move(action));
        return;
    }
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(mutex_);
        queue_.emplace(due, std::move(action));
    }
    // Started on first use, so a world that never asks for an ad runs no thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void AdsWorker::Pump(double worldSeconds) {
    worldNow_ = worldSeconds;
    while (!synchronousQueue_.empty() &&
           synchronousQueue_.begin()->first <= worldNow_ + kTimeSlack) {
        auto node = synchronousQueue_.extract(synchronousQueue_.begin());
        dispatcher_.Post(std::move(node.mapped()));
    }
}

void AdsWorker::Stop() {
    stopped_ = true;
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AdsWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopRequested_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = queue_.begin()->first;
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        // Only moves the action along: it is built, run and destroyed on the main thread.
        std::function<void()> action = std::move(queue_.extract(queue_.begin()).mapped());
        lock.unlock();
        dispatcher_.Post(std::move(action));
        lock.lock();
    }
}

}  // namespace engine
