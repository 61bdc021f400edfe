/*
 * Holds the ad layer's two keys, read from the environment at start-up and again by the new-run
 * hook, and builds test unit ids from a fixed prefix and a number.
 */
#include "ads/AdSettings.h"

#include <cstdlib>

#include "platform/NewRun.h"

namespace {
constexpr const char* kBuiltInMediationKey =
    "qz_mediation_sdk_key_00000000000000000000000000000000000000000000000000000000000000001";
constexpr const char* kBuiltInRevenueKey = "0123456789abcdef";
constexpr const char* kTestUnitPrefix = "test-app-pub-0000000000000000/";

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v ? v : fallback;
}
}  // namespace

std::string AdSettings::mediationSdkKey;
std::string AdSettings::revenueAppKey;

std::string AdSettings::TestUnitId(const std::string& unitNumber) {
    return kTestUnitPrefix + unitNumber;
}

void AdSettings::Reset() {
    mediationSdkKey = FromEnvironment("QZ_MEDIATION_SDK_KEY", kBuiltInMediationKey);
    revenueAppKey = FromEnvironment("QZ_REVENUE_APP_KEY", kBuiltInRevenueKey);
}

// Must stay below the two strings, so that they are constructed before Reset assigns them.
static const bool adSettingsRead = (AdSettings::Reset(), true);
static eng::NewRunHook resetAdSettings([] { AdSettings::Reset(); });
