#pragma once
// Build settings of the ad layer that a release build supplies: the mediation SDK key written
// when no configuration document gives one, the ad-revenue SDK's application key, and the
// second network's published test units used as default unit ids. Each can be replaced through
// the environment at start-up (QZ_MEDIATION_SDK_KEY, QZ_REVENUE_APP_KEY); otherwise the
// built-in value holds.
#include <string>

struct AdSettings {
    static std::string mediationSdkKey;  // 86 characters of letters, digits and "_"
    static std::string revenueAppKey;    // 16 lowercase hexadecimal characters
    // The test unit id for a 10-digit unit number ("3419835294", "9257395921").
    static std::string TestUnitId(const std::string& unitNumber);
    static void Reset();
};
