// The configuration documents in the host: the pass phrase and real transfers of a booted run,
// and script commands that steer the remote-configuration and installed-apps stand-ins, the web
// stand-in, and a loopback server that serves plain documents enciphered on the fly.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "ads/ReaderXMLController.h"
#include "app/Host.h"
#include "app/LoopbackServer.h"
#include "platform/Engine.h"
#include "platform/StringCipher.h"
#include "platform/WebRequest.h"
#include "platform/sdk/InstalledApps.h"
#include "platform/sdk/RemoteConfig.h"

namespace qzhost {

// An empty configPass leaves the reader's own setting in place. The setting is also the phrase
// web-loopback and packaged-doc encipher with, so it has to be final before either command runs.
void InstallDocumentServices(const HostOptions& options) {
    if (!options.configPass.empty()) ReaderXMLController::passPhraseSetting = options.configPass;
    eng::Web().SetFallback(eng::MakeCurlBackend());
}

namespace {

// Matched literally, braces included and case-sensitive. With an empty base the mark simply
// disappears from the text.
constexpr std::string_view kLoopbackMark = "{loopback}";

// The loopback server of this host process; it outlives restarts so its addresses hold.
struct Loopback {
    // Made by the first web-loopback and kept from then on; later calls change only the strings
    // below. The lock does not cover this pointer.
    std::unique_ptr<LoopbackServer> server;
    std::mutex lock;
    std::string dir, pass, base;  // read on the server's thread under the lock
};
// The function-local static is built once, on first use, even if two threads arrive together, so
// the script and the server's thread share one state.
Loopback& TheLoopback() {
    static Loopback l;
    return l;
}

// A plain document with every "{loopback}" replaced by the server's address, enciphered.
std::string Encipher(const std::string& plain, const std::string& base, const std::string& pass) {
    // Works on a copy, so the caller's text keeps its marks.
    std::string text = plain;
    // The search resumes behind the inserted address, so inserted text is never scanned again and
    // the loop ends even if the base held the mark. For example, a mark at 20 replaced by a
    // 23-character base continues at 43.
    for (size_t at = text.find(kLoopbackMark); at != std::string::npos;
         at = text.find(kLoopbackMark, at + base.size()))
        text.replace(at, kLoopbackMark.size(), base);
    // Enciphering comes last because the marks can be found only in plain text.
    return eng::cipher::Encrypt(text, pass);
}

// A failed read becomes a ScriptError, which suits commands; Serve calls ReadAll itself because it
// has to answer a failed read with a 404.
std::string ReadFile(const std::string& path) {
    auto text = eng::Files::ReadAll(path);
    if (!text) throw ScriptError("cannot read " + path);
    return *text;
}

// Only plain names inside the served folder: no "..", no sub-folders. Documents (".xml") are
// enciphered; any other file (a promotion image) is served as its bytes.
LoopbackServer::Response Serve(const std::string& path) {
    Loopback& l = TheLoopback();
    // Held until the answer is built, so folder, pass phrase and base come from the same
    // web-loopback call, even if the script issues another one meanwhile.
    std::lock_guard<std::mutex> g(l.lock);
    // Leading slashes are dropped: "/a.xml" becomes "a.xml", while "/" or an empty path gives an
    // empty name and a 404.
    size_t from = path.find_first_not_of('/');
    std::string name = from == std::string::npos ? "" : path.substr(from);
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return {404, "not found"};
    // Read anew for each request, so an edited document is served without another web-loopback.
    auto plain = eng::Files::ReadAll(eng::Files::Join(l.dir, name));
    if (!plain) return {404, "not found"};
    // The ending is compared case-sensitively: "a.XML" goes out as plain bytes.
    if (!name.ends_with(".xml")) return {200, *plain};
    return {200, Encipher(*plain, l.base, l.pass)};
}

// Accepts exactly these lower-case words. Anything else throws before the caller has changed a
// setting.
sdk::RemoteConfigService::Outcome ParseOutcome(const std::string& s) {
    using O = sdk::RemoteConfigService::Outcome;
    if (s == "success") return O::Success;
    if (s == "error") return O::Error;
    if (s == "throttled") return O::Throttled;
    if (s == "pending") return O::Pending;
    throw ScriptError("remote-fetch takes success, error, throttled or pending, not '" + s + "'");
}

}  // namespace

QZ_HOST_COMMAND("remote",
                "remote KEY true|false   the value the remote-configuration server gives "
                "(Check_XML starts the document downloads)",
                2, 2, [](CommandArgs& a) {
                    // Checked before the assignment, so a mistyped value leaves the server's entry
                    // as it was. The value is stored as text.
                    if (a.at(1) != "true" && a.at(1) != "false")
                        throw ScriptError("remote takes true or false, not '" + a.at(1) + "'");
                    sdk::RemoteConfig().server[a.at(0)] = a.at(1);
                });
QZ_HOST_COMMAND(
    "remote-fetch",
    "remote-fetch success|error|throttled|pending [SECONDS]   how the remote "
    "configuration's fetch ends (throttled: for SECONDS, default 3600, at most a century)",
    1, 2, [](CommandArgs& a) {
        // The outcome is parsed first because whether SECONDS is allowed depends on it.
        // "remote-fetch error 60" is refused with the earlier settings untouched.
        auto outcome = ParseOutcome(a.at(0));
        if (a.args.size() > 1) {
            if (outcome != sdk::RemoteConfigService::Outcome::Throttled)
                throw ScriptError("remote-fetch takes SECONDS only with throttled");
            // Within a century, as the run's clocks: the end time stays a date.
            sdk::RemoteConfig().throttleSeconds = a.seconds(1, kMaxClockSeconds);
        }
        sdk::RemoteConfig().outcome = outcome;
    });
QZ_HOST_COMMAND("installed", "installed PACKAGE   an app with this package name is installed", 1, 1,
                [](CommandArgs& a) { sdk::Apps().Install(a.at(0)); });

// FILE is read when the command runs, so a missing file fails here and not at the later request.
QZ_HOST_COMMAND("web-serve", "web-serve URL FILE   the web stand-in answers URL with FILE's bytes",
                2, 2, [](CommandArgs& a) { eng::Web().Serve(a.at(0), ReadFile(a.at(1))); });
QZ_HOST_COMMAND("web-error",
                "web-error URL [CODE]   requests for URL fail (HTTP CODE, or no "
                "connection without one)",
                1, 2, [](CommandArgs& a) {
                    // "web-error URL 503" gives a protocol error with the status text "HTTP/1.1
                    // 503" and the code 503; without CODE the request fails as a connection error
                    // and has no HTTP status.
                    if (a.args.size() > 1)
                        eng::Web().ServeError(a.at(0), eng::WebResult::ProtocolError,
                                              "HTTP/1.1 " + a.at(1), a.integer(1));
                    else
                        eng::Web().ServeError(a.at(0), eng::WebResult::ConnectionError,
                                              "Cannot connect to destination host");
                });
QZ_HOST_COMMAND("web-hold", "web-hold URL   requests for URL stay pending (until their time-out)",
                1, 1, [](CommandArgs& a) { eng::Web().Hold(a.at(0)); });
QZ_HOST_COMMAND("web-release", "web-release URL   held requests for URL are answered", 1, 1,
                [](CommandArgs& a) { eng::Web().Release(a.at(0)); });
QZ_HOST_COMMAND("expect-request",
                "expect-request TEXT   a web request was made for an address containing TEXT", 1, 1,
                [](CommandArgs& a) {
                    // One match anywhere in the recorded list is enough, so the check tells that a
                    // request was made, not when. An empty list fails.
                    for (auto& url : eng::Web().requested())
                        if (url.find(a.at(0)) != std::string::npos) return;
                    throw ScriptError("no web request for an address containing '" + a.at(0) + "'");
                });
QZ_HOST_COMMAND("expect-no-request",
                "expect-no-request TEXT   no web request of this run (since the start or the "
                "latest restart) was made for an address containing TEXT",
                1, 1, [](CommandArgs& a) {
                    for (auto& url : eng::Web().requested())
                        if (url.find(a.at(0)) != std::string::npos)
                            throw ScriptError("a web request was made for " + url);
                });
// Each frame starts only once the transfers in flight have finished, so a chain of downloads
// lands on the same frames in every run.
QZ_HOST_COMMAND("web-wait",
                "web-wait [SECONDS]   run frames while real transfers are in flight, each "
                "finished before the next frame (at most SECONDS of run time, default 10, up to "
                "3600)",
                0, 1, [](CommandArgs& a) {
                    // The limit is checked against the frame cap before the first frame runs.
                    double limit = a.args.empty() ? 10 : a.seconds(0, kMaxRunSeconds);
                    a.host.CheckFrameSpan(limit);
                    bool done = a.host.RunUntil(
                        [] {
                            // The test returns false after settling even if nothing is left in
                            // flight, so a frame still runs in which the game can take the result
                            // and start the next download. That download is seen by the next test;
                            // the wait ends once a test finds none.
                            if (eng::WebInFlight() == 0) return true;
                            eng::WebSettle();
                            return false;
                        },
                        limit);
                    if (!done) throw ScriptError("transfers still in flight");
                });
QZ_HOST_COMMAND(
    "web-loopback",
    "web-loopback DIR   serve DIR's plain documents (.xml) on 127.0.0.1, enciphered with the "
    "run's pass phrase, \"{loopback}\" replaced by the server's address; other files as they are",
    1, 1, [](CommandArgs& a) {
        Loopback& l = TheLoopback();
        // The server must exist before its address can be asked for below. Reusing it keeps the
        // address valid when a later call switches to another folder.
        if (!l.server) l.server = std::make_unique<LoopbackServer>(Serve);
        std::lock_guard<std::mutex> g(l.lock);
        l.dir = a.at(0);
        // A copy taken now: a later change of the setting reaches served documents only with the
        // next web-loopback.
        l.pass = ReaderXMLController::passPhraseSetting;
        l.base = l.server->Url("");
    });
QZ_HOST_COMMAND("packaged-doc",
                "packaged-doc FILE   before the first frame: FILE, enciphered (with "
                "\"{loopback}\" replaced), is the packaged Data.xml of this run",
                1, 1, [](CommandArgs& a) {
                    // The reader has read the packaged document by then: a later one would
                    // change nothing.
                    if (eng::E().frame() > 0)
                        throw ScriptError(
                            "packaged-doc works only before the first frame of a run (this run "
                            "is at frame " +
                            std::to_string(eng::E().frame()) + "; a restart starts a new one)");
                    Loopback& l = TheLoopback();
                    std::string base;
                    {
                        // The lock covers just this copy, so reading and enciphering the file do
                        // not hold up the server's thread. Documents with marks need web-loopback
                        // first, since until then the base is empty.
                        std::lock_guard<std::mutex> g(l.lock);
                        base = l.base;
                    }
                    const std::string& data = eng::E().files.persistentDataPath;
                    // Without a persistent data folder the document goes to a fixed folder under
                    // the system's temporary directory, where a later run overwrites it.
                    std::filesystem::path dir =
                        data.empty() ? std::filesystem::temp_directory_path() / "qz-packaged"
                                     : std::filesystem::path(data) / kPackagedDocFolder;
                    // An existing folder is no error here.
                    std::filesystem::create_directories(dir);
                    std::string stored =
                        Encipher(ReadFile(a.at(0)), base, ReaderXMLController::passPhraseSetting);
                    if (!eng::Files::WriteAll((dir / kPackagedDocFile).string(), stored))
                        throw ScriptError("cannot write the packaged document");
                    // Redirected only after the write succeeded, so a failed command leaves the
                    // run's original assets path in use.
                    eng::E().files.streamingAssetsPath = dir.string();
                });

}  // namespace qzhost
