// The libcurl backend: one multi handle per backend, advanced without blocking at each frame
// start while transfers are in flight, so no thread of ours touches the engine.
#include <curl/curl.h>

#include <strings.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/WebRequest.h"

namespace eng {

namespace {

// State of one transfer. libcurl keeps raw pointers to this object and to errorText, so it lives
// on the heap behind a unique_ptr and stays put when the transfer list grows.
struct Transfer {
    CURL* easy = nullptr;
    WebRequestPtr request;
    std::string bytes;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Receives body data piece by piece and enforces the cap as it grows: with a cap of 100 and 90
// bytes held, a 16-byte piece would make 106 and is refused whole.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->bytes.size() + n > t->request->limits.maxBytes) {
        // libcurl reports the abort as a plain write error; this flag lets Finish name the real
        // cause.
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->bytes.append(data, n);
    return n;
}

// Runs transfers on the main thread. Start adds one and queues a poll, Poll advances them all and
// passes finished ones to Finish, and polls repeat until the list is empty. Must be owned by a
// shared_ptr, since SchedulePoll uses weak_from_this.
class CurlBackend : public WebBackend, public std::enable_shared_from_this<CurlBackend> {
  public:
    CurlBackend() {
        static std::once_flag once;
        // Global initialisation is process-wide, so it runs once however many backends are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }
    ~CurlBackend() override {
        for (auto& t : transfers_) {
            // Each easy handle leaves the multi handle before it is cleaned up, and the multi
            // handle goes last.
            curl_multi_remove_handle(multi_, t->easy);
            curl_easy_cleanup(t->easy);
        }
        curl_multi_cleanup(multi_);
    }

    void Start(const WebRequestPtr& request) override {
        // libcurl would open and read a file (a named pipe too) in blocking calls.
        if (request->url.find("://") == std::string::npos) {
            ReadLocalFile(request, request->url);
            return;
        }
        // Reached only by addresses containing "://"; "file:notes.txt" has already been read as a
        // plain path.
        if (IsFileAddress(request->url)) {
            ReadFileAddress(request);
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->request = request;
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, request->url.c_str());
        // Limits libcurl itself to these two schemes, whatever the address says.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave the policy
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // libcurl takes milliseconds: 30 s becomes 30000.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(request->limits.timeoutSeconds * 1000));
        // Ends the transfer early when the server announces a size over the cap; Collect catches
        // bodies whose size is not known in advance.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request->limits.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        // Lets Finish get from the bare easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi_, e);
        transfers_.push_back(std::move(t));
        SchedulePoll();
    }

    // Blocks until no transfer is running (each is bounded by its own time-out).
    void Settle() {
        // Starts at 1 so that at least one perform runs. Completion messages are left unread here,
        // so finished transfers stay in the list until the next Poll delivers them.
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi_, &running);
            // Sleeps until there is socket activity or 100 ms pass, instead of spinning.
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

    int inFlight() const { return static_cast<int>(transfers_.size()); }

  private:
    static bool IsFileAddress(const std::string& url) {
        return url.size() >= 5 && strncasecmp(url.c_str(), "file:", 5) == 0;
    }

    // The local path of a file address (percent-decoded; no host but localhost), read as a
    // plain path is.
    static void ReadFileAddress(const WebRequestPtr& request) {
        std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
        char* path = nullptr;
        if (!u || curl_url_set(u.get(), CURLUPART_URL, request->url.c_str(), 0) != CURLUE_OK ||
            curl_url_get(u.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK) {
            E().Post([request] {
                request->Fail(WebResult::ConnectionError,
                              "Malformed file address: " + request->url);
            });
            return;
        }
        // Copied first, because the path buffer belongs to libcurl and is freed next.
        std::string local = path;
        curl_free(path);
        ReadLocalFile(request, local);
    }

    // A local file, read whole (within the size cap).
    static void ReadLocalFile(const WebRequestPtr& request, const std::string& path) {
        std::error_code ec;
        auto size = std::filesystem::file_size(path, ec);
        // The size is tested before reading, so an oversized file is never loaded. With the
        // default cap of 8388608 bytes, a file of 8388609 is too large. A failed size query leaves
        // this false and ends as a read failure.
        const bool tooLarge = !ec && size > request->limits.maxBytes;
        std::optional<std::string> bytes;
        if (!ec && !tooLarge) bytes = Files::ReadAll(path, request->limits.maxBytes);
        // A file within the cap that cannot be read is a read failure, not an oversized body.
        E().Post([request, bytes = std::move(bytes), tooLarge] {
            if (bytes)
                request->Succeed(0, *bytes);
            else if (tooLarge)
                request->Fail(
                    WebResult::DataProcessingError,
                    "Response larger than " + std::to_string(request->limits.maxBytes) + " bytes");
            else
                request->Fail(WebResult::ConnectionError, "Cannot read file: " + request->url);
        });
    }

    void SchedulePoll() {
        // At most one poll is queued, however many transfers start in the same frame.
        if (polling_) return;
        polling_ = true;
        // A queued poll does not keep the backend alive; if it is gone, the callback does nothing.
        std::weak_ptr<CurlBackend> weak = weak_from_this();
        E().Post([weak] {
            if (auto self = weak.lock()) self->Poll();
        });
    }

    void Poll() {
        // Cleared first, or the SchedulePoll call below would return at once and polling would
        // stop.
        polling_ = false;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // Handle and result are passed by value, since the message is no longer valid once
            // Finish removes the handle.
            Finish(m->easy_handle, m->data.result);
        }
        if (!transfers_.empty()) SchedulePoll();
    }

    // Delivers the outcome, then tears the transfer down. The request is completed first because
    // its bytes and error text live in the Transfer, which the final erase destroys.
    void Finish(CURL* e, CURLcode code) {
        Transfer* raw = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, &raw);
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        WebRequest& r = *raw->request;
        // Tested before the other codes, because an abort by Collect also arrives as an error
        // code. Both ways of hitting the cap give the same message.
        if (raw->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.Fail(WebResult::DataProcessingError,
                   "Response larger than " + std::to_string(r.limits.maxBytes) + " bytes", status);
        else if (code == CURLE_OPERATION_TIMEDOUT)
            r.Fail(WebResult::ConnectionError, "Request timeout", status);
        else if (code != CURLE_OK)
            r.Fail(WebResult::ConnectionError,
                   raw->errorText[0] ? raw->errorText : curl_easy_strerror(code), status);
        else
            r.Succeed(status, std::move(raw->bytes));
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
        std::erase_if(transfers_, [&](auto& t) { return t.get() == raw; });
    }

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    bool polling_ = false;
};

// Lists backends for WebSettle and WebInFlight without owning them; expired entries are skipped
// there and pruned when the next backend is made.
std::vector<std::weak_ptr<CurlBackend>>& LiveBackends() {
    static std::vector<std::weak_ptr<CurlBackend>> live;
    return live;
}

}  // namespace

std::shared_ptr<WebBackend> MakeCurlBackend() {
    auto b = std::make_shared<CurlBackend>();
    auto& live = LiveBackends();
    std::erase_if(live, [](auto& w) { return w.expired(); });
    live.push_back(b);
    return b;
}

void WebSettle() {
    for (auto& w : LiveBackends())
        if (auto b = w.lock()) b->Settle();
}

// Counts finished transfers too, until Poll has delivered them.
int WebInFlight() {
    int n = 0;
    for (auto& w : LiveBackends())
        if (auto b = w.lock()) n += b->inFlight();
    return n;
}

}  // namespace eng
