#pragma once
// The engine's web request: a GET of an http, https or file address (a plain path counts as a
// file) that completes later. Routines wait on it with `co_await eng::WaitFor{request}`. It
// completes in the queue phase at the start of a frame, so a routine waiting on it resumes in
// that same frame's routine pass. Every request has a size cap and a time-out.
//
// Requests go to the run's web backend: by default the scripted stand-in (nothing leaves the
// machine); the host installs the libcurl backend behind it for addresses no script serves.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace eng {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* WebResultName(WebResult r);

struct WebRequestLimits {
    size_t maxBytes = 8u << 20;  // a longer body fails the request
    double timeoutSeconds = 30;  // of real time, from the request to its completion
};

class WebRequest : public AsyncOperation {
  public:
    std::string url;
    WebRequestLimits limits;
    WebResult result = WebResult::InProgress;
    long responseCode = 0;  // HTTP status; 0 for file addresses and failures before a response
    std::string error;      // empty unless the request failed
    std::string body;       // the response bytes, complete only on success

    // A failure of any kind: connection, an HTTP status of 300 or above (redirects are not
    // followed), size, time-out.
    bool failed() const { return result != WebResult::Success && result != WebResult::InProgress; }
    const std::string& text() const { return body; }

    // Ends the request (once; later calls are ignored). Backends call these on the main thread.
    void Succeed(long code, std::string bytes);
    void Fail(WebResult kind, std::string errorText, long code = 0);
};
using WebRequestPtr = std::shared_ptr<WebRequest>;

// Issues a GET through the run's backend. Never completes inside this call.
WebRequestPtr WebGet(const std::string& url, WebRequestLimits limits = {});

// Why an address taken from downloaded or packaged data may not be fetched, or nullopt when it
// may: only https and file addresses, and plain http only to a loopback host.
std::optional<std::string> RefuseDownloadAddress(const std::string& url);
// WebGet after that check; a refused address completes as a connection error naming the reason.
WebRequestPtr WebGetChecked(const std::string& url, WebRequestLimits limits = {});

// Where requests go. Start is called on the main thread inside WebGet.
class WebBackend {
  public:
    virtual ~WebBackend() = default;
    virtual void Start(const WebRequestPtr& request) = 0;
};

// The scripted stand-in: serves a body or a failure for an exact address, holds requests
// pending, and lists the requests made. An address it does not serve goes to its fallback, or
// fails as a connection error when there is none. It enforces the size cap and, for held
// requests, the time-out on the engine's real time.
class WebStandIn : public WebBackend, public std::enable_shared_from_this<WebStandIn> {
  public:
    void Serve(const std::string& url, std::string body, long code = 200);
    void ServeError(const std::string& url, WebResult kind, std::string errorText, long code = 0);
    // Requests for this address stay pending until Release (or their time-out).
    void Hold(const std::string& url);
    // Completes held requests of this address with what is served for it now.
    void Release(const std::string& url);
    void Forget(const std::string& url);
    void SetFallback(std::shared_ptr<WebBackend> fallback) { fallback_ = std::move(fallback); }

    const std::vector<std::string>& requested() const { return requested_; }
    int pending() const;

    void Start(const WebRequestPtr& request) override;

  private:
    struct Reply {
        WebResult kind = WebResult::Success;
        long code = 200;
        std::string bytes;  // the body, or the error text
    };
    struct Held {
        WebRequestPtr request;
        double deadline;  // engine real seconds
    };
    void Answer(const WebRequestPtr& request);  // what is served now, or the fallback
    void Complete(const WebRequestPtr& request, const Reply& a) const;
    void WatchTimeouts();
    std::vector<std::pair<std::string, Reply>> answers_;
    std::vector<std::string> held_;
    std::vector<Held> waiting_;
    std::vector<std::string> requested_;
    std::shared_ptr<WebBackend> fallback_;
    bool watching_ = false;
};

// The libcurl backend for real http and https transfers; it reads file addresses and plain
// paths itself, as Files::ReadAll does (regular files only, never blocking, within the cap).
// Transfers advance without blocking in each frame's queue phase while any is in flight.
std::shared_ptr<WebBackend> MakeCurlBackend();
// Blocks until every real transfer in flight has finished or timed out (the host's "web-wait";
// tests with a loopback server). Results are still delivered at the next frame start.
void WebSettle();
// Real transfers in flight (not yet delivered to their requests).
int WebInFlight();

// The run's stand-in, where every request goes. A new run starts with a fresh one and no
// fallback.
WebStandIn& Web();

}  // namespace eng
