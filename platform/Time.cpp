/*
 * Converts between seconds and integer ticks, and reads the local clock in whole seconds.
 */
#include "platform/Time.h"

#include <cmath>

namespace eng {

Ticks SecondsToTicks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond));
}
double TicksToSeconds(Ticks t) {
    return static_cast<double>(t) / kTicksPerSecond;
}

int64_t TimeState::localNowSeconds() const {
    int64_t us = localNowMicros();
    // Rounds down before 1970 too: -1 microsecond gives -1, not 0.
    return us >= 0 ? us / kTicksPerSecond : -((-us + kTicksPerSecond - 1) / kTicksPerSecond);
}

}  // namespace eng
