// The ad-configuration reader: the chain of documents over reachability, responses and
// addresses; the failures; the element and value rules; the promotion lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "ads/AdIDs.h"
#include "ads/AdSettings.h"
#include "ads/ReaderXMLController.h"
#include "platform/Engine.h"
#include "platform/StringCipher.h"
#include "platform/WebRequest.h"
#include "platform/sdk/InstalledApps.h"

namespace {

using Lines = std::vector<std::string>;
using XMLType = ReaderXMLController::XMLType;

// Shared by Serve, which encrypts with it, and by the reader, which gets it through
// passPhraseSetting in SetUp. A document stored under any other phrase fails to decrypt.
constexpr const char* kPass = "Tst4p9";
// Has to equal the streamingAssetsPath given in SetUp followed by "/Data.xml", because that is the
// address the reader requests first.
constexpr const char* kPackaged = "/pkg/Data.xml";
constexpr const char* kAccount = "https://cfg.test/account.xml";
constexpr const char* kDevices = "https://cfg.test/anr.xml";
constexpr const char* kGlobal = "https://cfg.test/global.xml";

// Number of objects built by the AdsCaller template that Spawn installs. SetUp puts it back to
// zero, so in a table test it counts for one row only.
int& Created() {
    static int n = 0;
    return n;
}

// The start scene's controller as the reader sees it.
class FakeStartController : public eng::Component, public NativeBanRunner {
  public:
    // The chain cases expect one call exactly where the last document was read and parsing is
    // marked done, and none where the chain stops earlier.
    int calls = 0;
    void On_NativeBanRun() override { ++calls; }
};

std::string Doc(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Root>" + elements + "</Root>";
}

// Tm_IntAd is 20 here while the built-in value is 15, so a test can tell whether the document was
// read. With withDevices false the ANR_UR attribute is absent, not empty. The text in extra lands
// inside the same element, so it must be attributes and must not repeat one already written, as a
// duplicated attribute makes the document malformed.
std::string Packaged(const std::string& extra = "", bool withDevices = true) {
    return Doc(std::string("<ADDIDs MaxInster_ID=\"pkg-inter\" Tm_IntAd=\"20\" AO_UR=\"") +
               kAccount + "\" GO_UR=\"" + kGlobal + "\"" +
               (withDevices ? std::string(" ANR_UR=\"") + kDevices + "\"" : "") + " " + extra +
               "/>");
}

// Documents are read up to 1 MiB of stored text.
constexpr size_t kDocumentCap = 1u << 20;

// The stored form of `xml`, padded with the white space Base64 ignores to exactly `size` bytes.
std::string StoredOfSize(const std::string& xml, size_t size) {
    // resize cuts as well as pads, so size must not be below the encrypted length. The sizes of
    // about 1 MiB used here leave ample room for a one-element document.
    std::string stored = eng::cipher::Encrypt(xml, kPass);
    stored.resize(size, '\n');
    return stored;
}

// Boots an engine per test and gives the tests one way to serve documents, spawn the reader and
// collect its log lines. On the default platform the packaged document is a web request too, so
// the whole chain can be scripted through eng::Web(). Table tests call TearDown and SetUp
// themselves before each row; the pair has to stay balanced, since the framework calls TearDown
// once more at the end.
class Reader : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Main");
        eng::E().files.streamingAssetsPath = "/pkg";
        // Must be in place before the reader's first frame, when the packaged document is
        // decrypted.
        ReaderXMLController::passPhraseSetting = kPass;
        Created() = 0;
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    static void Serve(const std::string& url, const std::string& xml) {
        eng::Web().Serve(url, eng::cipher::Encrypt(xml, kPass));
    }
    // The reader's object, instantiated as the first ad hook would; its first frame runs next.
    ReaderXMLController& Spawn() {
        // The component and its template are set up before the object enters the scene, so nothing
        // of the reader can run without AdsCaller.
        auto o = eng::MakeObject("Reader");
        auto& r = o->AddComponent<ReaderXMLController>();
        r.AdsCaller = [] {
            ++Created();
            return eng::MakeObject("AdsCallerCopy");
        };
        // The handle turns false once the reader's object is destroyed at the end of a chain. From
        // then on the reference returned by Spawn is dangling, so tests that run the chain to its
        // end go through this handle.
        reader = r.self<ReaderXMLController>();
        eng::E().Spawn(std::move(o));
        return r;
    }
    // Must be spawned before the reader's chain runs, so that there is a controller to call when
    // parsing is done.
    FakeStartController& StartController() {
        auto o = eng::MakeObject("StartImage");
        o->tag = "Player";
        auto& c = o->AddComponent<FakeStartController>();
        eng::E().Spawn(std::move(o));
        return c;
    }
    // The reader's own lines, in order.
    static Lines ReaderLines() {
        // Keeps lines that begin with a known text, so engine lines and others such as
        // "adiconloader" do not disturb the comparisons. No known text is the beginning of
        // another, so a line is added at most once. A new message of the reader stays invisible to
        // these tests until its beginning is listed here.
        Lines out;
        for (auto& t : eng::E().trace.Texts(eng::TraceKind::Log))
            for (const char* known : {"localcomplete", "Accountcomplete", "ANRcomplete",
                                      "filenotfound", "xml path is null", "ex-", "Promotion"})
                if (t.rfind(known, 0) == 0) out.push_back(t);
        return out;
    }
    static Lines Errors() { return eng::E().trace.Texts(eng::TraceKind::Error); }
    eng::Ref<ReaderXMLController> reader;
};

// Each row scripts the web and the device, spawns the reader, starts the account download if
// asked, and then compares the log, the addresses requested in order, and the end state. The lines
// show how far the chain came: one "complete" line per document up to the device list, while the
// global document logs none and shows as parsingDone.
TEST_F(Reader, ChainOfDocumentsOverReachabilityResponsesAndAddresses) {
    struct Case {
        const char* what;
        std::function<void()> setUp;  // after the packaged document is served
        bool download;                // the analytics start-up calls DownloadACCXML
        Lines lines;
        Lines requests;
        bool readerGone, parsingDone;
        int nativeBanCalls;
    };
    auto offline = [] { eng::E().device.internetReachability = eng::Reachability::NotReachable; };
    // The process id in the name keeps test runs going on at the same time from sharing one pipe.
    const std::string fifo =
        (std::filesystem::temp_directory_path() / ("qz-reader-fifo-" + std::to_string(getpid())))
            .string();
    // Two kinds of stop differ in what stays behind. A failed download logs "filenotfound" and the
    // reader is gone; a missing address logs "xml path is null" and the reader stays. Being
    // offline ends the reader without a line of its own.
    const Case cases[] = {
        {"whole chain",
         [] {
             // Elements without attributes are enough here, because the row is about the order of
             // documents and not their content.
             Serve(kAccount, Doc("<ADDIDs/>"));
             Serve(kDevices, Doc("<ADDIDs/>"));
             Serve(kGlobal, Doc("<ADDIDs/>"));
         },
         true,
         {"localcomplete", "Accountcomplete", "ANRcomplete"},
         {kPackaged, kAccount, kDevices, kGlobal},
         true,
         true,
         1},
        {"no device-list address: the global document follows the account one",
         [] {
             // Serving the same address again replaces the packaged document that the loop served
             // before calling setUp.
             Serve(kPackaged, Packaged("", false));
             Serve(kAccount, Doc("<ADDIDs/>"));
             Serve(kGlobal, Doc("<ADDIDs/>"));
         },
         true,
         {"localcomplete", "Accountcomplete"},
         {kPackaged, kAccount, kGlobal},
         true,
         true,
         1},
        {"remote value off: the reader waits after the packaged document",
         [] {},
         false,
         {"localcomplete"},
         {kPackaged},
         false,
         false,
         0},
        {"offline when the packaged document is read",
         offline,
         false,
         {},
         {kPackaged},
         true,
         false,
         0},
        {"carrier data counts as online",
         [] {
             eng::E().device.internetReachability = eng::Reachability::ViaCarrier;
             Serve(kAccount, Doc("<ADDIDs/>"));
             Serve(kDevices, Doc("<ADDIDs/>"));
             Serve(kGlobal, Doc("<ADDIDs/>"));
         },
         true,
         {"localcomplete", "Accountcomplete", "ANRcomplete"},
         {kPackaged, kAccount, kDevices, kGlobal},
         true,
         true,
         1},
        {"packaged document missing",
         [] { eng::Web().Forget(kPackaged); },
         false,
         {"filenotfound"},
         {kPackaged},
         true,
         false,
         0},
        {"account download fails",
         [] {
             // Only the account address answers with an error, so "localcomplete" still comes
             // first and the later addresses must not be requested.
             eng::Web().ServeError(kAccount, eng::WebResult::ProtocolError, "HTTP/1.1 500", 500);
         },
         true,
         {"localcomplete", "filenotfound"},
         {kPackaged, kAccount},
         true,
         false,
         0},
        {"device-list download fails",
         [] { Serve(kAccount, Doc("<ADDIDs/>")); },
         true,
         {"localcomplete", "Accountcomplete", "filenotfound"},
         {kPackaged, kAccount, kDevices},
         true,
         false,
         0},
        {"no global address: the chain stops and the reader stays",
         [] {
             // Has neither a device-list nor a global address, so after the account document there
             // is nothing left to go to.
             Serve(kPackaged, Doc(std::string("<ADDIDs AO_UR=\"") + kAccount + "\"/>"));
             Serve(kAccount, Doc("<ADDIDs/>"));
         },
         true,
         {"localcomplete", "Accountcomplete", "xml path is null"},
         {kPackaged, kAccount},
         false,
         false,
         0},
        {"plain http to another host is refused as a failed download",
         [] {
             // The document is served at that address, so a request would succeed. That the
             // address is missing from the expected requests shows the refusal comes before
             // anything is sent.
             Serve(kPackaged, Doc("<ADDIDs AO_UR=\"http://cfg.test/account.xml\"/>"));
             Serve("http://cfg.test/account.xml", Doc("<ADDIDs/>"));
         },
         true,
         {"localcomplete", "filenotfound"},
         {kPackaged},
         true,
         false,
         0},
        {"an unfollowed redirect is a failed download",
         [] { eng::Web().Serve(kAccount, eng::cipher::Encrypt(Doc("<ADDIDs/>"), kPass), 302); },
         true,
         {"localcomplete", "filenotfound"},
         {kPackaged, kAccount},
         true,
         false,
         0},
        {"an account document of exactly 1 MiB is read",
         [] {
             // Together with the row one byte larger this pins the limit as inclusive. The padding
             // is line breaks that Base64 ignores, so both rows hold the same document and differ
             // only in size.
             eng::Web().Serve(kAccount, StoredOfSize(Doc("<ADDIDs/>"), kDocumentCap));
             Serve(kDevices, Doc("<ADDIDs/>"));
             Serve(kGlobal, Doc("<ADDIDs/>"));
         },
         true,
         {"localcomplete", "Accountcomplete", "ANRcomplete"},
         {kPackaged, kAccount, kDevices, kGlobal},
         true,
         true,
         1},
        {"an account document of 1 MiB + 1 byte is a failed download",
         [] { eng::Web().Serve(kAccount, StoredOfSize(Doc("<ADDIDs/>"), kDocumentCap + 1)); },
         true,
         {"localcomplete", "filenotfound"},
         {kPackaged, kAccount},
         true,
         false,
         0},
        {"an account address naming a named pipe fails at once, with the real backend",
         [&] {
             // A pipe left by an aborted run would make mkfifo fail, so it is removed first.
             // Nothing ever writes to the pipe: a plain blocking open would wait forever, and the
             // row expects a failed download within the few frames the loop runs. The real backend
             // is needed because the scripted web does not open files.
             std::filesystem::remove(fifo);
             ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
             Serve(kPackaged, Doc("<ADDIDs AO_UR=\"file://" + fifo + "\"/>"));
             eng::Web().SetFallback(eng::MakeCurlBackend());
         },
         true,
         {"localcomplete", "filenotfound"},
         {kPackaged, "file://" + fifo},
         true,
         false,
         0},
        {"connection lost before the account document ends",
         [] {
             // Holding the response leaves the request pending, so the loop below can take the
             // device offline between the request and its answer.
             Serve(kAccount, Doc("<ADDIDs/>"));
             eng::Web().Hold(kAccount);
         },
         true,
         {"localcomplete"},
         {kPackaged, kAccount},
         true,
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine per row clears served documents, the log and the ad settings, which would
        // otherwise carry over from the row before.
        TearDown();
        SetUp();
        // Served before setUp so that a row can replace or forget it.
        Serve(kPackaged, Packaged());
        c.setUp();
        auto& start = StartController();
        Spawn();
        // Lets the reader take in the packaged document. DownloadACCXML needs the account address
        // from it, and an earlier call would find none.
        eng::E().Frames(2);
        // The handle is tested because a reader whose chain has already ended no longer exists.
        if (c.download && reader) reader->DownloadACCXML();
        // The order matters: the device is offline before the response is released, so the reader
        // meets the lost connection when the download completes. The row expects no
        // "filenotfound", which tells this ending from a failed download.
        if (eng::Web().pending()) {
            offline();
            eng::Web().Release(kAccount);
        }
        eng::E().Frames(6);
        EXPECT_EQ(ReaderLines(), c.lines);
        EXPECT_EQ(eng::Web().requested(), c.requests);
        // Holds in every row, including those where the packaged document is missing or the device
        // is offline: the ad caller does not depend on a successful chain.
        EXPECT_EQ(Created(), 1) << "one ad-caller object per run";
        EXPECT_EQ(!reader, c.readerGone);
        EXPECT_EQ(AdIDs::is_ParsingDone, c.parsingDone);
        EXPECT_EQ(start.calls, c.nativeBanCalls);
        // The macro evaluates the streamed part only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
    std::filesystem::remove(fifo);
}

// Covers failures inside the packaged document itself. They reach the engine's error log as one
// entry, keep the reader alive in its first state, and leave the settings untouched.
TEST_F(Reader, DocumentsThatCannotBeReadEndTheChainWithoutADownload) {
    struct Case {
        const char* what;
        std::string stored;  // served for the packaged document on Android
        int created;
        const char* error;  // the routine's failure, as the engine logs it
    };
    // The inner element is never closed, yet Tm_IntAd stands before the fault. A reader that
    // applied values while parsing would already have stored 20.
    const std::string bad = Doc("<ADDIDs Tm_IntAd=\"20\"><unclosed></ADDIDs>");
    // The created column shows the order of steps: decryption comes before the ad caller is made,
    // so a wrong phrase or bad Base64 gives 0, and parsing comes after it, so bad XML gives 1. An
    // empty text decrypts without trouble and fails only as XML.
    const Case cases[] = {
        {"wrong pass phrase", eng::cipher::Encrypt(Packaged(), "Other1"), 0,
         "CipherError: Padding is invalid and cannot be removed."},
        {"not Base64", "<Root/>", 0, "CipherError: The input is not valid Base64 text"},
        {"not well-formed XML", eng::cipher::Encrypt(bad, kPass), 1, "XmlException: "},
        {"empty plain text", eng::cipher::Encrypt("", kPass), 1, "XmlException: "},
    };
    // Texts a lenient parser would take, each carrying a value a read would keep.
    const std::string root = "<Root><ADDIDs Tm_IntAd=\"20\"/></Root>";
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // Each text but for one fault would be readable and would set Tm_IntAd. The NUL row builds its
    // byte with std::string(1, '\0'), because a zero byte inside a plain literal would end the
    // text there and the second root would never be tested.
    const std::pair<const char*, std::string> malformed[] = {
        {"a second root element", decl + root + "<Root/>"},
        {"text before the root", decl + "junk" + root},
        {"text after the root", decl + root + "junk"},
        {"a second root behind a NUL byte", decl + root + std::string(1, '\0') + "<Root/>"},
        {"a duplicated attribute", Doc("<ADDIDs Tm_IntAd=\"20\" Tm_IntAd=\"30\"/>")},
        {"a raw < in a value", Doc("<ADDIDs Tm_IntAd=\"20\" AO_N=\"a<b\"/>")},
        {"a raw & in a value", Doc("<ADDIDs Tm_IntAd=\"20\" AO_N=\"a & b\"/>")},
        {"an undefined entity", Doc("<ADDIDs Tm_IntAd=\"20\" AO_N=\"&nbsp;\"/>")},
        {"an entity the document declares",
         "<!DOCTYPE Root [<!ENTITY e \"x\">]><Root><ADDIDs Tm_IntAd=\"20\" AO_N=\"&e;\"/></Root>"},
        {"invalid UTF-8", Doc("<ADDIDs Tm_IntAd=\"20\" AO_N=\"\xff\xfe\"/>")},
        {"an overlong UTF-8 form", Doc("<ADDIDs Tm_IntAd=\"20\" AO_N=\"\xc0\xaf\"/>")},
        {"Latin-1 bytes under a Latin-1 declaration",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Root><ADDIDs Tm_IntAd=\"20\" "
         "AO_N=\"caf\xe9\"/></Root>"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // These rows share one expectation: encrypted with the right phrase, they get past decryption
    // and fail in the parser, so created is 1.
    for (const auto& [what, xml] : malformed)
        all.push_back({what, eng::cipher::Encrypt(xml, kPass), 1, "XmlException: "});
    for (const auto& c : all) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        eng::Web().Serve(kPackaged, c.stored);
        Spawn();
        eng::E().Frames(3);
        EXPECT_EQ(Created(), c.created);
        // 15 is the built-in value and the documents carry 20, so even a partial read would show.
        EXPECT_EQ(AdIDs::Time_IntAd, 15) << "nothing of a failed document is kept";
        ASSERT_TRUE(reader) << "the reader stays";
        // Still the first stage: a document that failed does not move the reader on to the account
        // one.
        EXPECT_EQ(reader->type_xml, XMLType::local);
        EXPECT_EQ(Errors().size(), 1u);
        // Guards the indexing below, since the expectation above records a failure without leaving
        // the loop body.
        if (Errors().size() != 1) continue;  // every row reports
        EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
        // The error text goes to the log, so it must not carry the pass phrase.
        EXPECT_EQ(Errors()[0].find(kPass), std::string::npos);
    }
}

// Off Android the file is opened directly, so one frame is enough and no web request is made. The
// reader catches its failures and writes them as "ex-" lines, where the web route leaves an engine
// error. A missing file also differs: no ad caller is created here, while the web route creates
// one.
TEST_F(Reader, OffAndroidThePackagedFileIsReadAtOnceAndFailuresAreLogged) {
    auto dir = std::filesystem::temp_directory_path() / ("qz-reader-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* what;
        // No value means that the file does not exist, which is not the same as an empty file.
        std::optional<std::string> file;
        int created;
        const char* line;
    };
    const Case cases[] = {
        {"read and parsed", eng::cipher::Encrypt(Packaged(), kPass), 1, "localcomplete"},
        {"missing file", std::nullopt, 0, "ex-Failure: Could not find file"},
        {"wrong pass phrase", eng::cipher::Encrypt(Packaged(), "Other1"), 0,
         "ex-CipherError: Padding is invalid"},
        {"bad XML", eng::cipher::Encrypt("<Root><ADDIDs></Root>", kPass), 1,
         "ex-Failure: XmlException: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Set after SetUp and before Spawn, because a boot starts with the default platform and
        // the reader picks its route in its first frame.
        eng::E().device.platform = eng::RuntimePlatform::Desktop;
        eng::E().files.streamingAssetsPath = dir.string();
        // Removes the file of the row before, without which the missing-file row would read it.
        std::filesystem::remove(dir / "Data.xml");
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the reader runs.
        if (c.file) std::ofstream(dir / "Data.xml") << *c.file;
        Spawn();
        eng::E().Frame();
        EXPECT_EQ(Created(), c.created);
        Lines lines = ReaderLines();
        // The next check indexes the list, so a wrong count ends the test here.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        EXPECT_TRUE(eng::Web().requested().empty());
        EXPECT_TRUE(Errors().empty());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Reader, EarlyDownloadFindsNoAccountAddressAndNothingMoreIsFetched) {
    Serve(kPackaged, Packaged());
    auto& r = Spawn();
    r.DownloadACCXML();  // before the reader's first frame: the packaged document is not read
    eng::E().Frames(4);
    // The order shows that the early call gave up at once and was not queued: once the packaged
    // document supplies the address, nobody asks again, and only one request is made.
    EXPECT_EQ(ReaderLines(), (Lines{"xml path is null", "localcomplete"}));
    EXPECT_EQ(r.type_xml, XMLType::Acount);
    EXPECT_EQ(eng::Web().requested(), (Lines{kPackaged}));
}

TEST_F(Reader, ReaderObjectIsKeptAndTheCreatedFlagStartsClear) {
    Serve(kPackaged, Packaged());
    auto& r = Spawn();
    // A creation count of 1 two frames later shows the clearing; a flag left set would have kept
    // the reader from creating its ad caller.
    r.is_Available_adscallerobj = true;  // a value from before the first frame is cleared
    EXPECT_EQ(ReaderXMLController::instance, reader);
    EXPECT_TRUE(eng::E().IsKept(r.gameObject()));
    EXPECT_EQ(eng::E().device.sleepTimeout, -1);
    eng::E().Frames(2);
    EXPECT_EQ(Created(), 1);
    EXPECT_EQ(AdIDs::icon_linkKey, "#icon");
    EXPECT_EQ(AdIDs::fullinters_linkKey, "%fulladd");
    // A menu loader that finds the flag set creates nothing; start_adscallerobj itself always
    // creates, leaving the flag to its callers.
    r.start_adscallerobj();
    // The count goes from 1 to 2 although an ad caller exists already, so avoiding a second one is
    // the caller's duty.
    EXPECT_EQ(Created(), 2);
}

// --- element rules ---

class ReaderDocuments : public Reader {
  protected:
    // Reads the packaged document, then (when given) the account, device-list and global ones.
    void ReadChain(const std::string& packaged, const std::string& account = "",
                   const std::string& devices = "", const std::string& global = "") {
        // An empty text means the document is not served at all. Without an account document
        // DownloadACCXML is not called, so the reader rests after the packaged one and can still
        // be inspected; with all of them the chain runs to its end and the reader is gone.
        Serve(kPackaged, packaged);
        if (!account.empty()) Serve(kAccount, account);
        if (!devices.empty()) Serve(kDevices, devices);
        if (!global.empty()) Serve(kGlobal, global);
        Spawn();
        eng::E().Frames(2);
        // Uses the handle without a test, so the packaged document must leave the reader alive,
        // which needs the device to be online.
        if (!account.empty()) reader->DownloadACCXML();
        eng::E().Frames(6);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
};

TEST_F(ReaderDocuments, PackagedDocumentWritesEveryTextAndNumberAndOnlyTheFlagsItCarries) {
    // Set to true beforehand, so that leaving a flag alone can be told from clearing it. The
    // packaged element lacks CheckFull_GP, which must survive, and carries CheckBanner="false",
    // which must win.
    AdIDs::checkFull_GP = true;  // absent below: unchanged
    AdIDs::checkbanner = true;
    ReadChain(
        Packaged("CheckFull_Exit=\"True\" CheckBanner=\"false\" CheckTwo_Banner=\"yes\" "
                 "CheckOpnAd=\"off\" Admb_Only=\"on\" Tm_OpnAd=\" +42 \" Nm_OpnAd=\"x\""));
    // The fallback for an id the element omits. The app-open ids below fall back to a test unit of
    // their own.
    const std::string unit = AdSettings::TestUnitId("3419835294");
    EXPECT_EQ(AdIDs::InterstitialAdUnitId, "pkg-inter");
    EXPECT_EQ(AdIDs::RewardedAdUnitId, unit);
    EXPECT_EQ(AdIDs::AppOpenAdUnitId, AdSettings::TestUnitId("9257395921"));
    EXPECT_EQ(AdIDs::AppOpen1, AdSettings::TestUnitId("9257395921"));
    EXPECT_EQ(AdIDs::ApplovinKey, AdSettings::mediationSdkKey);
    EXPECT_EQ(AdIDs::Account_Name, "");
    EXPECT_EQ(AdIDs::Time_IntAd, 20);
    // The text was " +42 ": outer spaces and a leading plus sign are accepted.
    EXPECT_EQ(AdIDs::Time_OpnAd, 42);
    EXPECT_EQ(AdIDs::Num_OpnAd, 0) << "a text that is no integer gives 0";
    EXPECT_TRUE(AdIDs::checkFull_Exit);
    EXPECT_TRUE(AdIDs::checkFull_GP);
    EXPECT_FALSE(AdIDs::checkbanner);
    EXPECT_FALSE(AdIDs::checkinter_connect) << "on-if-t: \"yes\" has no t";
    EXPECT_FALSE(AdIDs::checkopen_ad) << "on-unless-f: \"off\" has an f";
    // "on" holds neither a t nor an f, so it counts as true only under the on-unless-f rule.
    EXPECT_TRUE(AdIDs::AdmbOnlyNew);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->accountUrl(), kAccount);
    EXPECT_EQ(reader->deviceListUrl(), kDevices);
    EXPECT_EQ(reader->globalUrl(), kGlobal);
}

TEST_F(ReaderDocuments, LaterElementsAndDocumentsOverwriteByKind) {
    ReadChain(Packaged("CheckBanner1=\"false\""),
              // The account document cannot change ids, numbers or addresses.
              Doc("<ADDIDs MaxInster_ID=\"acc\" Tm_IntAd=\"99\" GO_UR=\"https://x.test/g\"/>"),
              // Only the first element of the device-list document is read.
              Doc("<ADDIDs AdbDv_NM=\"m1\"/><ADDIDs AdbDv_NM=\"m2\" AdPrDv_NM=\"p2\"/>"),
              // The second global element replaces the first's ids; an omitted id becomes the
              // test unit, an omitted flag stays.
              Doc("<ADDIDs MaxInster_ID=\"g1\" MaxVideo_ID=\"gv\" CheckBanner1=\"true\" "
                  "CheckFull_Pause=\"t\"/><ADDIDs MaxInster_ID=\"g2\" Tm_IntAd=\"30\"/>"));
    const std::string unit = AdSettings::TestUnitId("3419835294");
    // The account document names another global address, and the request for the original one
    // shows that it was ignored.
    EXPECT_EQ(eng::Web().requested(), (Lines{kPackaged, kAccount, kDevices, kGlobal}));
    EXPECT_EQ(AdIDs::InterstitialAdUnitId, "g2");
    // The first global element gave "gv". The second omits the id, and an omitted id is written as
    // the test unit and not left as it was.
    EXPECT_EQ(AdIDs::RewardedAdUnitId, unit);
    EXPECT_EQ(AdIDs::Time_IntAd, 30);
    // Goes from the packaged "false" to the first global element's "true" and survives the second
    // element, which omits it: flags follow the opposite rule to ids.
    EXPECT_TRUE(AdIDs::checkbanner1);
    EXPECT_TRUE(AdIDs::checkFull_Pause);
    EXPECT_EQ(AdIDs::AdbDv, "m1");
    // "p2" stands in the second device-list element, which is not read, so the attribute missing
    // from the first gives the test unit.
    EXPECT_EQ(AdIDs::AdPrDv, unit);
    EXPECT_EQ(AdIDs::AdQtDv, unit);
    EXPECT_TRUE(AdIDs::is_ParsingDone);
}

TEST_F(ReaderDocuments, WellFormedTextIsReadWhateverItsDressing) {
    // A byte-order mark, a declaration, comments, a document type without entities, white space
    // around the root, predefined and numeric character references and multi-byte UTF-8.
    ReadChain(
        "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- ads -->\n"
        "<!DOCTYPE Root>\n<Root><?note x?><ADDIDs Tm_IntAd=\"21\" "
        "AO_N=\"a&amp;b&lt;&#233;\xc3\xa9&quot;\"/><!-- end --></Root>\n<!-- after -->\n");
    EXPECT_EQ(AdIDs::Time_IntAd, 21);
    // The character reference 233 and the raw bytes c3 a9 are the same letter, so it appears
    // twice, both times as two UTF-8 bytes.
    EXPECT_EQ(AdIDs::Account_Name, "a&b<\xc3\xa9\xc3\xa9\"");
    EXPECT_EQ(ReaderLines(), (Lines{"localcomplete"}));
}

// A document type naming an outside file is never read: the file here is no DTD at all, and a
// parser that loaded it would refuse the document.
TEST_F(ReaderDocuments, AnOutsideDocumentTypeIsNeverRead) {
    const auto dtd = std::filesystem::temp_directory_path() /
                     ("qz-reader-dtd-" + std::to_string(getpid()) + ".dtd");
    std::ofstream(dtd) << "<!ENTITY e \"x\"> <!not a declaration";
    ReadChain("<!DOCTYPE Root SYSTEM \"file://" + dtd.string() +
              "\"><Root><ADDIDs Tm_IntAd=\"22\"/></Root>");
    EXPECT_EQ(AdIDs::Time_IntAd, 22);
    EXPECT_EQ(ReaderLines(), (Lines{"localcomplete"}));
    std::filesystem::remove(dtd);
}

TEST_F(ReaderDocuments, DocumentWithoutElementsChangesNothingAndMovesOn) {
    ReadChain(Doc(std::string("<Other AO_UR=\"x\"/>")));
    EXPECT_EQ(ReaderLines(), (Lines{"localcomplete"}));
    // The id has no value at all, not even the test unit: fallbacks are written only when an
    // ADDIDs element is found.
    EXPECT_FALSE(AdIDs::InterstitialAdUnitId.has_value());
    EXPECT_EQ(AdIDs::Time_IntAd, 15);
    // The stage still advances, so a later DownloadACCXML would look for the account document.
    EXPECT_EQ(reader->type_xml, XMLType::Acount);
}

TEST_F(ReaderDocuments, CheckAdIconByKind) {
    // The first full-screen entry goes to the icon list, so one PakgeA and two FULAd entries give
    // 2 icons and 1 full-screen picture.
    const std::string entries =
        "PakgeA=\"https://img.test/icons/com.qz.dozer.png\" "
        "FULAdA=\"https://img.test/full/com.qz.crane.png\" "
        "FULAdB=\"https://img.test/full/com.qz.truck.jpg\"";
    struct Case {
        const char* what;
        const char* packagedIcon;  // nullptr: absent
        const char* accountIcon;
        const char* globalIcon;
        bool checkAdIcon;
        size_t icons, full;
    };
    // The same attribute means something else in each kind of document. Texts with a t build both
    // lists in the account and global documents. A global "no" clears the switch and the icons but
    // leaves the full-screen list, while an account "no" does nothing.
    const Case cases[] = {
        {"the packaged document always clears it", "true", nullptr, nullptr, false, 0, 0},
        {"account true builds the lists", nullptr, "True", nullptr, true, 2, 1},
        {"account other text changes nothing", nullptr, "no", nullptr, false, 0, 0},
        {"global no empties the icon list only", nullptr, "t", "no", false, 0, 1},
        {"global yes changes nothing", nullptr, "t", "yes", true, 2, 1},
        {"global true rebuilds", nullptr, "0", "TRUE", true, 2, 1},
    };
    // A null pointer leaves the attribute out altogether, which is a different case from an
    // attribute with an empty text.
    auto attr = [](const char* v) {
        return v ? std::string(" CheckAdIcon=\"") + v + "\"" : std::string();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AdIDs::checkAdIcon = c.packagedIcon != nullptr;  // so the packaged clearing shows
        ReadChain(Packaged(attr(c.packagedIcon)),
                  Doc("<ADDIDs " + entries + attr(c.accountIcon) + "/>"), Doc("<ADDIDs/>"),
                  Doc("<ADDIDs " + entries + attr(c.globalIcon) + "/>"));
        EXPECT_EQ(AdIDs::checkAdIcon, c.checkAdIcon);
        EXPECT_EQ(AdIDs::Iconlist.size(), c.icons);
        EXPECT_EQ(AdIDs::FullInst_list.size(), c.full);
    }
}

TEST_F(ReaderDocuments, PackagedIconSwitchClearsEvenWithATrueText) {
    AdIDs::checkAdIcon = true;
    // No further document follows, so the cleared switch can only come from the packaged one.
    ReadChain(Packaged("CheckAdIcon=\"true\""));
    EXPECT_FALSE(AdIDs::checkAdIcon);
}

TEST_F(ReaderDocuments, PromotionListsSkipBadEntriesAndInstalledApps) {
    // Installed before the chain runs, because installed apps are filtered out while the lists are
    // built.
    sdk::Apps().Install("com.qz.installed");
    ReadChain(Packaged(),
              Doc("<ADDIDs CheckAdIcon=\"t\" "
                  "PakgeA=\"https://img.test/i/com.qz.one.png\" "
                  "PakgeB=\"\" "
                  "PakgeC=\"no-slash.png\" "
                  "PakgeD=\"https://img.test.example/i/noextension\" "
                  "PakgeE=\"https://img.test/i/com.qz.installed.png\" "
                  "PakgeF=\"https://img.test/i/..%2f..%2fprefs.png\" "
                  "PakgeG=\"https://img.test/i/single.png\" "
                  "PakgeH=\"https://img.test/i/com.qz.two.webp\" "
                  "FULAdA=\"https://img.test/f/com.qz.full0.png\" "
                  "FULAdB=\"https://img.test/f/com.qz.full1.png\" "
                  "FULAdF=\"https://img.test/f/com.qz.full5.png\"/>"),
              Doc("<ADDIDs/>"), Doc("<ADDIDs/>"));
    // Of PakgeA to PakgeH only the first and last survive, and FULAdA joins them at the end. The
    // .webp entry shows that the kind of file extension does not matter.
    EXPECT_EQ(AdIDs::Iconlist,
              (Lines{"https://img.test/i/com.qz.one.png", "https://img.test/i/com.qz.two.webp",
                     "https://img.test/f/com.qz.full0.png"}));
    EXPECT_EQ(AdIDs::FullInst_list, (Lines{"https://img.test/f/com.qz.full1.png",
                                           "https://img.test/f/com.qz.full5.png"}));
    // The skip lines come before "Accountcomplete", so the lists are built while the account
    // document is being read. The empty entry, the one without a slash and the installed app are
    // dropped without a line. In the "noextension" entry the last dot belongs to the host, so it
    // does not count as an extension.
    EXPECT_EQ(ReaderLines(),
              (Lines{"localcomplete",
                     "Promotion entry skipped, no file extension: "
                     "https://img.test.example/i/noextension",
                     "Promotion entry skipped, not a package name: "
                     "https://img.test/i/..%2f..%2fprefs.png",
                     "Promotion entry skipped, not a package name: https://img.test/i/single.png",
                     "Accountcomplete", "ANRcomplete"}));
    EXPECT_TRUE(AdIDs::is_ParsingDone) << "a bad entry does not end the chain";
}

TEST_F(ReaderDocuments, OffAndroidNoAppCountsAsInstalled) {
    sdk::Apps().Install("com.qz.installed");
    // The platform is looked up at each call, so switching it on a live reader changes the answer
    // without a new one.
    eng::E().device.platform = eng::RuntimePlatform::Desktop;
    Spawn();  // reads nothing useful (no packaged file), only used for its operations
    EXPECT_FALSE(reader->isapppresent("com.qz.installed"));
    eng::E().device.platform = eng::RuntimePlatform::Android;
    EXPECT_TRUE(reader->isapppresent("com.qz.installed"));
    EXPECT_FALSE(reader->isapppresent("com.qz.other"));
}

TEST(ReaderValueRules, FlagsNumbersAndPackageNames) {
    struct Flag {
        const char* text;
        bool onIfT, onUnlessF;
    };
    // "yes" and the empty text tell the rules apart, as they hold neither letter: off under the
    // first, on under the second. "tf" holds both and gives the reverse. Case does not matter.
    const Flag flags[] = {{"true", true, true},    {"True", true, true}, {"false", false, false},
                          {"FALSE", false, false}, {"yes", false, true}, {"", false, true},
                          {"tf", true, false}};
    for (const auto& f : flags) {
        EXPECT_EQ(adconfig::OnIfT(f.text), f.onIfT) << f.text;
        EXPECT_EQ(adconfig::OnUnlessF(f.text), f.onUnlessF) << f.text;
    }
    struct Num {
        const char* text;
        int value;
    };
    // The whole text has to be an integer: "12abc" gives 0 and not 12. 2147483647 is the largest
    // int that fits, and one more gives 0 instead of wrapping around or stopping at the limit.
    const Num nums[] = {{"15", 15},        {" 15 ", 15}, {"-3", -3},
                        {"+7", 7},         {"", 0},      {"1.5", 0},
                        {"12abc", 0},      {"- 3", 0},   {"2147483647", 2147483647},
                        {"2147483648", 0}, {"0x10", 0}};
    for (const auto& n : nums)
        EXPECT_EQ(adconfig::Number(n.text), n.value) << n.text;
    struct Pkg {
        std::string name;
        bool ok;
    };
    // The last two rows pin the length limit: "a." with 198 letters is 200 characters and
    // accepted, with 199 it is 201 and refused.
    const Pkg pkgs[] = {{"com.qz.game", true},
                        {"a.b", true},
                        {"com_x.y2", true},
                        {"single", false},
                        {"a..b", false},
                        {".a.b", false},
                        {"a.b.", false},
                        {"a/b.c", false},
                        {"a.b-c", false},
                        {"a.b c", false},
                        {"", false},
                        {"a." + std::string(198, 'b'), true},
                        {"a." + std::string(199, 'b'), false}};
    for (const auto& p : pkgs)
        EXPECT_EQ(adconfig::IsPackageName(p.name), p.ok) << p.name;
}

// --- the promotion image loader ---

class ReaderIconLoader : public Reader {
  protected:
    // One reader's chain with promotion entries, the global document held until the caller's
    // step; returns how many loaders its template has built by then.
    void StartChain(const std::string& accountIcon, const std::string& global) {
        // Without a device-list address the global document follows the account one directly,
        // which shortens the chain.
        Serve(kPackaged, Packaged("", false));
        Serve(kAccount, Doc("<ADDIDs PakgeA=\"https://img.test/icons/com.qz.dozer.png\" "
                            "FULAdB=\"https://img.test/full/com.qz.truck.png\" CheckAdIcon=\"" +
                            accountIcon + "\"/>"));
        Serve(kGlobal, global);
        // Stops the chain at its last document, so a test can check that no loader exists yet and
        // change the device before it calls Release.
        eng::Web().Hold(kGlobal);
        // Set after Spawn but before the first frame, which is early enough because the loader is
        // built only at the end of the chain.
        Spawn().AdIcon_Loader = [this] {
            ++loaders;
            return eng::MakeObject("LoaderCopy");
        };
        eng::E().Frames(2);
        reader->DownloadACCXML();
        eng::E().Frames(4);
    }
    int loaders = 0;
};

TEST_F(ReaderIconLoader, CreatedAtTheEndOfTheChainWithPromotionsOnAndAdsOn) {
    struct Case {
        const char* what;
        const char* accountIcon;
        std::string global;
        bool adsOff, offline;
        int loaders;
    };
    // The loader needs all conditions at once: promotions on after the last document, ads not
    // switched off, and a chain that ran to its end. Each later row breaks one of them.
    const Case cases[] = {
        {"promotions on, ads on", "true", Doc("<ADDIDs/>"), false, false, 1},
        {"promotions never switched on", "no", Doc("<ADDIDs/>"), false, false, 0},
        {"all ads off", "true", Doc("<ADDIDs/>"), true, false, 0},
        {"the global document switches promotions off", "true", Doc("<ADDIDs CheckAdIcon=\"no\"/>"),
         false, false, 0},
        {"the chain ends offline before the global document", "true", Doc("<ADDIDs/>"), false, true,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The fixture object lives through all rows, so its counter has to be cleared by hand;
        // SetUp does not touch it.
        loaders = 0;
        AdIDs::Ads_Purchase = c.adsOff;
        StartChain(c.accountIcon, c.global);
        ASSERT_TRUE(reader);
        EXPECT_EQ(loaders, 0) << "not before the global document";
        // By now the request is already out, so this tests the connection check made when the
        // response arrives.
        if (c.offline) eng::E().device.internetReachability = eng::Reachability::NotReachable;
        eng::Web().Release(kGlobal);
        eng::E().Frames(3);
        // The reader goes away in every row, offline included, so a missing loader is a decision
        // and not a chain still waiting.
        EXPECT_FALSE(reader) << "the chain ended";
        EXPECT_EQ(loaders, c.loaders);
        EXPECT_EQ(eng::E().trace.Contains(eng::TraceKind::Log, "adiconloader"), c.loaders == 1);
        EXPECT_EQ(static_cast<bool>(eng::E().Find("LoaderCopy")), c.loaders == 1);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

TEST_F(ReaderIconLoader, OncePerRun) {
    // Two readers go through full chains in the same engine run. The loop counter hides the
    // fixture's reader handle inside this loop only; StartChain still uses the handle.
    for (int reader = 0; reader < 2; ++reader) {
        StartChain("true", Doc("<ADDIDs/>"));
        eng::Web().Release(kGlobal);
        eng::E().Frames(3);
    }
    EXPECT_EQ(loaders, 1) << "a second reader of the same run creates none";
    TearDown();
    SetUp();
    StartChain("true", Doc("<ADDIDs/>"));
    eng::Web().Release(kGlobal);
    eng::E().Frames(3);
    // The counter is not cleared between the runs, so 2 means one loader from each.
    EXPECT_EQ(loaders, 2) << "a new run creates it again";
}

}  // namespace
