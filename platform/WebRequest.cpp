#include "platform/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace eng {

const char* WebResultName(WebResult r) {
    switch (r) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

void WebRequest::Succeed(long code, std::string bytes) {
    // A held request may already have timed out, so a second ending must leave the first result
    // alone.
    if (isDone) return;
    // Size is checked before status, so an oversized 404 reports DataProcessingError, not
    // ProtocolError. A body of exactly maxBytes passes. Fail runs while isDone is still false,
    // otherwise it would ignore the call.
    if (bytes.size() > limits.maxBytes) {
        Fail(WebResult::DataProcessingError,
             "Response larger than " + std::to_string(limits.maxBytes) + " bytes", code);
        return;
    }
    // Redirects are never followed, so a 3xx answer is no document either.
    if (code >= 300) {
        Fail(WebResult::ProtocolError, "HTTP/1.1 " + std::to_string(code), code);
        return;
    }
    responseCode = code;
    body = std::move(bytes);
    result = WebResult::Success;
    progress = 1;
    isDone = true;
}

void WebRequest::Fail(WebResult kind, std::string errorText, long code) {
    if (isDone) return;
    responseCode = code;
    // A failed request exposes no partial body; the reason is in error.
    body.clear();
    result = kind;
    error = std::move(errorText);
    progress = 1;
    isDone = true;
}

// --- address policy ---

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host part of "scheme://[user@]host[:port]/...", lower-cased; brackets kept for IPv6.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    // An unclosed bracket makes find return npos, and npos + 1 is 0, so the host comes out empty
    // and is not taken for loopback.
    if (!authority.empty() && authority[0] == '[')
        return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // Any 127.x.y.z written as four decimal parts of at most three digits.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t digits = 0;
    for (char c : host + ".") {
        if (c == '.') {
            if (digits == 0 || digits > 3) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4;
}

}  // namespace

// Returns the reason for a refusal, so an empty optional means the address may be fetched. Tests
// run from the cheapest syntax check to the scheme, which is compared in lower case.
std::optional<std::string> RefuseDownloadAddress(const std::string& url) {
    if (url.empty()) return "empty address";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return "control character or space in address";
    size_t sep = url.find("://");
    if (sep == std::string::npos) return "not an absolute address: " + url;
    std::string scheme = Lower(url.substr(0, sep));
    if (scheme == "https" || scheme == "file") return std::nullopt;
    if (scheme == "http") {
        if (IsLoopbackHost(HostOf(url))) return std::nullopt;
        return "plain http only to a loopback host: " + url;
    }
    return "scheme not allowed: " + scheme;
}

// --- requests ---

namespace {
std::shared_ptr<WebStandIn> g_web;
NewRunHook resetWeb([] { g_web = std::make_shared<WebStandIn>(); });
}  // namespace

WebStandIn& Web() {
    // Covers a call made before the reset hook has run. The object must be owned by a shared_ptr,
    // because WatchTimeouts calls weak_from_this.
    if (!g_web) g_web = std::make_shared<WebStandIn>();
    return *g_web;
}

WebRequestPtr WebGet(const std::string& url, WebRequestLimits limits) {
    auto r = std::make_shared<WebRequest>();
    r->url = url;
    r->limits = limits;
    Web().Start(r);
    return r;
}

WebRequestPtr WebGetChecked(const std::string& url, WebRequestLimits limits) {
    auto why = RefuseDownloadAddress(url);
    if (!why) return WebGet(url, limits);
    auto r = std::make_shared<WebRequest>();
    r->url = url;
    r->limits = limits;
    // Posted so that a refusal arrives later, as other failures do. The request never reaches
    // Start, so it is not listed in requested(). The capture keeps it alive until then.
    E().Post([r, text = "Address refused: " + *why] { r->Fail(WebResult::ConnectionError, text); });
    return r;
}

// --- stand-in ---

void WebStandIn::Serve(const std::string& url, std::string body, long code) {
    // Dropping the old entry first keeps at most one reply per address, so the latest call wins.
    Forget(url);
    answers_.push_back({url, {WebResult::Success, code, std::move(body)}});
}

void WebStandIn::ServeError(const std::string& url, WebResult kind, std::string errorText,
                            long code) {
    Forget(url);
    // The error text travels in the bytes field; Complete passes it to Fail.
    answers_.push_back({url, {kind, code, std::move(errorText)}});
}

void WebStandIn::Forget(const std::string& url) {
    std::erase_if(answers_, [&](auto& a) { return a.first == url; });
}

void WebStandIn::Hold(const std::string& url) {
    if (std::find(held_.begin(), held_.end(), url) == held_.end()) held_.push_back(url);
}

void WebStandIn::Release(const std::string& url) {
    // The hold is lifted before anything is answered, so new requests for this address go straight
    // through. Waiting ones are split off first, then answered in the order they were made.
    std::erase(held_, url);
    std::vector<Held> still;
    std::vector<WebRequestPtr> go;
    for (auto& h : waiting_)
        (h.request->url == url ? go.push_back(h.request) : still.push_back(h));
    waiting_ = std::move(still);
    for (auto& r : go)
        Answer(r);
}

int WebStandIn::pending() const {
    return static_cast<int>(waiting_.size());
}

void WebStandIn::Start(const WebRequestPtr& request) {
    // Recorded before the hold test, so held requests and those passed to the fallback are listed
    // too.
    requested_.push_back(request->url);
    if (std::find(held_.begin(), held_.end(), request->url) != held_.end()) {
        // The deadline is absolute: a request made at 12 s with a 30 s limit expires at 42 s.
        waiting_.push_back(
            {request, E().time.realtimeSinceStartup() + request->limits.timeoutSeconds});
        WatchTimeouts();
        return;
    }
    Answer(request);
}

void WebStandIn::Answer(const WebRequestPtr& request) {
    const std::string& url = request->url;
    auto it =
        std::find_if(answers_.begin(), answers_.end(), [&](auto& a) { return a.first == url; });
    if (it != answers_.end()) {
        Complete(request, it->second);
    } else if (fallback_) {
        fallback_->Start(request);
    } else {
        Complete(request, {WebResult::ConnectionError, 0, "Cannot connect to destination host"});
    }
}

void WebStandIn::Complete(const WebRequestPtr& request, const Reply& a) const {
    // The reply is copied into the function, so a later Serve or Forget does not change an answer
    // already queued. A served code of 404 still goes to Succeed, which turns it into a
    // ProtocolError.
    E().Post([request, a] {
        if (a.kind == WebResult::Success)
            request->Succeed(a.code, a.bytes);
        else
            request->Fail(a.kind, a.bytes, a.code);
    });
}

// Held requests time out on the engine's real time, checked at each frame start.
void WebStandIn::WatchTimeouts() {
    // One queued check covers all waiting requests; the flag stops each new hold from adding
    // another.
    if (watching_) return;
    watching_ = true;
    std::weak_ptr<WebStandIn> weak = weak_from_this();
    E().Post([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->watching_ = false;
        double now = E().time.realtimeSinceStartup();
        std::vector<Held> still;
        for (auto& h : self->waiting_) {
            if (now >= h.deadline)
                h.request->Fail(WebResult::ConnectionError, "Request timeout");
            else
                still.push_back(h);
        }
        self->waiting_ = std::move(still);
        // Queues itself again only while something waits, so the checks stop once the list is
        // empty.
        if (!self->waiting_.empty()) self->WatchTimeouts();
    });
}

}  // namespace eng
