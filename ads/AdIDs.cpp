#include "ads/AdIDs.h"

#include "platform/NewRun.h"

bool AdIDs::Check_Firebase = false;
bool AdIDs::Ads_Purchase = false;
bool AdIDs::DebugLogs = false;

static eng::NewRunHook resetAdIDs([] {
    AdIDs::Check_Firebase = false;
    AdIDs::Ads_Purchase = false;
    AdIDs::DebugLogs = false;
});
