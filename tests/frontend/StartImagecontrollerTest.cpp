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

TEST_F(StartSequenceTest, PollRunsEverySecondUntilTheEndStepWhichCancelsItFirst) {
    Enter();
    RunToGameTime(0.9);
    EXPECT_EQ(sdk::Consent().reads(), 0);
    RunToGameTime(13.5);
    EXPECT_EQ(sdk::Consent().reads(), 13);
    // Required from here: the poll due with the 14 s load must not pause the menu.
    SetConsent(S::Required);
    ASSERT_TRUE(RunToMenu(1));
    EXPECT_EQ(sdk::Consent().reads(), 13);
    eng::E().RunFor(2);
    EXPECT_EQ(TimeScale(), 1);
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
        bool banners;
        std::vector<std::string> timeline;
    };
    const Case cases[] = {
        // Showing banner 2 hides the mediation banner (both stand at the top), which the end
        // step then shows again.
        {true,
         {"log: CheckisBanner2True", "ad: second banner show top", "log: CheckisBannerTrue",
          "ad: banner hide", "log: CheckisBannerTrue", "ad: banner show", "ad: mrec hide",
          "ad: second mrec hide bottom-left", "scene: StubMenu"}},
        {false, {"ad: mrec hide", "ad: second mrec hide bottom-left", "scene: StubMenu"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.banners);
        TearDown();
        SetUp();
        AdIDs::DebugLogs = true;
        Enter();
        // As the ad-configuration reader creates them during the sequence.
        eng::E().Spawn(qzcontent::MakeAdCaller());
        RunToGameTime(10);
        AdmobMedAdscaller::Instance->checkisbanner2 = c.banners;
        Adscaller::instance->checkisbanner = c.banners;
        EXPECT_EQ(EndStep(), c.timeline);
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
