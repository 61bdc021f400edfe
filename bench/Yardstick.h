#pragma once
// Yardsticks the engine benchmarks are measured against. They live in their own translation
// unit so the compiler cannot inline them into the loop that times them.
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace yardstick {

// One virtual Update call on each component, in order: the floor for a dispatch pass.
void CallUpdates(const std::vector<eng::Component*>& components);

// Bare coroutines that count and suspend forever; one resume of each is the floor for a routine
// step that waits for the next frame.
class BareCoroutines {
  public:
    explicit BareCoroutines(int n);
    ~BareCoroutines();
    BareCoroutines(const BareCoroutines&) = delete;
    BareCoroutines& operator=(const BareCoroutines&) = delete;
    void ResumeAll();
    int64_t count() const { return count_; }

  private:
    std::vector<void*> frames_;
    int64_t count_ = 0;
};

// An event handler; hearing a value is an out-of-line call, the same for the event and the loop.
class Listener : public eng::Component {
  public:
    int64_t heard = 0;
    void Hear(int value);
};

// Hear on each listener, in order: the floor for raising an event to them.
void CallListeners(const std::vector<Listener*>& listeners, int value);

}  // namespace yardstick
