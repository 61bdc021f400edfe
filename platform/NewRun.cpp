/*
 * Collects reset callbacks in a function-local list, built on first use so hooks constructed
 * during static initialization can register, and calls them in registration order.
 */
#include "platform/NewRun.h"

#include <vector>

namespace eng {

static std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

NewRunHook::NewRunHook(std::function<void()> reset) {
    Hooks().push_back(std::move(reset));
}

void RunNewRunHooks() {
    for (auto& h : Hooks())
        h();
}

}  // namespace eng
