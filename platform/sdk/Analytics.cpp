#include "platform/sdk/Analytics.h"

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

static AnalyticsService g_analytics;
static eng::NewRunHook resetAnalytics([] { g_analytics = AnalyticsService(); });

AnalyticsService& Analytics() {
    return g_analytics;
}

void AnalyticsService::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<Param> params) {
    events_.push_back({name, std::move(params)});
    if (eng::Engine::Running()) eng::E().trace.Add(eng::TraceKind::Event, name);
}

}  // namespace sdk
