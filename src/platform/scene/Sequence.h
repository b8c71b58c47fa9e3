#pragma once
// Timed sequences as C++20 coroutines. A sequence reads top to bottom like the rule it
// implements:
//
//     Sequence PlayerCombat::restartSequence() {
//         co_await seconds(3);
//         GameManager::instance->showRevivePanel();
//     }
//
// Start one with Component::startSequence; it belongs to that component and ends with its
// destruction or its object's deactivation. A sequence may co_await another Sequence, which
// runs to its end as one step of the caller.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace bb {

/// Progress of an asynchronous scene load (0..1) and whether it has finished.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    /// When false, the load stops at 0.9 until it is set.
    bool allowSceneActivation = true;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // Awaiting a sequence runs it inside the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    void await_resume() noexcept {}

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until, Load };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> load;
};

namespace detail {
/// Records what the running sequence waits for and which coroutine resumes it.
void suspendRunning(Wait wait, std::coroutine_handle<> resume);
}

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::suspendRunning(std::move(wait), h); }
    void await_resume() const noexcept {}
};

/// Waits seconds of scaled time (never ends while the time scale is 0).
WaitAwaiter seconds(double s);
/// Waits seconds of real time.
WaitAwaiter realSeconds(double s);
/// Resumes in the next frame's sequence phase.
WaitAwaiter nextFrame();
/// Resumes at the end of the current frame (after drawing).
WaitAwaiter endOfFrame();
/// Resumes after the next physics step.
WaitAwaiter nextPhysicsStep();
/// Resumes in the first frame in which the predicate holds.
WaitAwaiter until(std::function<bool()> predicate);
/// Resumes once the asynchronous load has finished.
WaitAwaiter loaded(std::shared_ptr<AsyncOperation> load);

}  // namespace bb
