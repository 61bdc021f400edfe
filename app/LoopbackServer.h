#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 and an ephemeral port, one connection at a time, on a
// thread of its own. The host serves configuration documents with it to scripts; tests use it
// as a real peer for the web request. It touches nothing of the engine. A connection that sends
// nothing (or takes no answer) for the read time-out is dropped, so it cannot hold up the rest.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qzhost {

class LoopbackServer {
  public:
    struct Response {
        int status = 200;
        std::string body;
        bool hang = false;  // never answer (until the server stops): a time-out for the client
        std::string location = "";  // sent as a Location header when set (a redirect's target)
    };
    // Called on the server's thread with the request path ("/a/b.xml").
    using Handler = std::function<Response(const std::string& path)>;

    static constexpr std::chrono::milliseconds kReadTimeout{1000};

    explicit LoopbackServer(Handler handler, std::chrono::milliseconds readTimeout = kReadTimeout);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;

  private:
    void Loop();
    Handler handler_;
    std::chrono::milliseconds readTimeout_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> hung_;  // connections of the server's thread, closed when it stops
    // The connection being read, so stopping can wake a client that connected but never sent
    // its request (a transfer left in flight when the host ends).
    std::mutex readingLock_;
    int reading_ = -1;
};

}  // namespace qzhost
