/*
 * Keeps an in-memory record of analytics events and answers dependency checks with a preset
 * status. Both LogEvent forms end in the same list, and events also go to the engine's trace while
 * an engine runs. A new run resets the single service object.
 */
#include "platform/sdk/Analytics.h"

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

static AnalyticsService g_analytics;
// Assigns over the same object, so references obtained from Analytics() stay valid while events,
// flags and counters return to their defaults.
static eng::NewRunHook resetAnalytics([] { g_analytics = AnalyticsService(); });

AnalyticsService& Analytics() {
    return g_analytics;
}

void AnalyticsService::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<Param> params) {
    events_.push_back({name, std::move(params)});
    // An event logged with no engine running is still recorded, but gets no trace entry.
    if (eng::Engine::Running()) eng::E().trace.Add(eng::TraceKind::Event, name);
}

}  // namespace sdk

namespace sdk {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks;
    // The answer is captured now, so changing dependencyAnswer afterwards affects only later
    // checks.
    eng::E().Post([done = std::move(done), answer = dependencyAnswer] { done(answer); });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool on) {
    dataCollection = on;
    eng::E().record.push_back(std::string("analytics collection ") + (on ? "on" : "off"));
}

}  // namespace sdk
