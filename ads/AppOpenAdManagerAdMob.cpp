#include "ads/AppOpenAdManagerAdMob.h"

#include <memory>

#include "platform/NewRun.h"

namespace {
std::unique_ptr<AppOpenAdManagerAdMob> instance;
eng::NewRunHook resetAppOpen([] { instance.reset(); });
}  // namespace

AppOpenAdManagerAdMob& AppOpenAdManagerAdMob::Instance() {
    if (!instance) instance = std::make_unique<AppOpenAdManagerAdMob>();
    return *instance;
}

// Placeholder until the second network's app-open ads are wired in.
void AppOpenAdManagerAdMob::LoadAd() {}
