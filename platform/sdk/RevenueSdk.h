#pragma once
// The ad-revenue analytics SDK as the game sees it: pre-initialise and initialise with an
// application key, a configuration and a completion handler (called on the main thread with a
// result code), and report ad impressions.
#include <functional>
#include <string>

namespace sdk {

struct RevenueConfig {
    bool logEnabled = false;
    bool debugMode = false;
    bool gdprArea = false;
    bool childDirected = false;
    bool kidsApp = false;
    bool report2G = false;
    bool delayDeepLink = false;
    int waitingInterval = 0;
    bool attributionHandler = false;
    bool remoteConfigEnabled = false;
    int remoteConfigMergeMode = 0;  // 0: the SDK's default merge
};

struct RevenueImpression {
    std::string adNetwork;
    std::string mediationPlatform;
    std::string adAppId;
    std::string adId;
    int adType = 0;
    double ecpm = 0;
    std::string currency;
    bool rendered = false;
};

class RevenueSdk {
  public:
    virtual ~RevenueSdk() = default;
    virtual void PreInitialize(const std::string& appKey) = 0;
    virtual void Initialize(const std::string& appKey, const RevenueConfig& config,
                            std::function<void(int)> done) = 0;
    virtual void TrackAdImpression(const RevenueImpression& impression) = 0;
};

// The run's ad-revenue SDK.
RevenueSdk& Revenue();

}  // namespace sdk
