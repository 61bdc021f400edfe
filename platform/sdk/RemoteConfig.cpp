/*
 * Passes string values through three maps: a successful finish copies the server map into the
 * fetched one, Activate copies that into the active one, and GetBoolean looks in the active map
 * first and the defaults second. A fetched value is therefore invisible to readers until Activate
 * runs. Fetch either finishes at once or parks its callback for CompleteFetch; both routes meet in
 * Finish, which updates info_ before it posts the callback.
 */
#include "platform/sdk/RemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

static RemoteConfigService g_remote;
// Assigns over the same object, so references obtained from RemoteConfig() stay valid across runs
// while their contents are reset.
static eng::NewRunHook resetRemote([] { g_remote = RemoteConfigService(); });

RemoteConfigService& RemoteConfig() {
    return g_remote;
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults,
                                      std::function<void()> done) {
    calls_.push_back("set defaults");
    defaults_ = std::move(defaults);
    eng::E().Post(std::move(done));
}

void RemoteConfigService::Fetch(double cacheExpirationSeconds,
                                std::function<void(TaskState)> done) {
    calls_.push_back("fetch " + std::to_string(static_cast<int64_t>(cacheExpirationSeconds)));
    if (holdFetch) {
        info_.lastFetchStatus = LastFetchStatus::Pending;
        held_.push_back(std::move(done));
        return;
    }
    Finish(std::move(done));
}

void RemoteConfigService::CompleteFetch() {
    // The list is taken out first, so a second CompleteFetch with nothing newly held does nothing.
    auto held = std::move(held_);
    held_.clear();
    for (auto& done : held)
        Finish(std::move(done));
}

void RemoteConfigService::Finish(std::function<void(TaskState)> done) {
    int64_t now = eng::E().time.utcNowMicros();
    TaskState state = TaskState::Completed;
    switch (outcome) {
        case Outcome::Success:
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTimeMicros = now;
            fetched_ = server;
            break;
        // Neither failure touches fetched_ or fetchTimeMicros, so a later Activate still applies
        // the last successful fetch.
        case Outcome::Error:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            state = TaskState::Faulted;
            break;
        case Outcome::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            info_.throttledEndTimeMicros = now + eng::SecondsToTicks(throttleSeconds);
            state = TaskState::Faulted;
            break;
        case Outcome::Pending:
            info_.lastFetchStatus = LastFetchStatus::Pending;
            break;
    }
    // An override changes only the state given to the callback: outcome Success with taskState
    // Faulted still leaves lastFetchStatus at Success.
    state = taskState.value_or(state);
    eng::E().Post([done = std::move(done), state] { done(state); });
}

void RemoteConfigService::Activate(std::function<void(bool)> done) {
    calls_.push_back("activate");
    // Compared before the copy, so a second Activate without a new fetch answers false.
    bool changed = active_ != fetched_;
    active_ = fetched_;
    eng::E().Post([done = std::move(done), changed] { done(changed); });
}

bool RemoteConfigService::GetBoolean(const std::string& key) const {
    const std::string* v = nullptr;
    // An active key wins whatever its text: active "0" over default "true" gives false.
    if (auto it = active_.find(key); it != active_.end())
        v = &it->second;
    else if (auto d = defaults_.find(key); d != defaults_.end())
        v = &d->second;
    if (!v) return false;
    std::string lower = *v;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1";
}

}  // namespace sdk
