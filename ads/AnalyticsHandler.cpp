/*
 * Runs a chain of asynchronous steps in which each answer starts the next: dependency check,
 * defaults, delayed fetch, activation, and finally the optional XML download. The order matters,
 * because remote configuration is touched only after the dependencies are reported available, and
 * the remote value is read only after activation. Results leave through the shared AdIDs flags. A
 * step that fails logs its outcome or simply stops, and the chain ends there.
 */
#include "ads/AnalyticsHandler.h"

#include <ctime>

#include "ads/AdIDs.h"
#include "ads/ReaderXMLController.h"
#include "platform/Engine.h"

namespace {
// Continuations hold the component by handle: a destroyed handler's answers are dropped.
template <class... A>
std::function<void(A...)> Continue(const eng::Ref<AnalyticsHandler>& me,
                                   void (AnalyticsHandler::*step)(A...)) {
    // The handle is captured by value and tested when the answer arrives, not when the request is
    // made, since the component may be destroyed in between.
    return [me, step](A... a) {
        if (me) (me.deref().*step)(a...);
    };
}
}  // namespace

// The fraction of a second is dropped: 1,500,000 microseconds become 1 second, giving "1970-01-01
// 00:00:01". The text is 19 characters long for four-digit years, well within the buffer.
std::string UtcDateTimeText(int64_t micros) {
    std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

void AnalyticsHandler::Start() {
    sdk::Analytics().CheckAndFixDependencies(
        Continue(self<AnalyticsHandler>(), &AnalyticsHandler::OnDependencies));
}

// The status is stored before the test, so dependencyStatus also holds the reason when the chain
// stops here. In that case Check_Firebase is not set by this handler.
void AnalyticsHandler::OnDependencies(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
        eng::LogError(std::string("Could not resolve all analytics dependencies: ") +
                      sdk::DependencyStatusName(status));
        return;
    }
    eng::Log("Enabling data collection.");
    sdk::Analytics().SetAnalyticsCollectionEnabled(true);
    AdIDs::Check_Firebase = true;
    auto me = self<AnalyticsHandler>();
    sdk::RemoteConfig().SetDefaults({{"Check_XML", "false"}}, [me] {
        if (me) me->OnDefaultsApplied();
    });
}

void AnalyticsHandler::OnDefaultsApplied() {
    eng::Log("RemoteConfig configured and ready!");
    Invoke("FetchData", 1.0, &AnalyticsHandler::FetchData);
}

void AnalyticsHandler::FetchData() {
    eng::Log("Fetching data...");
    sdk::RemoteConfig().Fetch(0, Continue(self<AnalyticsHandler>(), &AnalyticsHandler::OnFetched));
}

void AnalyticsHandler::OnFetched(sdk::TaskState state) {
    if (state == sdk::TaskState::Canceled)
        eng::Log("Fetch canceled.");
    else if (state == sdk::TaskState::Faulted)
        eng::Log("Fetch encountered an error.");
    else
        eng::Log("Fetch completed successfully!");
    // The branch follows the service's information, read apart from the task's state.
    const sdk::ConfigInfo& info = sdk::RemoteConfig().info();
    // Only Success continues the chain. The task state above affects the log alone, so a fetch
    // logged as faulted still activates if the service reports its last fetch as successful.
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            auto me = self<AnalyticsHandler>();
            sdk::RemoteConfig().Activate([me](bool) {
                if (me) me->OnActivated();
            });
            break;
        }
        // A failure for a reason other than these two ends the chain without a further log line.
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                eng::Log("Fetch throttled until " + UtcDateTimeText(info.throttledEndTimeMicros));
            else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
                eng::Log("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending:
            eng::Log("Latest Fetch call still pending.");
            break;
    }
}

void AnalyticsHandler::OnActivated() {
    eng::Log("Remote data loaded and ready (last fetch time " +
             UtcDateTimeText(sdk::RemoteConfig().info().fetchTimeMicros) + ").");
    // Stored before the reader is looked up, so the flag carries the remote value even when no
    // reader exists to start the download.
    AdIDs::Check_XML = sdk::RemoteConfig().GetBoolean("Check_XML");
    auto reader = ReaderXMLController::instance;
    if (!reader) return;
    eng::Log(std::string("AdIDs.Check_XML== ") + (AdIDs::Check_XML ? "True" : "False"));
    if (AdIDs::Check_XML) reader->DownloadACCXML();
}
