#include "ads/AppOpenAdManager.h"

#include <memory>

#include "platform/NewRun.h"

namespace {
std::unique_ptr<AppOpenAdManager> instance;
eng::NewRunHook resetAppOpen([] { instance.reset(); });
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!instance) instance = std::make_unique<AppOpenAdManager>();
    return *instance;
}
