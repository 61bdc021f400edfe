/*
 * Holds axis values in one process-wide map, which a new-run hook empties.
 */
#include "platform/InputAxes.h"

#include <map>

#include "platform/Math.h"
#include "platform/NewRun.h"

namespace eng::Input {
namespace {
// The local static is built on first use, so calls during static initialization find it ready.
std::map<std::string, float>& Axes() {
    static std::map<std::string, float> axes;
    return axes;
}
NewRunHook resetAxes([] { Axes().clear(); });
}  // namespace

float GetAxis(const std::string& name) {
    auto it = Axes().find(name);
    return it == Axes().end() ? 0.0f : it->second;
}

void SetAxis(const std::string& name, float value) {
    Axes()[name] = Clamp(value, -1.0f, 1.0f);
}

}  // namespace eng::Input
