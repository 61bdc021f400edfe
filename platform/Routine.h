#pragma once
// Resumable routines on C++20 coroutines. A routine's first step runs inside StartCoroutine;
// it then suspends on one of the waits below. A routine belongs to the component that started
// it: it ends (never resumed) when that component's object is deactivated or destroyed, and
// survives the component being disabled. The coroutine frame is freed only while suspended.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/Time.h"

namespace eng {

// An operation that completes later (a web request, a scene load); routines can wait on it.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};
using AsyncOp = std::shared_ptr<AsyncOperation>;

struct WaitState {
    enum class Kind { None, NextFrame, GameTime, RealTime, Async } kind = Kind::None;
    Ticks due = 0;
    int64_t frame = 0;  // frame in which the wait began; never resumed in that same frame
    AsyncOp op;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        uint64_t id = 0;        // the engine's id for this routine
        uint64_t waitSlot = 0;  // place in the engine's next-frame list while parked there
        bool running = false;   // a step is under way
        bool over = false;      // finished, failed or stopped: freed when the step returns
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            over = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            over = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    Handle h_ = nullptr;
};

namespace detail {
void ArmWait(WaitState& w, WaitState::Kind kind, double seconds, AsyncOp op = nullptr);
}

// Waits this many seconds of game time (frozen at time scale 0). 0 ends on the next frame.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ArmWait(h.promise().wait, WaitState::Kind::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time (runs while the game is paused).
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ArmWait(h.promise().wait, WaitState::Kind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame (the engine notes the frame when the routine parks).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait.kind = WaitState::Kind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame after the operation is done.
struct WaitFor {
    // A declared constructor, not an aggregate: g++ 12 destroys the members of an aggregate
    // temporary awaited in `co_await WaitFor{op}` twice.
    explicit WaitFor(AsyncOp o) : op(std::move(o)) {}
    AsyncOp op;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ArmWait(h.promise().wait, WaitState::Kind::Async, 0, op);
    }
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace eng
