/*
 * Adds a warning to the engine's lookup, so callers need only test for null.
 */
#include "gameplay/FindButton.h"

#include "platform/Trace.h"

eng::Ref<eng::Button> FindButton(const std::string& name) {
    eng::Ref<eng::Button> found = eng::FindButtonByName(name);
    if (!found) eng::LogWarning("Button not found: " + name);
    return found;
}
