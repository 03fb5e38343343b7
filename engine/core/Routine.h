#pragma once
// Routines: C++20 coroutines owned by the component that starts them.
//
//   Routine Blink() {
//       while (true) { co_await WaitSeconds{0.5f}; Toggle(); }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It stops when its object is deactivated or destroyed,
// or when its component stops it; disabling the component alone does not stop it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, PhysicsStep, EndOfFrame, Routine };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;                 // game time, for Seconds
        uint64_t issuedFrame = 0;            // frame in which the wait was issued
        std::weak_ptr<RoutineState> awaited; // for Routine waits
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// A started routine; empty once the routine has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    std::weak_ptr<RoutineState> state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

// Resume in the next frame, after the per-frame steps.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
// Resume once this many seconds of game time have passed since the end of this frame.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};
// Resume after the next physics step and its contact callbacks.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::PhysicsStep, 0); }
    void await_resume() const noexcept {}
};
// Resume at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
// Resume when another started routine has finished.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.Running(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().awaited = routine.state();
        detail::SetWait(h.promise(), WaitKind::Routine, 0);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
