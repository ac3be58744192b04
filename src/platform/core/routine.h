// Resumable routines: C++20 coroutines owned by the component that started them.
//
//   Routine Fade::run() {
//       co_await wait_seconds(0.5f);   // game time
//       co_await next_frame();
//       co_await play_other();         // another Routine: resumes when it has finished
//   }
//
// The engine resumes a routine when its wait has ended (frame step 5) or, for
// end_of_frame(), after the frame was rendered. Destroying the Routine destroys the frame
// of the coroutine and of any routine it is waiting for, so a routine of a destroyed
// object never runs again.
#pragma once
#include "platform/core/compat.h"
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;          // game or real time at which the wait ends
    long long frame = 0;       // frame in which the wait was set
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        compat::coro::coroutine_handle<promise_type> child;   // routine awaited by this one
        compat::coro::coroutine_handle<promise_type> parent;  // routine awaiting this one
        Routine get_return_object() { return Routine{compat::coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        compat::coro::suspend_always initial_suspend() noexcept { return {}; }
        compat::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = compat::coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it as a child: the awaiting routine resumes when it is done.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().child = child.handle();
        parent.promise().wait = {WaitKind::Child, 0, 0};
        child.handle().promise().parent = parent;
    }
    void await_resume() noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// A wait request; the scheduler fills in the times.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = {kind, seconds, -1}; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait_seconds(double s) { return {WaitKind::GameSeconds, s}; }
inline WaitAwaiter wait_real_seconds(double s) { return {WaitKind::RealSeconds, s}; }
inline WaitAwaiter next_frame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter end_of_frame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace engine
