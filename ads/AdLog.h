#pragma once
// Verbose lines of the ad layer: written only while AdIDs::DebugLogs is set.
#include <string>

#include "ads/AdIDs.h"
#include "platform/Trace.h"

inline void AdVerbose(const std::string& line) {
    if (AdIDs::DebugLogs) eng::Log(line);
}

// An ad-unit id or key as the SDK is given it: an unset one goes as empty text.
inline std::string UnitOf(const AdIDs::Id& id) {
    return id.value_or("");
}
