#pragma once
// Stand-in for the analytics event service: named events with and without parameters
// (parameter order kept). Every call is recorded and put on the timeline as "event: NAME".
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

class AnalyticsService {
  public:
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::vector<Param> params);
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    bool dataCollection = false;

  private:
    std::vector<AnalyticsEvent> events_;
};

// The run's analytics service; a new run starts with an empty record.
AnalyticsService& Analytics();

}  // namespace sdk
