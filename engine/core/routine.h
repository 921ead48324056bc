#pragma once
// Timed routines on C++20 coroutines.
//
//   engine::Routine Fader::FadeOut() {
//       co_await engine::WaitSeconds(0.5f);   // scaled game time
//       ...
//   }
//   auto handle = StartRoutine(FadeOut());
//
// A started routine runs at once up to its first wait. Every wait lasts at least until the next
// frame; routines resume after every component's OnUpdate. A routine ends with its last step,
// when stopped, or when its component or object is destroyed or its object deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineScheduler;

struct RoutineHandle {
    uint32_t slot = 0;
    uint64_t id = 0;  // 0: no routine
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        uint32_t slot = UINT32_MAX;
        RoutineScheduler* scheduler = nullptr;  // set when started; its waits report there
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, Frames, ScaledSeconds, RealSeconds, Routine, Condition };

namespace detail {
void SuspendCurrent(Routine::Handle h, WaitKind kind, double amount, RoutineHandle other,
                    std::function<bool()> condition);
}

// Waits `seconds` of scaled game time (frozen while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendCurrent(h, WaitKind::ScaledSeconds, seconds, {}, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendCurrent(h, WaitKind::RealSeconds, seconds, {}, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame (or `frames` frames).
struct NextFrame {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendCurrent(h, WaitKind::Frames, frames < 1 ? 1 : frames, {}, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits until another routine has ended (at least one frame).
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendCurrent(h, WaitKind::Routine, 0, routine, nullptr);
    }
    void await_resume() const noexcept {}
};

// Checks the condition once per frame, after the frame updates (at least one frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendCurrent(h, WaitKind::Condition, 0, {}, condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
