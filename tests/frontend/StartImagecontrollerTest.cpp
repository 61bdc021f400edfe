// The start scene's logo timeline, its connection tests, the consent wait and the end step.
#include "StartSequenceFixture.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "content/AdObjects.h"
#include "platform/sdk/MediationStandIn.h"

namespace {

using S = sdk::ConsentStatus;

TEST_F(StartSequenceTest, FirstEntryPlaysTheImageTimelineOnGameTime) {
    Enter();
    EXPECT_FALSE(Obj("PrivacyObj").activeSelf());
    EXPECT_TRUE(Obj("AddLoder").activeSelf());
    EXPECT_TRUE(Obj("NativeBan").activeSelf());
    EXPECT_EQ(Snapshot(), "startimage=1 rend1=0 rend2=0 startimage+fadeout");
    struct Step {
        double at;
        const char* after;
    };
    const Step steps[] = {
        {2, "startimage=1 rend1=1 rend2=0 rend1+fadeout"},
        {4, "startimage=1 rend1=1 rend2=1 startimage+fadeout rend2+fadeout"},
        {6, "startimage=1 rend1=0 rend2=0"},
        {8, "startimage=1 rend1=1 rend2=0 rend1+fadeout rend2+fadein"},
        {11, "startimage=0 rend1=1 rend2=1 rend2+fadeout"},
    };
    std::string state = "startimage=1 rend1=0 rend2=0";
    for (auto& s : steps) {
        SCOPED_TRACE(s.at);
        RunToGameTime(s.at - 0.1);
        EXPECT_EQ(Snapshot(), state);  // nothing before the step is due
        RunToGameTime(s.at);
        EXPECT_EQ(Snapshot(), s.after);
        state = std::string(s.after).substr(0, state.size());
    }
    RunToGameTime(13.9);
    EXPECT_FALSE(OnMenu());
    RunToGameTime(14);
    EXPECT_TRUE(OnMenu());
    EXPECT_EQ(eng::E().device.sleepTimeout, -1);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(StartSequenceTest, ConnectionIsTestedAtZeroTwoSixElevenAndFourteenSeconds) {
    const std::pair<double, bool> cases[] = {{0, true},  {2, true},  {4, false}, {6, true},
                                             {8, false}, {11, true}, {14, true}};
    for (auto [at, tested] : cases) {
        SCOPED_TRACE(at);
        TearDown();
        SetUp();
        Enter();
        RunToGameTime(at - 0.1);
        Offline();
        if (at == 0)
            eng::E().Frame();
        else
            RunToGameTime(at);
        EXPECT_EQ(NoInternetShown(), tested);
        EXPECT_EQ(TimeScale(), tested ? 0 : 1);
    }
}

TEST_F(StartSequenceTest, OfflineAtTheFirstFrameHoldsEverythingUntilOkOnline) {
    Offline();
    Enter();
    eng::E().Frame();
    ASSERT_TRUE(NoInternetShown());
    int reads = sdk::Consent().reads();
    double pausedAt = GameTime();
    eng::E().RunFor(30);
    EXPECT_EQ(GameTime(), pausedAt);
    EXPECT_EQ(sdk::Consent().reads(), reads);  // the poll runs on game time
    EXPECT_FALSE(Obj("rend1").activeSelf());
    Online();
    eng::Click("wifi_okbtn");
    RunToGameTime(2);
    EXPECT_TRUE(Obj("rend1").activeSelf());
    EXPECT_TRUE(RunToMenu(13));
    EXPECT_DOUBLE_EQ(GameTime(), 14);
}

TEST_F(StartSequenceTest, OfflineOnlyAtTheEndStillLoadsTheMenuUnderThePanel) {
    Enter();
    RunToGameTime(13.9);
    Offline();
    RunToGameTime(14);
    EXPECT_TRUE(OnMenu());
    EXPECT_TRUE(NoInternetShown());  // the gate outlives the start scene
}

TEST_F(StartSequenceTest, ConsentRequiredAtTheThreeSecondPollHoldsTheGameOnRealTime) {
    Enter();
    RunToGameTime(2.5);
    SetConsent(S::Required);
    RunToGameTime(3);
    ASSERT_EQ(TimeScale(), 0);
    EXPECT_TRUE(Obj("rend1").activeSelf());  // 2 s step ran before the pause
    int reads = sdk::Consent().reads();
    double real = eng::E().time.realtimeSinceStartup();
    eng::E().RunFor(5);
    EXPECT_DOUBLE_EQ(GameTime(), 3);
    EXPECT_FALSE(Obj("rend2").activeSelf());
    EXPECT_EQ(sdk::Consent().reads() - reads, 5);  // once per real second, the poll stopped
    SetConsent(S::NotRequired);                    // anything but obtained keeps waiting
    eng::E().RunFor(2);
    EXPECT_EQ(TimeScale(), 0);
    SetConsent(S::Obtained);
    for (int i = 0; i < 20 && TimeScale() == 0; ++i)
        eng::E().Frame();
    ASSERT_EQ(TimeScale(), 1);
    EXPECT_GT(eng::E().time.realtimeSinceStartup() - real, 7);
    double resumedAt = GameTime();
    RunToGameTime(resumedAt + 0.9);
    EXPECT_FALSE(Obj("rend2").activeSelf());
    RunToGameTime(resumedAt + 1);
    EXPECT_TRUE(Obj("rend2").activeSelf());
    int readsAtResume = sdk::Consent().reads();
    ASSERT_TRUE(RunToMenu(12));
    EXPECT_DOUBLE_EQ(GameTime() - resumedAt, 11);
    EXPECT_EQ(sdk::Consent().reads(), readsAtResume);  // the poll is not restarted
    EXPECT_EQ(TimeScale(), 1);
}

// Required from just before the 14 s poll: the poll falls due in the frame of the end step and
// must neither pause the menu nor hold it. At 16.667 ms frames the chained end step is due about
// 0.2 ms after the poll, at 0.1 s frames both at 14 s; either way the end step goes first.
TEST_F(StartSequenceTest, PollDueWithTheEndStepNeverPausesTheMenu) {
    for (eng::Ticks frame : {eng::Ticks{100'000}, eng::Ticks{16'667}}) {
        SCOPED_TRACE(frame);
        TearDown();
        BootWithStubMenu(qzcontent::BuildStartSequenceScene, frame);
        Enter();
        while (GameTime() < 0.9)
            eng::E().Frame();
        EXPECT_EQ(sdk::Consent().reads(), 0);
        while (GameTime() < 13.5)
            eng::E().Frame();
        EXPECT_EQ(sdk::Consent().reads(), 13);
        SetConsent(S::Required);
        for (int i = 0; i < 100 && !OnMenu(); ++i)
            eng::E().Frame();
        ASSERT_TRUE(OnMenu());
        EXPECT_EQ(sdk::Consent().reads(), 13);
        eng::E().RunFor(2);
        EXPECT_EQ(TimeScale(), 1);
    }
}

// What the poll does with each status it reads at 3 s, with banner 1 loaded or not: only
// "required" pauses (and hides a loaded banner 1 first); anything else lets the poll go on.
TEST_F(StartSequenceTest, PollPausesOnlyForRequiredAndHidesALoadedBanner1First) {
    struct Case {
        S status;
        bool banner1;
        bool paused;
        int banner1Hides;
    };
    const Case cases[] = {
        {S::Required, true, true, 1},  {S::Required, false, true, 0},
        {S::Obtained, true, false, 0}, {S::NotRequired, true, false, 0},
        {S::Unknown, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.status)) + (c.banner1 ? " loaded" : ""));
        TearDown();
        SetUp();
        Enter();
        eng::E().Spawn(qzcontent::MakeAdCaller());
        RunToGameTime(2.5);  // the second network has started and created banner 1's view
        AdmobMedAdscaller::Instance->checkisbanner1 = c.banner1;
        SetConsent(c.status);
        int hides = eng::E().trace.Count(eng::TraceKind::Ad, "second banner hide bottom-right");
        RunToGameTime(3);
        EXPECT_EQ(TimeScale(), c.paused ? 0 : 1);
        EXPECT_EQ(
            eng::E().trace.Count(eng::TraceKind::Ad, "second banner hide bottom-right") - hides,
            c.banner1Hides);
        int reads = sdk::Consent().reads();
        eng::E().RunFor(2);
        // Polled on: two more reads; held: the re-check reads once per real second as well.
        EXPECT_EQ(sdk::Consent().reads() - reads, 2);
        EXPECT_EQ(GameTime() > 3.5, !c.paused);
    }
}

// Consent reads required in the frame where the 2 s connection test finds the device offline:
// both pause. The no-internet panel's OK resumes whatever paused the game, but the consent hold
// takes the game back at once, and the sequence waits until consent is obtained.
TEST_F(StartSequenceTest, ConsentHoldOutlastsTheNoInternetPanelsOk) {
    Enter();
    RunToGameTime(1.5);
    SetConsent(S::Required);
    Offline();
    RunToGameTime(2);
    ASSERT_TRUE(NoInternetShown());
    ASSERT_EQ(TimeScale(), 0);
    Online();
    eng::Click("wifi_okbtn");
    EXPECT_FALSE(NoInternetShown());
    eng::E().Frame();
    EXPECT_EQ(TimeScale(), 0);
    double heldAt = GameTime();
    eng::E().RunFor(30);
    EXPECT_EQ(GameTime(), heldAt);
    EXPECT_FALSE(OnMenu());
    EXPECT_FALSE(Obj("rend2").activeSelf());
    SetConsent(S::Obtained);
    eng::E().RunFor(1.1);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(RunToMenu(13));
    EXPECT_EQ(TimeScale(), 1);
}

// The same double pause, undone the other way round: consent obtained while the no-internet
// panel is still up leaves the game paused behind the panel until its OK online.
TEST_F(StartSequenceTest, ConsentObtainedBehindTheNoInternetPanelLeavesItsPause) {
    // The panel has a canvas per orientation; either one up holds the pause.
    for (auto [orientation, canvas] :
         {std::pair{1, "WifiCanvasportrait"}, std::pair{3, "WifiCanvasLandscape"}}) {
        SCOPED_TRACE(canvas);
        TearDown();
        SetUp();
        eng::E().device.SetOrientation(orientation);
        Enter();
        RunToGameTime(1.5);
        SetConsent(S::Required);
        Offline();
        RunToGameTime(2);
        ASSERT_TRUE(Obj(canvas).activeSelf());
        double pausedAt = GameTime();
        SetConsent(S::Obtained);
        eng::E().RunFor(3);
        EXPECT_EQ(TimeScale(), 0);
        EXPECT_EQ(GameTime(), pausedAt);
        EXPECT_TRUE(Obj(canvas).activeSelf());
        Online();
        eng::Click("wifi_okbtn");
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_TRUE(RunToMenu(13));
        EXPECT_EQ(TimeScale(), 1);
    }
}

// The 4 s step asks the second network for an app-open ad only when app-open ads are on.
TEST_F(StartSequenceTest, FourSecondStepLoadsAnAppOpenAdOnlyWhenSwitchedOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        TearDown();
        SetUp();
        AdIDs::checkopen_ad = on;
        Enter();
        RunToGameTime(3.9);
        EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Ad, "second network app-open load"), 0);
        RunToGameTime(4);
        EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Ad, "second network app-open load"),
                  on ? 1 : 0);
        EXPECT_TRUE(Obj("rend2").activeSelf());  // the rest of the step runs either way
    }
}

TEST_F(StartSequenceTest, LaterEntryLoadsTheMenuAtOnceAndShowsNothing) {
    Enter();
    ASSERT_TRUE(RunToMenu(15));
    size_t recorded = eng::E().record.size();
    eng::E().LoadScene(0);
    eng::E().Frame();
    ASSERT_EQ(eng::E().activeSceneName(), "Startup");
    EXPECT_FALSE(Obj("startimage").activeSelf());
    EXPECT_TRUE(Obj("PrivacyObj").activeSelf());  // untouched
    EXPECT_FALSE(Controller().IsInvoking());
    for (size_t i = recorded; i < eng::E().record.size(); ++i)
        EXPECT_EQ(eng::E().record[i].find("animator"), std::string::npos) << eng::E().record[i];
    eng::E().Frame();
    EXPECT_TRUE(OnMenu());
}

// The end step's timeline (ad calls, its verbose lines, the scene load, errors) from 13.9 s.
class EndStepTest : public StartSequenceTest {
  protected:
    std::vector<std::string> EndStep() {
        RunToGameTime(13.9);
        size_t from = eng::E().trace.entries().size();
        RunToGameTime(14);
        std::vector<std::string> out;
        auto& all = eng::E().trace.entries();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].kind != eng::TraceKind::Log || all[i].text.rfind("CheckisBanner", 0) == 0)
                out.push_back(std::string(eng::TraceKindName(all[i].kind)) + ": " + all[i].text);
        return out;
    }
};

TEST_F(EndStepTest, WithoutAdObjectsOnlyTheSceneLoads) {
    Enter();
    EXPECT_EQ(EndStep(), std::vector<std::string>{"scene: StubMenu"});
}

TEST_F(EndStepTest, WithAdObjectsTheBannersAreArrangedBeforeTheLoad) {
    struct Case {
        const char* name;
        bool banner1, banner2, banner;
        std::vector<std::string> timeline;
        bool facade = true;  // else the second-network caller alone
        bool verbose = true;
    };
    const std::vector<std::string> rectanglesAndLoad{
        "ad: mrec hide", "ad: second mrec hide bottom-left", "scene: StubMenu"};
    auto then = [&](std::vector<std::string> first) {
        first.insert(first.end(), rectanglesAndLoad.begin(), rectanglesAndLoad.end());
        return first;
    };
    const Case cases[] = {
        // Showing banner 2 hides the mediation banner (both stand at the top), which the end
        // step then shows again.
        {"all loaded", true, true, true,
         then({"ad: second banner hide bottom-right", "log: CheckisBanner2True",
               "ad: second banner show top", "log: CheckisBannerTrue", "ad: banner hide",
               "log: CheckisBannerTrue", "ad: banner show"})},
        // Banner 2 not loaded: not shown, so the mediation banner is not taken down.
        {"mediation banner only", false, false, true,
         then({"log: CheckisBannerTrue", "ad: banner show"})},
        {"nothing loaded", false, false, false, rectanglesAndLoad},
        {"all loaded, quiet", true, true, true,
         then({"ad: second banner hide bottom-right", "ad: second banner show top",
               "ad: banner hide", "ad: banner show"}),
         true, false},
        // Without a facade its steps are skipped, and the menu still loads.
        {"second network alone",
         true,
         true,
         false,
         {"ad: second banner hide bottom-right", "log: CheckisBanner2True",
          "ad: second banner show top", "ad: second mrec hide bottom-left", "scene: StubMenu"},
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AdIDs::DebugLogs = c.verbose;
        Enter();
        // As the ad-configuration reader creates them during the sequence.
        eng::E().Spawn(c.facade ? qzcontent::MakeAdCaller() : qzcontent::MakeSecondNetworkCaller());
        RunToGameTime(10);
        AdmobMedAdscaller::Instance->checkisbanner1 = c.banner1;
        AdmobMedAdscaller::Instance->checkisbanner2 = c.banner2;
        if (c.facade) Adscaller::instance->checkisbanner = c.banner;
        EXPECT_EQ(EndStep(), c.timeline);
        EXPECT_EQ(eng::E().errorsLogged(), 0);
    }
}

TEST_F(StartSequenceTest, AgreeRestartsTheImagesAndLoadsTheMenuSixteenSecondsLater) {
    Enter();
    Controller().CancelInvoke();  // the first entry's timeline set aside: only the press drives
    Obj("PrivacyObj").SetActive(true);
    RunToGameTime(0.5);
    Obj("startimage").SetActive(false);
    Snapshot();
    size_t from = eng::E().trace.entries().size();
    eng::Click("AgreeButton");
    std::vector<std::string> prefs;
    for (size_t i = from; i < eng::E().trace.entries().size(); ++i)
        if (eng::E().trace.entries()[i].kind == eng::TraceKind::Pref)
            prefs.push_back(eng::E().trace.entries()[i].text);
    EXPECT_EQ(prefs, (std::vector<std::string>{"Skip_Button=0", "GDPRConsentAd=1"}));
    EXPECT_FALSE(Obj("PrivacyObj").activeSelf());
    EXPECT_TRUE(Obj("AddLoder").activeSelf());
    EXPECT_EQ(Snapshot(), "startimage=1 rend1=0 rend2=0 startimage+fadeout");

    RunToGameTime(1.4);
    EXPECT_EQ(sdk::Consent().reads(), 0);
    RunToGameTime(1.5);
    EXPECT_EQ(sdk::Consent().reads(), 1);
    RunToGameTime(6.4);
    EXPECT_EQ(Snapshot(), "startimage=1 rend1=0 rend2=0");  // no 2 s step on this path
    RunToGameTime(6.5);
    EXPECT_EQ(Snapshot(), "startimage=1 rend1=0 rend2=1 startimage+fadeout rend2+fadeout");
    RunToGameTime(16.4);
    EXPECT_FALSE(OnMenu());
    RunToGameTime(16.5);
    EXPECT_TRUE(OnMenu());
}

TEST_F(StartSequenceTest, PrivacyButtonOpensTheConfiguredAddress) {
    Enter();
    Controller().privacyUrl = "https://example.test/privacy";
    Obj("PrivacyObj").SetActive(true);
    eng::Click("PrivacyButton");
    EXPECT_EQ(eng::E().device.openedUrls(),
              std::vector<std::string>{"https://example.test/privacy"});
}

TEST_F(StartSequenceTest, NativeBanRunSwitchesTheNativeBannerOn) {
    Enter();
    Obj("NativeBan").SetActive(false);
    Controller().On_NativeBanRun();
    EXPECT_TRUE(Obj("NativeBan").activeSelf());
}

}  // namespace
