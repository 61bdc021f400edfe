#pragma once
// Stand-in for the ad-revenue analytics SDK: records every call in order (keys are kept for
// inspection but never recorded or logged), reports impressions on the timeline as
// "ad: revenue impression TYPE", and completes initialisation in the next frame with
// `initResultCode`.
#include <string>
#include <vector>

#include "platform/sdk/RevenueSdk.h"

namespace sdk {

class RevenueStandIn : public RevenueSdk {
  public:
    void PreInitialize(const std::string& appKey) override;
    void Initialize(const std::string& appKey, const RevenueConfig& config,
                    std::function<void(int)> done) override;
    void TrackAdImpression(const RevenueImpression& impression) override;

    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<RevenueImpression>& impressions() const { return impressions_; }
    const RevenueConfig& config() const { return config_; }
    const std::string& appKey() const { return appKey_; }
    int initResultCode = 0;

  private:
    void Record(const std::string& call);
    std::vector<std::string> calls_;
    std::vector<RevenueImpression> impressions_;
    RevenueConfig config_;
    std::string appKey_;
};

// The run's stand-in (the same object as Revenue()); a new run starts with a fresh one.
RevenueStandIn& RevenueControl();

}  // namespace sdk
