#pragma once
// Stand-in for the analytics event service: named events with and without parameters
// (parameter order kept). Every call is recorded and put on the timeline as "event: NAME".
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

using ParamValue = std::variant<std::string, double>;
struct Param {
    std::string name;
    ParamValue value;
};
struct AnalyticsEvent {
    std::string name;
    std::vector<Param> params;
};

// The analytics service as the game sees it.
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, std::vector<Param> params) = 0;
};

// The answer of the service's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus s);

class AnalyticsService : public AnalyticsSdk {
  public:
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, std::vector<Param> params) override;
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    bool dataCollection = false;

    // Checks and fixes the service's dependencies; the answer arrives on the main thread in the
    // next frame's queue phase.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    void SetAnalyticsCollectionEnabled(bool on);

    // Steering: what the next dependency checks answer.
    DependencyStatus dependencyAnswer = DependencyStatus::Available;
    int dependencyChecks = 0;

  private:
    std::vector<AnalyticsEvent> events_;
};

// The run's analytics service; a new run starts with an empty record.
AnalyticsService& Analytics();

}  // namespace sdk
