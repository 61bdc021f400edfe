#pragma once
// Static state that lives for one run of the app (selection state, static instances, counters)
// registers a reset here; the engine calls every reset at boot, so each run (and each test)
// starts from the initial values.
#include <functional>

namespace eng {

struct NewRunHook {
    explicit NewRunHook(std::function<void()> reset);
};
void RunNewRunHooks();

}  // namespace eng
