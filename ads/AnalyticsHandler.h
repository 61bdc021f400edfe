#pragma once
// Brings up the analytics and remote-configuration services once per run: marks analytics
// ready (AdIDs::Check_Firebase), fetches the remote value "Check_XML" 1 s of game time after the
// defaults are applied, and when it is true starts the reader's download chain. No retry.
#include "platform/Component.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RemoteConfig.h"

class AnalyticsHandler : public eng::Component {
  public:
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

    void Start() override;
    // Fetches and applies the remote configuration; invoked once by name, 1 s after the
    // defaults are in place.
    void FetchData();

  private:
    void OnDependencies(sdk::DependencyStatus status);
    void OnDefaultsApplied();
    void OnFetched(sdk::TaskState state);
    void OnActivated();
};

// UTC date-time text of a clock value in microseconds since 1970 ("2027-01-01 00:00:00").
std::string UtcDateTimeText(int64_t micros);
