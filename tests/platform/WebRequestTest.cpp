// The engine's web request: completion timing for waiting routines, the scripted stand-in, the
// libcurl backend against a loopback server of the test's own, and the download address policy.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "EngineFixture.h"
#include "app/LoopbackServer.h"
#include "platform/WebRequest.h"

namespace enginetest {
namespace {

// Picks the reply by path. The third field of the /slow reply keeps it from finishing, so a client
// ends that request through its own time limit.
qzhost::LoopbackServer::Response Canned(const std::string& path) {
    if (path == "/doc") return {200, "hello document"};
    if (path == "/big") return {200, std::string(5000, 'x')};
    if (path == "/slow") return {200, "", true};
    return {404, "missing"};
}

// Has no behaviour of its own; it exists because a coroutine needs a component to run on.
class Holder : public eng::Component {};

class WebRequests : public EngineTest {
  protected:
    // Runs frames until the request is done (real transfers settle between frames).
    void FinishReal(const eng::WebRequestPtr& r) {
        // The round limit turns a request that never completes into a failed assertion instead of
        // an endless loop. Settling comes before the frame because the frame is what marks a
        // finished transfer as done.
        for (int i = 0; i < 50 && !r->isDone; ++i) {
            eng::WebSettle();
            e().Frame();
        }
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // after a failure here.
        ASSERT_TRUE(r->isDone);
    }
};

// The url is taken by value so that the coroutine keeps its own copy while suspended. The list is
// only pointed to and must outlive the routine.
eng::Routine Fetch(std::string url, std::vector<std::string>* out) {
    auto r = eng::WebGet(url);
    out->push_back("asked@" + std::to_string(eng::E().frame()));
    co_await eng::WaitFor{r};
    // Text and error are both appended because one of them is expected to be empty, which leaves
    // the body on success and the message on failure.
    out->push_back(std::string(eng::WebResultName(r->result)) + "@" +
                   std::to_string(eng::E().frame()) + " " + r->text() + r->error);
}

TEST_F(WebRequests, WaitingRoutineResumesInTheFrameTheRequestCompletes) {
    eng::Web().Serve("https://a.test/x", "body");
    auto& holder = e().Spawn(eng::MakeObject("H")).AddComponent<Holder>();
    std::vector<std::string> seen;
    // Both routines run up to their wait inside StartCoroutine, hence "asked" in frame f0. Both
    // resume in frame f0 + 1, in the order they were started, although three frames are run.
    int64_t f0 = e().frame();
    holder.StartCoroutine(Fetch("https://a.test/x", &seen));
    holder.StartCoroutine(Fetch("https://a.test/none", &seen));
    e().Frames(3);
    std::string at = "@" + std::to_string(f0 + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "asked@" + std::to_string(f0), "asked@" + std::to_string(f0),
                        "Success" + at + " body",
                        "ConnectionError" + at + " Cannot connect to destination host"}));
    // The address with no scripted answer is recorded as well, so the list shows what was asked,
    // not what succeeded.
    EXPECT_EQ(eng::Web().requested(),
              (std::vector<std::string>{"https://a.test/x", "https://a.test/none"}));
}

TEST_F(WebRequests, StandInAnswersErrorsCapsSizeAndTimesOutHeldRequests) {
    auto& web = eng::Web();
    web.ServeError("https://a.test/e", eng::WebResult::ProtocolError, "HTTP/1.1 404", 404);
    web.Serve("https://a.test/big", std::string(11, 'b'));
    web.Serve("https://a.test/held", "late");
    web.Hold("https://a.test/held");
    auto err = eng::WebGet("https://a.test/e");
    // The limits are the largest body in bytes and the time-out in seconds. The body has 11 bytes,
    // so a cap of 10 fails and leaves the body empty, while a cap of 11 lets it through.
    auto big = eng::WebGet("https://a.test/big", {10, 30});
    auto fits = eng::WebGet("https://a.test/big", {11, 30});
    // This request and the next wait on the same held address and differ in their time-outs, 2 s
    // and 60 s, so one expires while the other lives to be released.
    auto held = eng::WebGet("https://a.test/held", {100, 2});
    auto released = eng::WebGet("https://a.test/held", {100, 60});
    e().Frame();
    e().time.SetTimeScale(0);  // the time-out runs on real time while the game stands still
    EXPECT_EQ(err->result, eng::WebResult::ProtocolError);
    EXPECT_EQ(err->responseCode, 404);
    EXPECT_TRUE(err->failed());
    EXPECT_EQ(big->result, eng::WebResult::DataProcessingError);
    EXPECT_TRUE(big->body.empty());
    EXPECT_EQ(fits->text(), std::string(11, 'b')) << "a body of exactly the cap fits";
    EXPECT_EQ(web.pending(), 2);

    // The two runs bracket the 2 s limit: 1.9 s plus the single frame before is still short of it,
    // and another 0.2 s goes past.
    e().RunFor(1.9);
    EXPECT_FALSE(held->isDone);  // the time-out counts real time from the request
    e().RunFor(0.2);
    EXPECT_EQ(held->result, eng::WebResult::ConnectionError);
    EXPECT_EQ(held->error, "Request timeout");
    EXPECT_FALSE(released->isDone);

    web.Release("https://a.test/held");  // nor does game time hold a released one back
    EXPECT_FALSE(released->isDone);      // never inside the call
    // One frame delivers the released answer even though the time scale is still 0.
    e().Frame();
    EXPECT_EQ(released->result, eng::WebResult::Success);
    EXPECT_EQ(released->text(), "late");
    EXPECT_EQ(web.pending(), 0);
}

TEST_F(WebRequests, CurlFetchesLoopbackHttpAndFilesWithinTheirLimits) {
    qzhost::LoopbackServer server(Canned);
    // Nothing is scripted in this test, so the requests go to the backend installed here as the
    // fallback.
    eng::Web().SetFallback(eng::MakeCurlBackend());
    // The process id keeps runs that happen at the same time from sharing a file. The braces
    // around the stream below close it, so its content is on disk before it is requested.
    auto path = std::filesystem::temp_directory_path() / ("qz-web-" + std::to_string(getpid()));
    { std::ofstream(path) << "file body"; }

    auto doc = eng::WebGet(server.Url("/doc"));
    auto missing = eng::WebGet(server.Url("/nope"));
    auto big = eng::WebGet(server.Url("/big"), {1000, 10});
    auto fits = eng::WebGet(server.Url("/big"), {5000, 10});
    auto slow = eng::WebGet(server.Url("/slow"), {1000, 0.3});
    auto fileUrl = eng::WebGet("file://" + path.string());
    auto plain = eng::WebGet(path.string());
    auto nofile = eng::WebGet(path.string() + ".absent");
    // All eight requests were made before the first is waited for, so they are in progress
    // together. The file may be removed only after this loop.
    for (auto& r : {doc, missing, big, fits, slow, fileUrl, plain, nofile})
        FinishReal(r);
    std::filesystem::remove(path);

    EXPECT_EQ(doc->result, eng::WebResult::Success);
    EXPECT_EQ(doc->responseCode, 200);
    EXPECT_EQ(doc->text(), "hello document");
    EXPECT_EQ(missing->result, eng::WebResult::ProtocolError);
    EXPECT_EQ(missing->responseCode, 404);
    // The server does send a body with its 404, but a failed request must not hand it on.
    EXPECT_TRUE(missing->body.empty());
    EXPECT_EQ(big->result, eng::WebResult::DataProcessingError);
    EXPECT_EQ(fits->text().size(), 5000u) << "a body of exactly the cap fits";
    EXPECT_EQ(slow->result, eng::WebResult::ConnectionError);
    EXPECT_EQ(slow->error, "Request timeout");
    EXPECT_EQ(fileUrl->text(), "file body");
    EXPECT_EQ(plain->text(), "file body");
    EXPECT_EQ(nofile->result, eng::WebResult::ConnectionError);
}

TEST_F(WebRequests, RedirectIsAFailedRequestAndItsTargetIsNeverAsked) {
    // The server's handler and the test both touch the list, hence the lock. Both are declared
    // before the server so that they outlive it, as locals are destroyed in reverse order.
    std::mutex lock;
    std::vector<std::string> asked;
    qzhost::LoopbackServer server([&](const std::string& path) {
        std::lock_guard<std::mutex> g(lock);
        asked.push_back(path);
        if (path == "/moved")
            return qzhost::LoopbackServer::Response{302, "moved doc", false, "/doc"};
        // The redirect target would answer properly, so following it would show up as a success
        // with code 200 and as a second entry in the list.
        return qzhost::LoopbackServer::Response{200, "hello document"};
    });
    eng::Web().SetFallback(eng::MakeCurlBackend());
    auto moved = eng::WebGet(server.Url("/moved"));
    FinishReal(moved);
    EXPECT_EQ(moved->result, eng::WebResult::ProtocolError);
    EXPECT_EQ(moved->responseCode, 302);
    EXPECT_EQ(moved->error, "HTTP/1.1 302");
    EXPECT_TRUE(moved->body.empty());
    // Declared after the server, this guard is released before the server is destroyed, so a
    // handler still waiting for the lock is not left blocked.
    std::lock_guard<std::mutex> g(lock);
    EXPECT_EQ(asked, std::vector<std::string>{"/moved"});
}

// File addresses are read as plain paths are, never by libcurl, whose file reads block: a named
// pipe with no writer would hang the frame for good, a device would be read up to the cap.
TEST_F(WebRequests, FileAddressesReadOnlyRegularFilesWithoutBlocking) {
    eng::Web().SetFallback(eng::MakeCurlBackend());
    auto dir = std::filesystem::temp_directory_path() / ("qz-web-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The space in the name has to be written as %20 in a file address, so these cases also check
    // that the path is decoded.
    const std::string spaced = (dir / "a doc").string();
    { std::ofstream(spaced) << "spaced body"; }
    { std::ofstream(dir / "big") << std::string(1001, 'b'); }
    { std::ofstream(dir / "fits") << std::string(1000, 'f'); }
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The directory is absolute, so this yields three slashes in a row, which means an empty host.
    // The cases below also accept localhost as host and refuse any other.
    const std::string base = "file://" + dir.string();

    struct Case {
        std::string url;
        eng::WebResult result;
        std::string text;  // the body, or the start of the error
    };
    // With a cap of 1000 bytes, the file of exactly 1000 succeeds and the one of 1001 fails. The
    // pipe is tried both as a file address and as a plain path, and the directory itself stands
    // for something that exists but is not a regular file.
    const Case cases[] = {
        {base + "/a%20doc", eng::WebResult::Success, "spaced body"},
        {"file://localhost" + dir.string() + "/a%20doc", eng::WebResult::Success, "spaced body"},
        {base + "/fits", eng::WebResult::Success, std::string(1000, 'f')},
        {base + "/big", eng::WebResult::DataProcessingError, "Response larger than 1000 bytes"},
        {base + "/fifo", eng::WebResult::ConnectionError, "Cannot read file"},
        {fifo, eng::WebResult::ConnectionError, "Cannot read file"},
        {"file:///dev/zero", eng::WebResult::ConnectionError, "Cannot read file"},
        {base, eng::WebResult::ConnectionError, "Cannot read file"},
        {base + "/absent", eng::WebResult::ConnectionError, "Cannot read file"},
        {"file://other.host" + dir.string() + "/a%20doc", eng::WebResult::ConnectionError,
         "Malformed file address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = eng::WebGet(c.url, {1000, 5});
        // Even though the file has already been read, the request must not appear done before the
        // next frame, so callers see the same timing as with a network transfer.
        EXPECT_FALSE(r->isDone);
        e().Frame();  // no transfer to settle: the read is done when the request is made
        ASSERT_TRUE(r->isDone);
        EXPECT_EQ(r->result, c.result);
        // rfind with start position 0 matches only at the beginning, so this is a prefix test that
        // lets an error carry further detail after the expected words.
        EXPECT_EQ((r->failed() ? r->error : r->text()).rfind(c.text, 0), 0u)
            << r->error << r->text();
    }
    // No request may remain in progress, in particular none stuck on the pipe.
    EXPECT_EQ(eng::WebInFlight(), 0);
    std::filesystem::remove_all(dir);
}

TEST(DownloadAddressPolicy, AllowsHttpsFilesAndLoopbackHttpOnly) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and the whole 127 range counts as loopback. A
    // host name that merely begins with a loopback address does not, nor do private network
    // addresses. Spaces and line breaks are refused even under https, and so is a bare path,
    // although WebGet itself accepts one.
    const Case cases[] = {
        {"https://cdn.example.com/a/Data.xml", true},
        {"HTTPS://cdn.example.com/a", true},
        {"file:///data/app/Data.xml", true},
        {"http://127.0.0.1:8080/doc", true},
        {"http://127.10.0.3/doc", true},
        {"http://localhost/doc", true},
        {"http://[::1]:9/doc", true},
        {"http://example.com/doc", false},
        {"http://10.0.0.1/doc", false},
        {"http://192.168.1.1/doc", false},
        {"http://127.0.0.1.example.com/doc", false},
        {"http://user@127.0.0.1@evil.com/doc", false},
        {"http://evil.com@127.0.0.1/doc", true},  // the host is what follows the last '@'
        {"ftp://127.0.0.1/doc", false},
        {"javascript:alert(1)", false},
        {"/sdcard/Data.xml", false},
        {"", false},
        {"https://a.test/x y", false},
        {"https://a.test/x\n", false},
    };
    // The function returns a value when it refuses an address and nothing when it allows it, hence
    // the negation.
    for (const auto& c : cases)
        EXPECT_EQ(!eng::RefuseDownloadAddress(c.url).has_value(), c.allowed) << c.url;
}

TEST_F(WebRequests, RefusedAddressFailsAtTheNextFrameWithoutAnyRequest) {
    // A refused address still yields a request object that fails one frame later, so a caller can
    // wait for it like any other. The empty list at the end shows that the address never got as
    // far as being asked.
    auto r = eng::WebGetChecked("http://example.com/doc");
    EXPECT_FALSE(r->isDone);
    e().Frame();
    EXPECT_EQ(r->result, eng::WebResult::ConnectionError);
    EXPECT_EQ(r->error.rfind("Address refused: ", 0), 0u) << r->error;
    EXPECT_TRUE(eng::Web().requested().empty());
}

}  // namespace
}  // namespace enginetest
