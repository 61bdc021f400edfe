// The facade's interstitial gate, exit gate, app-open allowance, network switch on load errors,
// and the guard around its ad points.
#include <functional>

#include "AdFixture.h"
#include "platform/sdk/SecondNetworkFullScreenStandIn.h"

namespace {

using sdk::AdFormat;
using sdk::second::FullScreenFormat;

sdk::second::SecondNetworkFullScreenStandIn& SecondFullScreen() {
    return sdk::second::FullScreenControl();
}

// Every test here begins with a run already started. Tests that loop over cases call SetUp and
// TearDown themselves so that each case gets a fresh run; the framework's own pair still runs
// around the whole loop, so both must stand being called repeatedly.
class InterstitialGate : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        // The start happens before the test body, so a test that needs a switch or key in place
        // before it, such as the SDK key, uses AdFixture directly and calls StartRun itself.
        StartRun();
    }
    // Shows the ready interstitial through the level-complete ad point and closes it again.
    void ShowAndClose() {
        ReadyInterstitial();
        // 20 s is past the 15 s interval these tests run with, so the gated ad point is allowed to
        // show.
        LocalSecondsSinceStart(20);
        Facade().on_GP_AD();
        eng::E().Frame();
        // A failed ASSERT returns only from this helper; the calling test goes on.
        ASSERT_EQ(M().showingFormat(), AdFormat::Interstitial);
        M().CloseAd();
        eng::E().Frame();
    }
};

// One row of the gate table: the state to prepare, the local time since the interval's start, and
// the four outcomes expected from a single on_GP_AD call.
struct GateCase {
    const char* name;
    std::function<void()> setup;
    double secondsSinceStart;
    bool shown, requested, promoted, noInternetPanel;
};

TEST_F(InterstitialGate, TestsInOrderSwitchesConnectivityReadinessThenInterval) {
    // Both flags are needed for the promotion to open. The later row that sets only
    // fullinters_firstload still gets its ad request but no promotion.
    auto promotionReady = [] {
        AdIDs::is_ParsingDone = true;
        AdIDs::fullinters_firstload = true;
    };
    // Rows prove the order by making a later test fail as well. A switched-off point is also
    // offline, so the absence of the panel shows that the switch is tested first. With nothing
    // ready at 0 s the request still goes out, so readiness comes before the interval. The
    // interval counts whole seconds: 15.9 s counts as 15, which is not more than 15, while 16.0 s
    // passes.
    const GateCase cases[] = {
        {"all ads off",
         [] {
             AdIDs::Ads_Purchase = true;
             Offline();
             ReadyInterstitial();
         },
         20, false, false, false, false},
        {"point switched off, before connectivity",
         [] {
             AdIDs::checkFull_GP = true;
             Offline();
         },
         20, false, false, false, false},
        {"interstitials off, before connectivity",
         [] {
             AdIDs::Check_AD_Int = false;
             Offline();
         },
         20, false, false, false, false},
        {"offline: panel, no request",
         [] {
             Offline();
             ReadyInterstitial();
         },
         20, false, false, false, true},
        {"nothing ready: request and promotion, no interval", promotionReady, 0, false, true, true,
         false},
        {"nothing ready, configuration not read to its end: request only",
         [] { AdIDs::fullinters_firstload = true; }, 0, false, true, false, false},
        {"ready at 15.9 s", ReadyInterstitial, 15.9, false, false, false, false},
        {"ready at 16.0 s", ReadyInterstitial, 16.0, true, false, false, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup();
        // Set after the case's setup so that the clock reads the wanted value at the call itself.
        LocalSecondsSinceStart(c.secondsSinceStart);
        // Read after the start and the case's setup, whose own load calls would otherwise count as
        // requests made by the ad point.
        int loadsBefore = M().CountCalls("interstitial load");
        Facade().on_GP_AD();
        eng::E().Frame();
        EXPECT_EQ(M().showingFormat() == AdFormat::Interstitial, c.shown);
        EXPECT_EQ(M().CountCalls("interstitial load") > loadsBefore, c.requested);
        EXPECT_EQ(PromotionLoaded(), c.promoted);
        EXPECT_EQ(NoInternetShown(), c.noInternetPanel);
        // The no-internet panel is expected to stop the game; in the other rows, the promotion's
        // included, game time keeps running.
        EXPECT_FLOAT_EQ(eng::E().time.timeScale(), c.noInternetPanel ? 0.0f : 1.0f);
        TearDown();
    }
}

// Each ad point has its own switch: set, that point returns before the connectivity test while
// every other point still reaches it (offline: the no-internet panel).
TEST_F(InterstitialGate, EachPointSwitchTurnsOffItsOwnPointOnly) {
    // Pairs an ad point with its off switch, as a pointer to the static flag and a pointer to the
    // member function, so that each switch can be tried against each call.
    struct Point {
        const char* name;
        bool* off;
        void (Adscaller::*call)();
    };
    const Point points[] = {
        {"on_GP_AD", &AdIDs::checkFull_GP, &Adscaller::on_GP_AD},
        {"on_pause_AD", &AdIDs::checkFull_Pause, &Adscaller::on_pause_AD},
        {"on_exit_AD", &AdIDs::checkFull_Exit, &Adscaller::on_exit_AD},
        {"on_levelselection", &AdIDs::checkFull_LevelMain, &Adscaller::on_levelselection},
        {"on_fail_sucess_commercial_AD", &AdIDs::checkFull_SuccessFail,
         &Adscaller::on_fail_sucess_commercial_AD},
    };
    // Five switches against five calls gives 25 runs, each from a fresh start so that a switch set
    // in one run does not leak into the next.
    for (const Point& switched : points)
        for (const Point& called : points) {
            SCOPED_TRACE(std::string(switched.name) + " off, " + called.name + " called");
            SetUp();
            *switched.off = true;
            Offline();
            (Facade().*called.call)();
            // Both loops walk the same array, so equal addresses mean the called point is the one
            // switched off. Only then must the panel stay away.
            EXPECT_EQ(NoInternetShown(), &switched != &called);
            TearDown();
        }
}

// Takes two calls of the same ad point: the first has nothing to show and leaves a request with
// the second network, the second shows what that request brought.
TEST_F(InterstitialGate, SecondNetworkServesWhenChosen) {
    AdIDs::AdmbOnly = true;
    LocalSecondsSinceStart(20);
    Facade().on_pause_AD();
    ASSERT_TRUE(SecondFullScreen().DeliverLoad(FullScreenFormat::Interstitial));
    // The loaded event reaches the second network's controller during a frame, so
    // checkisinterstitial is read only after one.
    eng::E().Frame();
    ASSERT_TRUE(Second().checkisinterstitial);
    Facade().on_pause_AD();
    EXPECT_EQ(SecondFullScreen().showingFormat(), FullScreenFormat::Interstitial);
    EXPECT_EQ(M().CountCalls("interstitial show"), 0);
}

TEST_F(InterstitialGate, ExitInterstitialSkipsTheIntervalButNotConnectivity) {
    ShowAndClose();  // the interval starts again at this close
    ReadyInterstitial();
    Offline();
    // An interstitial is ready, yet the exit point must raise the panel and show nothing while
    // offline.
    Facade().on_exit_AD();
    eng::E().Frame();
    EXPECT_TRUE(NoInternetShown());
    EXPECT_FALSE(M().showingFormat());

    Online();
    // The local clock has not been set forward since the close, so a gated ad point would still be
    // inside its interval here; the exit point shows all the same.
    Facade().on_exit_AD();
    eng::E().Frame();
    EXPECT_EQ(M().showingFormat(), AdFormat::Interstitial);
}

TEST_F(InterstitialGate, CloseRestartsTheIntervalAndRequestsTheNext) {
    ShowAndClose();
    // One request comes from the start of the run and one from the close. Making an interstitial
    // ready for ShowAndClose did not use up the first.
    EXPECT_EQ(M().pendingLoads(AdFormat::Interstitial), 2);  // the first one still pending
    ReadyInterstitial();
    // The seconds now count from the close, not from the start of the run: at 15.9 the total stays
    // at the one earlier show, and at 16 it becomes two.
    LocalSecondsSinceStart(15.9);
    Facade().on_GP_AD();
    EXPECT_EQ(M().CountCalls("interstitial show"), 1);
    LocalSecondsSinceStart(16);
    Facade().on_GP_AD();
    EXPECT_EQ(M().CountCalls("interstitial show"), 2);
}

TEST_F(InterstitialGate, ClockSetBackKeepsGatedInterstitialsAwayUntilItPassesTheIntervalAgain) {
    ReadyInterstitial();
    // Puts the local clock an hour before the recorded start, so the elapsed time is negative and
    // below any interval.
    eng::E().time.ShiftLocal(-3600);
    Facade().on_GP_AD();
    eng::E().RunFor(20);  // real time passing does not make up for the clock set back
    Facade().on_GP_AD();
    LocalSecondsSinceStart(10);
    Facade().on_GP_AD();
    // Covers all three calls so far: an hour back, 20 s of running later, and 10 s past the start,
    // which is still inside the interval.
    EXPECT_EQ(M().CountCalls("interstitial show"), 0);
    LocalSecondsSinceStart(16);
    Facade().on_GP_AD();
    EXPECT_EQ(M().CountCalls("interstitial show"), 1);
}

// The app-open allowance: until the app has run Time_OpnAd seconds every interstitial sets
// Check_FocusAd; after that Num_OpnAd of them leave it alone. The exit interstitial compares
// with the running time recorded at the last gated show, however old.
TEST_F(InterstitialGate, AppOpenAllowanceFollowsRecordedRunningTime) {
    // One show in a continuous run: which point is called, how far the app must have run by then,
    // and the flag and count expected afterwards.
    struct Step {
        const char* what;
        bool exit;
        double runUntil;  // real seconds since start before the step
        bool focusSet;
        int counted;
    };
    // The rows build on each other and must stay in this order. The gated show at 30 s records 30,
    // so the exit at 205 s still compares 30 with 200 and sets the flag. The next gated show
    // records 205 and counts 1; the exit then reuses 205 and counts 2, a further gated show counts
    // 3. With the allowance of three used up, the last two set the flag again and the count stays
    // at 3.
    const Step steps[] = {
        {"exit before any gated one compares with 0", true, 0, true, 0},
        {"gated before 200 s", false, 30, true, 0},
        {"exit after 200 s with the stale 30 s", true, 205, true, 0},
        {"gated after 200 s", false, 205, false, 1},
        {"exit reuses the recorded time", true, 205, false, 2},
        {"gated", false, 205, false, 3},
        {"gated past the count", false, 205, true, 3},
        {"exit past the count", true, 205, true, 3},
    };
    // The running time is real time: the game stands still all along.
    eng::E().time.SetTimeScale(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Runs only the time still missing. Frames of earlier steps may already have carried the
        // clock past the target, and the rows at 205 s repeat it.
        if (eng::E().time.realtimeSinceStartup() < s.runUntil)
            eng::E().RunFor(s.runUntil - eng::E().time.realtimeSinceStartup());
        // Cleared before each step, because the gate only sets it or leaves it alone; a value left
        // from the previous step would look like this step's result.
        AdIDs::Check_FocusAd = false;
        ReadyInterstitial();
        // Keeps the interval out of the question: each close restarts it, and the gated steps
        // would otherwise be held back.
        LocalSecondsSinceStart(20);
        if (s.exit)
            Facade().on_exit_AD();
        else
            Facade().on_GP_AD();
        eng::E().Frame();
        ASSERT_EQ(M().showingFormat(), AdFormat::Interstitial);
        EXPECT_EQ(AdIDs::Check_FocusAd, s.focusSet);
        EXPECT_EQ(Facade().temcountapopn, s.counted);
        // The ad must be closed before the next step, whose showingFormat check would otherwise
        // see this one.
        M().CloseAd();
        eng::E().Frame();
    }
}

TEST_F(InterstitialGate, VerboseGateLinesOnlyWithDebugLogs) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        SetUp();
        AdIDs::DebugLogs = debug;
        ReadyInterstitial();
        LocalSecondsSinceStart(15.9);
        Facade().on_GP_AD();
        LocalSecondsSinceStart(16);
        Facade().on_GP_AD();
        // Elapsed time is written in whole seconds, so the refused call at 15.9 s logs 15 and the
        // one at 16 s logs 16. The third line comes from the show that follows, where the app has
        // not yet run past its allowance.
        EXPECT_EQ(Logged("GetDaysPassed =15Time_IntAd =15"), debug);
        EXPECT_EQ(Logged("GetDaysPassed =16Time_IntAd =15"), debug);
        EXPECT_EQ(Logged("elseCheck_FocusAd = true"), debug);
        TearDown();
    }
}

// The mediation events write verbose "QV >> " lines only with DebugLogs; the lines the run
// relies on (SDK start, reward hand-off) are written either way.
TEST_F(AdFixture, MediationEventLinesAreVerboseOnly) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        SetUp();
        // Set before the run starts so that the lines written during the SDK start are covered as
        // well.
        AdIDs::DebugLogs = debug;
        StartRun();
        M().DeliverLoad(AdFormat::Interstitial);
        M().FailLoad(AdFormat::Rewarded, 204);
        eng::E().Frame();
        LocalSecondsSinceStart(20);
        Facade().on_GP_AD();
        eng::E().Frame();
        // The close handler writes the current local date, so the clock is fixed before CloseAd to
        // make that line predictable.
        eng::E().time.SetLocalNow(1798859045LL * eng::kTicksPerSecond);  // 2027-01-02 03:04:05
        M().CloseAd();
        eng::E().Frame();
        ReadyRewarded();
        Facade().ShowRewardedAd();
        eng::E().Frame();
        // Revenue is reported while the rewarded ad is still showing, before its close.
        M().PayRevenue(0.002);
        eng::E().Frame();
        M().CloseAd();
        eng::E().Frame();
        for (const char* line :
             {"QV >> interstitial loaded", "QV >> interstitial hidden", "QV >> rewarded displayed",
              "QV >> rewarded failed to load: NO_FILL", "QV >> rewarded revenue paid",
              "QV >> rewarded hidden", "current date is = 2027-01-02 03:04:05"})
            EXPECT_EQ(Logged(line), debug) << line;
        // Counts by the common prefix, so with DebugLogs off a mediation line missing from the
        // list above would also fail the test.
        EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Log, "QV >> ") > 0, debug);
        EXPECT_TRUE(Logged("Mediation SDK initialised"));
        EXPECT_TRUE(Logged("Manager Controller Give Reward."));
        TearDown();
    }
}

// A load error code, whether it moves the run to the second network, and the log line it must
// leave.
struct ErrorCase {
    int code;
    bool switches;
    const char* line;
};

TEST_F(InterstitialGate, LoadErrorCodesDecideTheNetworkForTheRun) {
    // Four codes count as network trouble and switch. The others keep the mediation network and
    // are logged by name where there is one, as NO_FILL for 204, or else by number, as -4242.
    const ErrorCase cases[] = {
        {-5603, true, "❌ Network related error detected"},
        {-5602, true, "❌ Network related error detected"},
        {-1, true, "❌ Network related error detected"},
        {-1000, true, "❌ Network related error detected"},
        {204, false, "Other error: NO_FILL"},
        {-4242, false, "Other error: -4242"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        int loads = M().CountCalls("interstitial load");
        ASSERT_TRUE(M().FailLoad(AdFormat::Interstitial, c.code));
        eng::E().Frame();
        EXPECT_EQ(AdIDs::AdmbOnly, c.switches);
        EXPECT_TRUE(Logged(c.line));
        // The bool compares as 1 or 0, so a switch must leave exactly one request in each format
        // on the second network, although only the interstitial failed.
        EXPECT_EQ(SecondFullScreen().pendingLoads(FullScreenFormat::Interstitial), c.switches);
        EXPECT_EQ(SecondFullScreen().pendingLoads(FullScreenFormat::Rewarded), c.switches);
        EXPECT_EQ(M().CountCalls("interstitial load"), loads);  // no new mediation request
        // The loading flag must be down again after a failure, since a raised one makes further
        // requests ask nothing.
        EXPECT_FALSE(Facade().isAdloading_inster);
        TearDown();
    }
}

TEST_F(InterstitialGate, AfterANetworkErrorInterstitialsGoToTheSecondNetwork) {
    M().FailLoad(AdFormat::Interstitial, -1000);
    eng::E().Frame();
    // The mediation network has an interstitial ready, so the zero shows below come from the
    // choice of network and not from a lack of ads.
    ReadyInterstitial();
    LocalSecondsSinceStart(20);
    Facade().on_GP_AD();
    EXPECT_EQ(M().CountCalls("interstitial show"), 0);
    // The switch's request is still loading, so the ad point asks for no second one.
    EXPECT_EQ(SecondFullScreen().CountCalls("second network interstitial load"), 1);
    EXPECT_EQ(SecondFullScreen().pendingLoads(FullScreenFormat::Interstitial), 1);
}

TEST_F(InterstitialGate, DisplayFailureRequestsANewAdAtOnce) {
    M().DeliverLoad(AdFormat::Interstitial);
    eng::E().Frame();
    // The delivered load has cleared the loading flag, so finding it set at the end proves that
    // the display failure started a new request.
    ASSERT_FALSE(Facade().isAdloading_inster);
    LocalSecondsSinceStart(20);
    Facade().on_GP_AD();
    eng::E().Frame();
    M().FailDisplay(-23);
    eng::E().Frame();
    EXPECT_TRUE(Facade().isAdloading_inster);
    EXPECT_EQ(M().pendingLoads(AdFormat::Interstitial), 1);
}

// With the gate object destroyed, both ad points run into the missing object. Each must catch that
// itself and write one plain log line, so two lines appear while the engine's error count stays
// the same.
TEST_F(InterstitialGate, MissingGateInsideAnAdPointIsLoggedAndGoesNoFurther) {
    eng::E().Destroy(Gate().gameObject());
    eng::E().Frame();
    int errors = eng::E().errorsLogged();
    EXPECT_NO_THROW(Facade().on_GP_AD());
    EXPECT_NO_THROW(Facade().on_exit_AD());
    EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Log, "ex-MissingObjectError: "), 2);
    EXPECT_EQ(eng::E().errorsLogged(), errors);
}

// Boots the engine by hand instead of using the fixture, because Ads_Purchase has to be set after
// the scene loads and before the first frame runs. It must therefore also shut the engine down
// itself.
TEST(AdsOffAtFirstFrame, NoSdkIsStartedAndNoAdPointCallsOne) {
    eng::Engine::Boot();
    qzcontent::InstallGame(eng::E());
    eng::E().LoadSceneNow(0);
    AdIDs::Ads_Purchase = true;
    eng::E().Frames(3);
    auto& facade = *Adscaller::instance;
    // Offline makes the test stricter: an ad point that got past the purchase switch would raise
    // the no-internet panel and stop time, which the time scale check at the end would catch.
    eng::E().device.internetReachability = eng::Reachability::NotReachable;
    facade.on_GP_AD();
    facade.on_pause_AD();
    facade.on_exit_AD();
    facade.on_levelselection();
    facade.on_fail_sucess_commercial_AD();
    EXPECT_FALSE(facade.ShowRewardedAd());
    eng::E().Frame();
    EXPECT_TRUE(sdk::MediationControl().calls().empty());
    EXPECT_TRUE(sdk::RevenueControl().calls().empty());
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
    eng::Engine::Shutdown();
}

TEST_F(AdFixture, StartsTheMediationSdkWithTheKeyAndTheRevenueSdk) {
    // Set before StartRun, because the key is handed over when the SDK is initialised.
    AdIDs::ApplovinKey = "configured-key";
    StartRun();
    EXPECT_TRUE(M().initializeCalled());
    EXPECT_EQ(M().sdkKey(), "configured-key");
    EXPECT_EQ(M().pendingLoads(sdk::AdFormat::Interstitial), 1);
    EXPECT_EQ(M().pendingLoads(sdk::AdFormat::Rewarded), 1);
    auto& rev = sdk::RevenueControl();
    // Compares the whole call list, so it fixes the order, pre-initialisation first, and rules out
    // extra calls.
    EXPECT_EQ(rev.calls(), (std::vector<std::string>{"revenue preinit", "revenue init"}));
    EXPECT_EQ(rev.appKey().size(), 16u);
    EXPECT_TRUE(rev.config().logEnabled);
    EXPECT_TRUE(rev.config().remoteConfigEnabled);
    EXPECT_FALSE(rev.config().debugMode);
}

// The initialised handler sets up each format only while it is on and the mediation network
// is still the choice.
TEST_F(AdFixture, InitialisedSdkSetsUpTheFormatsThatAreOn) {
    // A change made between the request to initialise and the SDK's answer, with the formats that
    // the answer should then set up.
    struct Case {
        const char* name;
        std::function<void()> beforeInitialised;
        bool interstitial, rewarded;
    };
    const Case cases[] = {
        {"both on", [] {}, true, true},
        {"interstitials off", [] { AdIDs::Check_AD_Int = false; }, false, true},
        {"rewarded off", [] { AdIDs::Check_AD_Vd = false; }, true, false},
        {"second network chosen after the start", [] { AdIDs::AdmbOnly = true; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        eng::E().Frames(3);  // the facade's first frame: the SDK is asked to initialise
        ASSERT_TRUE(M().initializeCalled());
        c.beforeInitialised();
        // This frame brings the initialised event, so the handler sees the switches as
        // beforeInitialised left them.
        eng::E().Frame();
        EXPECT_EQ(M().pendingLoads(AdFormat::Interstitial), c.interstitial ? 1 : 0);
        EXPECT_EQ(M().pendingLoads(AdFormat::Rewarded), c.rewarded ? 1 : 0);
        // One request per format at most: a second while one is in flight asks nothing.
        Facade().LoadInterstitial();
        Facade().LoadRewardedAd();
        // The expectation follows the format switches and not the case's own flags. With the
        // second network chosen, the handler requested nothing, but the direct calls above still
        // do, so the pending count goes from 0 to 1 there.
        EXPECT_EQ(M().pendingLoads(AdFormat::Interstitial), AdIDs::Check_AD_Int ? 1 : 0);
        EXPECT_EQ(M().pendingLoads(AdFormat::Rewarded), AdIDs::Check_AD_Vd ? 1 : 0);
        // A failed load reaches the facade only for a format it set up.
        M().FailLoad(AdFormat::Interstitial, 204);
        eng::E().Frame();
        // In the second-network case the direct call left a load that can fail, yet nothing is
        // logged, because the handler never set the format up.
        EXPECT_EQ(Logged("Other error: NO_FILL"), c.interstitial);
        TearDown();
    }
}

TEST_F(AdFixture, SecondNetworkAloneLeavesTheMediationSdkAlone) {
    // Chosen before the start here, so the mediation SDK is not even initialised, while the
    // revenue SDK still gets its two start calls.
    AdIDs::AdmbOnly = true;
    StartAdLayer();  // the SDK start alone: the menu's banner arrangement calls the facade
    EXPECT_TRUE(M().calls().empty());
    EXPECT_EQ(sdk::RevenueControl().calls().size(), 2u);
}

TEST_F(AdFixture, StoreLinksTestNothing) {
    eng::E().Frames(2);  // the reader creates the facade
    AdIDs::Ads_Purchase = true;
    Offline();
    // Called before Account_Name is given a value, so the first expected address ends right after
    // "pub:". The second carries the name as it stands, space included.
    Facade().moreapps_Link();
    AdIDs::Account_Name = "Some Publisher";
    Facade().moreapps_Link();
    Facade().rateus_Link();
    EXPECT_EQ(
        eng::E().device.openedUrls(),
        (std::vector<std::string>{"market://search?q=pub:", "market://search?q=pub:Some Publisher",
                                  "market://details?id=com.qz.constructiongame"}));
}

}  // namespace

namespace {

// The gates read their configured values, which the configuration documents set; each bound is
// strict (an interval of exactly the configured seconds, or a running time of exactly the
// allowance, is not yet past it).
TEST_F(InterstitialGate, GatesFollowConfiguredValuesWithStrictBounds) {
    // The three configured values, the shows already counted, both clocks at the call, and what
    // must follow. The local clock drives the interval and the real one the app-open allowance.
    struct Case {
        const char* name;
        int intervalSeconds, allowanceSeconds, allowanceCount, countedBefore;
        double localSeconds, realSeconds;
        bool shown, focusSet;
        int counted;
    };
    // Both clocks are compared in whole seconds. With an interval of 40, 40.9 s counts as 40 and
    // is refused, while 41 s shows. With an allowance of 200, 200.5 s counts as 200 and still sets
    // the flag, while 201.5 s counts as 201 and adds to the count. A refused show touches neither
    // flag nor count.
    const Case cases[] = {
        {"configured interval, not passed", 40, 200, 3, 0, 40.9, 0, false, false, 0},
        {"configured interval, passed", 40, 200, 3, 0, 41, 0, true, true, 0},
        {"running exactly the allowance", 15, 200, 3, 0, 20, 200.5, true, true, 0},
        {"running past the allowance", 15, 200, 3, 0, 20, 201.5, true, false, 1},
        {"configured allowance time", 15, 100, 3, 0, 20, 101.5, true, false, 1},
        {"configured count used up", 15, 200, 1, 1, 20, 201.5, true, true, 1},
        {"configured count left", 15, 200, 5, 3, 20, 201.5, true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Written after SetUp so that the fresh start does not replace them.
        AdIDs::Time_IntAd = c.intervalSeconds;
        AdIDs::Time_OpnAd = c.allowanceSeconds;
        AdIDs::Num_OpnAd = c.allowanceCount;
        Facade().temcountapopn = c.countedBefore;
        // Runs only what is missing to reach the wanted running time; zero leaves the app just
        // started.
        if (c.realSeconds > 0)
            eng::E().RunFor(c.realSeconds - eng::E().time.realtimeSinceStartup());
        // Cleared after the run-up and just before the call, so a set flag can only come from this
        // attempt.
        AdIDs::Check_FocusAd = false;
        ReadyInterstitial();
        LocalSecondsSinceStart(c.localSeconds);
        Facade().on_GP_AD();
        eng::E().Frame();
        EXPECT_EQ(M().showingFormat() == AdFormat::Interstitial, c.shown);
        EXPECT_EQ(AdIDs::Check_FocusAd, c.focusSet);
        EXPECT_EQ(Facade().temcountapopn, c.counted);
        TearDown();
    }
}

}  // namespace

namespace {

// The exit gate writes its interval line only when the second network serves; on the mediation
// network it writes the app-open allowance's line instead.
TEST_F(InterstitialGate, ExitGateVerboseLinesDependOnTheServingNetwork) {
    for (bool secondNetwork : {false, true}) {
        SCOPED_TRACE(secondNetwork);
        SetUp();
        AdIDs::DebugLogs = true;
        AdIDs::AdmbOnly = secondNetwork;
        // An interstitial is made ready on both networks, so AdmbOnly alone decides which one
        // serves.
        ReadyInterstitial();
        Second().RequestInterstitial_MN();
        ASSERT_TRUE(SecondFullScreen().DeliverLoad(FullScreenFormat::Interstitial));
        eng::E().Frame();
        ASSERT_TRUE(Second().checkisinterstitial);
        // 7 s is well inside the 15 s interval. The exit point shows on either network all the
        // same, so the interval line only reports and does not hold the ad back.
        LocalSecondsSinceStart(7);
        Facade().on_exit_AD();
        EXPECT_EQ(Logged("GetDaysPassed =7Time_IntAd =15"), secondNetwork);
        EXPECT_EQ(Logged("elseCheck_FocusAd = true"), !secondNetwork);
        if (secondNetwork)
            EXPECT_EQ(SecondFullScreen().showingFormat(), FullScreenFormat::Interstitial);
        else
            EXPECT_EQ(M().CountCalls("interstitial show"), 1);
        TearDown();
    }
}

}  // namespace
