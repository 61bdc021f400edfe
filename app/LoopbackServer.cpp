#include "app/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>

namespace qzhost {

namespace {
const char* Reason(int status) {
    return status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
}
}  // namespace

LoopbackServer::LoopbackServer(Handler handler, std::chrono::milliseconds readTimeout)
    : handler_(std::move(handler)), readTimeout_(readTimeout) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        if (fd_ >= 0) close(fd_);
        throw std::runtime_error("cannot open a loopback server");
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Loop(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    {
        std::lock_guard<std::mutex> g(readingLock_);
        if (reading_ >= 0) shutdown(reading_, SHUT_RDWR);
    }
    thread_.join();
    close(fd_);
    for (int c : hung_)
        close(c);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Loop() {
    while (!stop_) {
        int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        // A silent client gives up its turn after the time-out: the read and the answer's send
        // end with an error instead of waiting for it.
        timeval limit{};
        limit.tv_sec = static_cast<time_t>(readTimeout_.count() / 1000);
        limit.tv_usec = static_cast<suseconds_t>(readTimeout_.count() % 1000 * 1000);
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        {
            std::lock_guard<std::mutex> g(readingLock_);
            if (stop_) {
                close(c);
                return;
            }
            reading_ = c;
        }
        std::string request;
        char buf[2048];
        // The request line is all that is read; headers up to the buffer are drained.
        ssize_t n = recv(c, buf, sizeof buf, 0);
        {
            std::lock_guard<std::mutex> g(readingLock_);
            reading_ = -1;
        }
        if (stop_) {  // woken by the destructor: nobody waits for an answer
            close(c);
            return;
        }
        if (n <= 0) {  // silent past the time-out, or gone
            close(c);
            continue;
        }
        request.assign(buf, static_cast<size_t>(n));
        size_t start = request.find(' '), end = request.find(' ', start + 1);
        std::string path = start == std::string::npos || end == std::string::npos
                               ? "/"
                               : request.substr(start + 1, end - start - 1);
        Response r = handler_(path);
        if (r.hang) {
            hung_.push_back(c);  // left open, unanswered, until the server stops
            continue;
        }
        std::string all = "HTTP/1.0 " + std::to_string(r.status) + " " + Reason(r.status) +
                          (r.location.empty() ? "" : "\r\nLocation: " + r.location) +
                          "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\n\r\n" +
                          r.body;
        send(c, all.data(), all.size(), MSG_NOSIGNAL);
        close(c);
    }
}

}  // namespace qzhost
