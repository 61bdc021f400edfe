// The analytics and remote-configuration start-up: dependency check, the fetch 1 s of game time
// after the defaults, the outcome lines, and the download chain the remote value starts.
#include <gtest/gtest.h>

#include "ads/AdIDs.h"
#include "ads/AnalyticsHandler.h"
#include "ads/GameEvents.h"
#include "ads/ReaderXMLController.h"
#include "platform/Engine.h"
#include "platform/StringCipher.h"
#include "platform/WebRequest.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = sdk::RemoteConfigService::Outcome;

constexpr const char* kAccount = "https://cfg.test/account.xml";

// Each test boots its own engine with one empty scene. The reader and the handler are spawned
// separately, so a test can set the remote configuration first or leave the reader out.
class Analytics : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Main");
        eng::E().files.streamingAssetsPath = "/pkg";
        // Must be the phrase WaitingReader encrypts with, or the reader cannot decode the packaged
        // document.
        ReaderXMLController::passPhraseSetting = "Tst4p9";
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // A reader that has read the packaged document and waits for the download call.
    void WaitingReader() {
        auto stored = [](const std::string& xml) { return eng::cipher::Encrypt(xml, "Tst4p9"); };
        eng::Web().Serve("/pkg/Data.xml",
                         stored(std::string("<R><ADDIDs AO_UR=\"") + kAccount + "\"/></R>"));
        // Held, not served: the request is recorded but gets no answer, so the chain stops there.
        eng::Web().Hold(kAccount);
        auto o = eng::MakeObject("Reader");
        o->AddComponent<ReaderXMLController>().AdsCaller = [] { return eng::MakeObject("Ads"); };
        eng::E().Spawn(std::move(o));
    }
    void SpawnHandler() {
        auto o = eng::MakeObject("Analytics");
        // The reference is taken before the object is moved into the engine, because the local
        // pointer is empty afterwards.
        handler = o->AddComponent<AnalyticsHandler>().self<AnalyticsHandler>();
        eng::E().Spawn(std::move(o));
    }
    // Lines of this start-up and the reader's waiting step, in order.
    static Lines StartUpLines() {
        // Logs and errors are kept in trace order, and the exact text "localcomplete" is left out,
        // so the expected lists need not mention it.
        Lines out;
        for (auto& e : eng::E().trace.entries())
            if ((e.kind == eng::TraceKind::Log || e.kind == eng::TraceKind::Error) &&
                e.text != "localcomplete")
                out.push_back(e.text);
        return out;
    }
    eng::Ref<AnalyticsHandler> handler;
};

TEST_F(Analytics, RemoteValueTrueStartsTheDownloadsOneSecondAfterTheDefaults) {
    WaitingReader();
    sdk::RemoteConfig().server["Check_XML"] = "true";
    SpawnHandler();
    SendGameEvent("before");  // analytics not ready yet: nothing is sent
    eng::E().Frames(2);       // first frame: dependency check; its answer in the next frame
    EXPECT_TRUE(AdIDs::Check_Firebase);
    EXPECT_TRUE(sdk::Analytics().dataCollection);
    SendGameEvent("after");
    ASSERT_EQ(sdk::Analytics().events().size(), 1u);
    EXPECT_EQ(sdk::Analytics().events()[0].name, "after");

    // Third frame since the spawn: the dependency answer came in the second, and the answer to
    // setting the defaults comes one frame later.
    eng::E().Frame();  // the defaults are applied
    const double appliedAt = eng::E().time.time();
    EXPECT_EQ(StartUpLines(),
              (Lines{"Enabling data collection.", "after", "RemoteConfig configured and ready!"}));
    // Brackets the one-second wait: no fetch by 0.98 s, but one by 0.98 + 0.05 = 1.03 s.
    eng::E().RunFor(0.98);
    EXPECT_EQ(sdk::RemoteConfig().calls(), (Lines{"set defaults"}));
    eng::E().RunFor(0.05);
    ASSERT_GE(sdk::RemoteConfig().calls().size(), 2u);
    EXPECT_EQ(sdk::RemoteConfig().calls()[1], "fetch 0");
    EXPECT_GE(eng::E().time.time() - appliedAt, 1.0);
    eng::E().Frames(3);
    EXPECT_EQ(StartUpLines(),
              (Lines{"Enabling data collection.", "after", "RemoteConfig configured and ready!",
                     "Fetching data...", "Fetch completed successfully!",
                     "Remote data loaded and ready (last fetch time 2027-01-01 00:00:01).",
                     "AdIDs.Check_XML== True"}));
    EXPECT_TRUE(AdIDs::Check_XML);
    EXPECT_EQ(eng::Web().requested(), (Lines{"/pkg/Data.xml", kAccount}));
    eng::E().RunFor(5);
    // The three calls are the defaults, the fetch and one that follows it. Five more seconds must
    // add none.
    EXPECT_EQ(sdk::RemoteConfig().calls().size(), 3u) << "one fetch per run, no retry";
}

// Two sources decide the lines: the state of the fetch task gives the one after "Fetching
// data...", and the outcome in the fetch information gives the next.
TEST_F(Analytics, FetchOutcomesDecideTheLinesAndNothingElseIsDownloaded) {
    struct Case {
        const char* what;
        std::function<void()> steer;
        Lines lines;  // from the fetch on
        bool checkXml;
    };
    const Case cases[] = {
        {"remote value false",
         [] { sdk::RemoteConfig().server["Check_XML"] = "false"; },
         {"Fetching data...", "Fetch completed successfully!",
          "Remote data loaded and ready (last fetch time 2027-01-01 00:00:01).",
          "AdIDs.Check_XML== False"},
         false},
        {"no remote value: the default false applies",
         [] {},
         {"Fetching data...", "Fetch completed successfully!",
          "Remote data loaded and ready (last fetch time 2027-01-01 00:00:01).",
          "AdIDs.Check_XML== False"},
         false},
        {"error",
         [] { sdk::RemoteConfig().outcome = Outcome::Error; },
         {"Fetching data...", "Fetch encountered an error.", "Fetch failed for unknown reason"},
         false},
        {"throttled",
         [] {
             sdk::RemoteConfig().outcome = Outcome::Throttled;
             sdk::RemoteConfig().throttleSeconds = 3600;
         },
         {"Fetching data...", "Fetch encountered an error.",
          "Fetch throttled until 2027-01-01 01:00:01"},
         false},
        {"pending",
         [] { sdk::RemoteConfig().outcome = Outcome::Pending; },
         {"Fetching data...", "Fetch completed successfully!", "Latest Fetch call still pending."},
         false},
        {"task failed but the information reports a success",
         [] {
             // Only the task fails here. The information still reports a success, so the remote
             // value is applied and the download starts. "TRUE" also shows that upper case is
             // accepted.
             sdk::RemoteConfig().taskState = sdk::TaskState::Faulted;
             sdk::RemoteConfig().server["Check_XML"] = "TRUE";
         },
         {"Fetching data...", "Fetch encountered an error.",
          "Remote data loaded and ready (last fetch time 2027-01-01 00:00:01).",
          "AdIDs.Check_XML== True"},
         true},
        {"task cancelled while the last fetch is still pending",
         [] {
             sdk::RemoteConfig().taskState = sdk::TaskState::Canceled;
             sdk::RemoteConfig().outcome = Outcome::Pending;
         },
         {"Fetching data...", "Fetch canceled.", "Latest Fetch call still pending."},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already booted an engine for the first case, so each round shuts the
        // current one down and boots again. Without this, an outcome set by one case would carry
        // over to the next; the faulted case, for one, sets none and expects a success. The last
        // engine is left to the fixture's own TearDown.
        TearDown();
        SetUp();
        WaitingReader();
        c.steer();
        SpawnHandler();
        // Covers the three start-up frames, the one-second wait and the frames in which the fetch
        // is answered.
        eng::E().RunFor(1.2);
        Lines lines = StartUpLines();
        ASSERT_GE(lines.size(), 2u);
        // Skips the two lines that come before each fetch, on data collection and on the
        // configured defaults. The size check above keeps the iterator in range.
        EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), c.lines);
        EXPECT_EQ(AdIDs::Check_XML, c.checkXml);
        // The packaged document is requested in each case; the account address is added only when
        // the value is true.
        EXPECT_EQ(eng::Web().requested().size(), c.checkXml ? 2u : 1u);
    }
}

TEST_F(Analytics, ZeroTimeScaleHoldsTheFetchBack) {
    SpawnHandler();
    eng::E().Frames(3);  // defaults applied
    // Set once the wait has begun, so this tests a running wait and not a delayed start.
    eng::E().time.SetTimeScale(0);
    eng::E().RunFor(10);
    EXPECT_EQ(sdk::RemoteConfig().calls(), (Lines{"set defaults"}));
    eng::E().time.SetTimeScale(1);
    // None of the ten frozen seconds may count: 0.9 s is still short of the wait, and 0.9 + 0.2 =
    // 1.1 s is past it.
    eng::E().RunFor(0.9);
    EXPECT_EQ(sdk::RemoteConfig().calls().size(), 1u);
    eng::E().RunFor(0.2);
    ASSERT_GE(sdk::RemoteConfig().calls().size(), 2u);
    EXPECT_EQ(sdk::RemoteConfig().calls()[1], "fetch 0");
}

TEST_F(Analytics, HeldFetchCompletesLaterAndAGoneReaderGetsNoLineAndNoDownload) {
    sdk::RemoteConfig().holdFetch = true;
    // "1" has to be read as true, just like "true" and "TRUE" in the tests above.
    sdk::RemoteConfig().server["Check_XML"] = "1";
    SpawnHandler();
    eng::E().RunFor(1.2);
    EXPECT_EQ(sdk::RemoteConfig().heldFetches(), 1);
    EXPECT_EQ(StartUpLines().back(), "Fetching data...");
    sdk::RemoteConfig().CompleteFetch();  // no reader in this run
    eng::E().Frames(3);
    EXPECT_TRUE(AdIDs::Check_XML);
    // With a reader, the "AdIDs.Check_XML== True" line would come after this one. Here the flag is
    // set all the same, but this line stays the last.
    EXPECT_EQ(StartUpLines().back(),
              "Remote data loaded and ready (last fetch time 2027-01-01 00:00:01).");
    EXPECT_TRUE(eng::Web().requested().empty());
}

TEST_F(Analytics, UnavailableDependenciesStopEverything) {
    sdk::Analytics().dependencyAnswer = sdk::DependencyStatus::UnavailableUpdaterequired;
    SpawnHandler();
    eng::E().RunFor(3);
    EXPECT_EQ(StartUpLines(),
              (Lines{"Could not resolve all analytics dependencies: UnavailableUpdaterequired"}));
    // The answer is kept on the handler even when it ends the start-up.
    EXPECT_EQ(handler->dependencyStatus, sdk::DependencyStatus::UnavailableUpdaterequired);
    EXPECT_FALSE(AdIDs::Check_Firebase);
    EXPECT_FALSE(sdk::Analytics().dataCollection);
    EXPECT_TRUE(sdk::RemoteConfig().calls().empty());
    // The readiness flag was never set, so the event is dropped, as it is before a normal start-up
    // has finished.
    SendGameEvent("VRD8_MM");
    EXPECT_TRUE(sdk::Analytics().events().empty());
}

TEST_F(Analytics, DestroyedHandlerDropsItsPendingAnswers) {
    SpawnHandler();
    eng::E().Frames(2);  // collection on; the defaults' answer is queued
    // Falls between two steps: the defaults have been sent, but their answer would only arrive in
    // the next frame.
    eng::E().Destroy(handler->gameObject());
    // Longer than the one-second wait, so a handler that still reacted would have fetched by now.
    eng::E().RunFor(3);
    // The flag is static, so it stays set after the handler that set it is gone.
    EXPECT_TRUE(AdIDs::Check_Firebase);
    EXPECT_EQ(sdk::RemoteConfig().calls(), (Lines{"set defaults"}));
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

}  // namespace
