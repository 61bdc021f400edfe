/*
 * Plain loops that do the least work a dispatch can need, over components, listeners and bare
 * coroutine frames; the frames are created in the constructor, stepped by ResumeAll and destroyed
 * with their owner.
 */
#include "bench/Yardstick.h"

#include <coroutine>

namespace yardstick {

void CallUpdates(const std::vector<eng::Component*>& components) {
    for (eng::Component* c : components)
        c->Update();
}

void Listener::Hear(int value) {
    heard += value;
}

void CallListeners(const std::vector<Listener*>& listeners, int value) {
    for (Listener* l : listeners)
        l->Hear(value);
}

namespace {
struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

// Loops forever, so a frame never reaches its final suspend point and may be resumed any number of
// times.
Bare Count(int64_t* n) {
    for (;;) {
        ++*n;
        co_await std::suspend_always{};
    }
}
}  // namespace

BareCoroutines::BareCoroutines(int n) {
    // Bare has no destructor, so the frame outlives the temporary; suspended initially, it leaves
    // count_ at 0 until ResumeAll.
    for (int i = 0; i < n; ++i)
        frames_.push_back(Count(&count_).h.address());
}

BareCoroutines::~BareCoroutines() {
    for (void* f : frames_)
        std::coroutine_handle<>::from_address(f).destroy();
}

void BareCoroutines::ResumeAll() {
    for (void* f : frames_)
        std::coroutine_handle<>::from_address(f).resume();
}

}  // namespace yardstick
