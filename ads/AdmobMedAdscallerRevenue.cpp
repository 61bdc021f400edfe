// The second network's caller: revenue report of banner and app-open impressions.
#include <exception>

#include "ads/AdmobMedAdscaller.h"
#include "core/Decimal.h"
#include "platform/Engine.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RevenueSdk.h"

namespace {
// The stored amount at which an "ad_impression" event goes out.
const Decimal kReportStep(1, 2);  // 0.01

std::string KeyOf(const std::string& format) {
    return "tROAS" + format;
}

// The stored amount: invariant text first, then the device's number format (amounts written
// before the invariant form). Unreadable text would fail every later report, so it starts over.
Decimal StoredAmount(const std::string& format, const std::string& text) {
    if (auto d = Decimal::Parse(text)) return *d;
    if (auto d = Decimal::Parse(text, eng::E().device.decimalSeparator)) return *d;
    eng::LogWarning("Unreadable stored revenue \"" + text + "\" for " + format + ", reset to 0");
    return Decimal();
}
}  // namespace

std::string AdmobMedAdscaller::getAdValue(const std::string& format) {
    return eng::E().prefs.GetString(KeyOf(format), "0");
}

void AdmobMedAdscaller::setAdValue(const std::string& format, const std::string& text) {
    eng::E().prefs.SetString(KeyOf(format), text);
}

Adscaller::AdType AdmobMedAdscaller::GetSolarAdType(const std::string& format) {
    using T = Adscaller::AdType;
    // The interstitial's text is spelled as the reports have always sent it.
    static const std::pair<const char*, T> types[] = {{"INTERTITIAL", T::Interstitial_Ads},
                                                      {"Rewarded", T::Rewarded_Video_Ads},
                                                      {"BANNER", T::Banner_Ads},
                                                      {"MREC", T::Mrec_Ads},
                                                      {"AppOpen", T::AppOpen_Ads}};
    for (const auto& [text, type] : types)
        if (format == text) return type;
    eng::LogWarning("Unknown Ad Format: " + format);
    return T::Unknown;
}

void AdmobMedAdscaller::PaidAdAnalytics(const std::string& adString,
                                        const sdk::second::ResponseInfo& info,
                                        const sdk::second::AdValue& adValue) {
    try {
        // Single precision, as the amounts have always been computed.
        float revenue = static_cast<float>(adValue.micros) / 1000000.0f;
        Decimal total = StoredAmount(adString, getAdValue(adString)) + Decimal::FromFloat(revenue);
        if (total >= kReportStep) {
            sdk::Analytics().LogEvent(
                "ad_impression",
                {{"value", total.ToDouble()},
                 {"currency", adValue.currencyCode},
                 {"precision", std::string(sdk::second::PrecisionName(adValue.precision))},
                 {"network", info.mediationAdapterClassName}});
            setAdValue(adString, "0");
        } else {
            setAdValue(adString, total.ToString());
        }
        sdk::RevenueImpression imp{kNetworkName,
                                   kNetworkName,
                                   "your_app_id",
                                   std::string(kNetworkLowerName) + "_ad_id",
                                   static_cast<int>(GetSolarAdType(adString)),
                                   static_cast<double>(adValue.micros) / 1000000.0 * 1000.0,
                                   adValue.currencyCode.empty() ? "USD" : adValue.currencyCode,
                                   true};
        sdk::Revenue().TrackAdImpression(imp);
        eng::Log(std::string("[") + kNetworkName + "] ad impression sent to the ad-revenue SDK");
    } catch (const std::exception& e) {
        eng::Log(e.what());
    }
}
