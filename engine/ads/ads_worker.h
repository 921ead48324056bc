#pragma once
// Delivers the simulated networks' outcomes after their latency. Threaded, one worker thread
// waits out real time and posts each action to the dispatcher, as an SDK calling back from its
// own thread would. Synchronous, Pump does the same from the world's BeginFrame against world
// time, so runs repeat frame for frame. Either way actions run on the main thread only.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

class Dispatcher;

class AdsWorker {
public:
    explicit AdsWorker(Dispatcher& dispatcher);
    ~AdsWorker();  // stops and joins the thread; actions still waiting are dropped
    AdsWorker(const AdsWorker&) = delete;
    AdsWorker& operator=(const AdsWorker&) = delete;

    // Main thread. Where later Posts go; those already waiting stay where they are.
    void SetSynchronous(bool synchronous) { synchronous_ = synchronous; }
    bool synchronous() const { return synchronous_; }

    // Main thread. Hands `action` to the dispatcher once `delaySeconds` have passed.
    void Post(double delaySeconds, std::function<void()> action);
    // Main thread, once a frame: posts the synchronous actions due by `worldSeconds`.
    void Pump(double worldSeconds);
    // Joins the thread now; later Posts are dropped.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    Dispatcher& dispatcher_;
    bool synchronous_ = false;
    bool stopped_ = false;  // main thread
    double worldNow_ = 0;
    // Equal due times keep their posting order (multimap inserts after its equals).
    std::multimap<double, std::function<void()>> synchronousQueue_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopRequested_ = false;                                     // guarded by mutex_
    std::multimap<Clock::time_point, std::function<void()>> queue_;  // guarded by mutex_
    std::thread thread_;
};

}  // namespace engine
