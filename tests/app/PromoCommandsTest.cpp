// The host's promotion expectations (the picture on view, the image cache, requests not made),
// and the loopback server against clients that connect but send nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "HostFixture.h"
#include "ads/AdIDs.h"
#include "app/LoopbackServer.h"
#include "content/Game.h"
#include "platform/Engine.h"
#include "platform/WebRequest.h"

namespace {

using hosttest::HostTest;

// A 1 x 1 PNG.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42\x60\x82",
    69);

class PromoCommands : public HostTest {
  protected:
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    // Each script's outcome: 0 when it passes, else the failing line and a part of the message.
    void Expect(const std::string& script, int failingLine, const std::string& message = "") {
        SCOPED_TRACE(script);
        auto [rc, err] = Run(script);
        if (failingLine == 0) {
            EXPECT_EQ(rc, 0) << err;
            return;
        }
        EXPECT_EQ(rc, 1);
        EXPECT_NE(err.find("test.qzs:" + std::to_string(failingLine) + ":"), std::string::npos)
            << err;
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
};

TEST_F(PromoCommands, ExpectCachedReadsTheCacheFileOfAPackageAndKind) {
    Write("com.qz.a#icon.png", kPng);
    Write("com.qz.b%fulladd.png", kPng.substr(0, 30));  // cut short by a crash
    Expect("expect-cached com.qz.a icon\n", 0);
    Expect("expect-cached com.qz.a full\n", 1, "no cached picture at");
    Expect("expect-cached com.qz.b full\n", 1, "no cached picture at");
    Expect("expect-cached ../qz.a icon\n", 1, "no cache file for '../qz.a'");
    Expect("expect-cached com.qz.a banner\n", 1, "takes icon or full, not 'banner'");
    EXPECT_TRUE(std::filesystem::exists(dir + "/com.qz.b%fulladd.png"))
        << "an expectation deletes nothing";
}

TEST_F(PromoCommands, ExpectNoRequestLooksAtTheRequestsOfThisRun) {
    eng::Web().Serve("https://img.test/full/a.png", kPng);
    eng::WebGet("https://img.test/full/a.png");
    Expect("expect-no-request icon\nexpect-no-request .png\n", 2,
           "a web request was made for https://img.test/full/a.png");
    Expect("restart\nexpect-no-request .png\n", 0);
}

TEST_F(PromoCommands, ExpectPromotionNamesThePictureOnView) {
    Write("com.qz.a%fulladd.png", kPng);
    Expect("run 14.1\nexpect-scene MainMenu\n", 0);  // the packaged document is read
    AdIDs::checkAdIcon = AdIDs::is_ParsingDone = AdIDs::fullinters_firstload = true;
    AdIDs::FullInst_list = {"https://img.test/full/com.qz.a.png"};
    Expect("expect-promotion\n", 1, "no promotion picture on view");
    eng::E().LoadSceneAdditive(qzcontent::kPromotionScene);
    Expect("frames 1\nexpect-promotion\nexpect-promotion com.qz.a\n", 0);
    Expect("expect-promotion com.qz.b\n", 1, "the promotion shows com.qz.a 1x1, not com.qz.b");
    EXPECT_NE(Printed("show\n").find("  promotion: com.qz.a 1x1\n"), std::string::npos);
    Expect("click PromotionClose\nframes 1\nexpect-promotion\n", 3, "no promotion picture");
}

// A client socket connected to the server, whose reads give up after `wait`.
int Connect(const qzhost::LoopbackServer& server, std::chrono::milliseconds wait) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(server.port()));
    timeval limit{};
    limit.tv_sec = static_cast<time_t>(wait.count() / 1000);
    limit.tv_usec = static_cast<suseconds_t>(wait.count() % 1000 * 1000);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
}

// What the server sent on fd until it closed the connection (or the client's wait ran out).
std::string ReadAll(int fd) {
    std::string out;
    char buf[512];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    return out;
}

TEST(LoopbackServerTimeOut, ASilentConnectionIsDroppedAndTheNextOneServed) {
    qzhost::LoopbackServer server(
        [](const std::string& path) {
            return qzhost::LoopbackServer::Response{200, path};
        },
        std::chrono::milliseconds(50));
    int silent = Connect(server, std::chrono::seconds(5));
    int asking = Connect(server, std::chrono::seconds(5));
    const std::string request = "GET /doc.xml HTTP/1.0\r\n\r\n";
    ASSERT_EQ(send(asking, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    std::string answer = ReadAll(asking);
    EXPECT_EQ(answer.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << answer;
    EXPECT_TRUE(answer.ends_with("/doc.xml")) << answer;
    EXPECT_EQ(ReadAll(silent), "") << "the silent connection is closed unanswered";
    close(asking);
    close(silent);
}

TEST(LoopbackServerStop, EndsWhileAClientHasConnectedButSentNothing) {
    auto server = std::make_unique<qzhost::LoopbackServer>([](const std::string&) {
        return qzhost::LoopbackServer::Response{200, "ok"};
    });
    int idle = Connect(*server, std::chrono::seconds(5));
    std::this_thread::yield();  // the server takes the connection and waits for its request
    auto stopped = std::async(std::launch::async, [&server] { server.reset(); });
    bool ended = stopped.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    close(idle);  // unblocks an old server that waits on it, so the test itself ends
    EXPECT_TRUE(ended) << "the server waited for a request that never came";
}

}  // namespace
