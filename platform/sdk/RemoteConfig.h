#pragma once
// Stand-in for the remote-configuration service: defaults, a fetch from the server, the
// information about the last fetch, activation and reading a value. Every answer arrives on the
// main thread in the next frame's queue phase. Tests and scripts steer the fetch outcome, the
// server's values and the throttle time, or hold a fetch until they complete it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How the fetch task itself ended, apart from the information about the last fetch.
enum class TaskState { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMicros = 0;  // UTC, microseconds since 1970
    int64_t fetchTimeMicros = 0;         // UTC time of the last successful fetch
};

class RemoteConfigService {
  public:
    enum class Outcome { Success, Error, Throttled, Pending };

    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done);
    // cacheExpirationSeconds 0: always from the server.
    void Fetch(double cacheExpirationSeconds, std::function<void(TaskState)> done);
    const ConfigInfo& info() const { return info_; }
    // Makes the fetched values the active ones; the answer says whether anything changed.
    void Activate(std::function<void(bool)> done);
    // The active value, else the default, read as a boolean ("true" or "1", any case).
    bool GetBoolean(const std::string& key) const;

    // --- steering ---
    Outcome outcome = Outcome::Success;
    std::map<std::string, std::string> server;  // values a successful fetch brings
    double throttleSeconds = 3600;              // a throttled fetch: throttled this long from now
    bool holdFetch = false;                     // fetches wait for CompleteFetch
    // The task's own state; by default Completed unless the outcome is an error or throttling.
    std::optional<TaskState> taskState;
    // Completes held fetches with the outcome as it is now.
    void CompleteFetch();
    int heldFetches() const { return static_cast<int>(held_.size()); }
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    void Finish(std::function<void(TaskState)> done);
    std::map<std::string, std::string> defaults_, fetched_, active_;
    ConfigInfo info_;
    std::vector<std::function<void(TaskState)>> held_;
    std::vector<std::string> calls_;
};

// The run's remote-configuration service; a new run starts with a fresh one.
RemoteConfigService& RemoteConfig();

}  // namespace sdk
