/*
 * Gates analytics events on AdIDs::Check_Firebase and logs each one after sending it.
 */
#include "ads/GameEvents.h"

#include "ads/AdIDs.h"
#include "platform/Trace.h"
#include "platform/sdk/Analytics.h"

void SendGameEvent(const std::string& name) {
    if (!AdIDs::Check_Firebase) return;
    sdk::Analytics().LogEvent(name);
    eng::Log(name);
}
