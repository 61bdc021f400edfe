// Rewarded ads through the facade and the reward hand-off.
#include <functional>

#include "AdFixture.h"
#include "ads/RewardedVideoCaller.h"
#include "platform/Ui.h"
#include "platform/sdk/SecondNetworkFullScreenStandIn.h"

namespace {

using sdk::AdFormat;

// Starts the ad layer on top of the base fixture, so each test begins with ads already running.
// The tests act through Facade() or HandOff(), play the SDK's part through M(), and run a Frame()
// after an SDK answer before they check its effects.
class Rewarded : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        // Counts the SDK calls from the ad layer's start: the menu's banner arrangement at 14 s
        // would add its own.
        StartAdLayer();
    }
    static MainAdsManagerController& HandOff() { return *MainAdsManagerController::instance; }
};

// Counts reward calls; optionally clears the reward event from inside its handler.
class RewardProbe : public eng::Component {
  public:
    // Static, so one count covers all probes and can still be read after a probe is destroyed. It
    // also survives from test to test, which is why tests set it to 0 before raising rewards.
    static inline int calls = 0;
    // -1 means no reward has arrived yet, which keeps that case apart from a reward that arrived
    // with zero events logged.
    static inline int impressionsSeenAtReward = -1;
    bool clearsEvent = false;
    void OnReward() {
        ++calls;
        // Takes the size of the whole analytics list, not just impressions, so the number only
        // means something if the test emptied the service first.
        impressionsSeenAtReward = static_cast<int>(sdk::Analytics().events().size());
        if (clearsEvent) MainAdsManagerController::removeall_rewardevent();
    }
};

// Spawns a probe and returns a reference that tests false once the probe is destroyed. With keep
// the object survives scene loads; without it the object goes away with its scene. Moving obj
// hands over ownership and leaves the object in place, so p is still usable afterwards.
eng::Ref<RewardProbe> SpawnProbe(const std::string& name, bool keep, bool clears = false) {
    auto obj = eng::MakeObject(name);
    auto& p = obj->AddComponent<RewardProbe>();
    p.clearsEvent = clears;
    eng::Object& o = eng::E().Spawn(std::move(obj));
    if (keep) eng::E().DontDestroyOnLoad(o);
    return p.self<RewardProbe>();
}

TEST_F(Rewarded, MediationRewardIsGrantedOnTheRevenueReportBeforeTheReport) {
    sdk::Analytics() = sdk::AnalyticsService();  // only the ad's own events from here
    RewardProbe::calls = 0;
    MainAdsManagerController::removeall_rewardevent();
    MainAdsManagerController::subscribe(SpawnProbe("probe", true), &RewardProbe::OnReward);
    ReadyRewarded();
    ASSERT_TRUE(Facade().ShowRewardedAd());
    EXPECT_TRUE(AdIDs::Check_FocusAd);
    eng::E().Frame();
    ASSERT_EQ(M().showingFormat(), AdFormat::Rewarded);

    M().PayRevenue(0.004);  // the reward-received event never comes
    eng::E().Frame();
    EXPECT_EQ(RewardProbe::calls, 1);
    // Zero events at the moment of the reward proves the order: the handler ran first and
    // ad_impression was logged after it.
    EXPECT_EQ(RewardProbe::impressionsSeenAtReward, 0);
    ASSERT_EQ(sdk::Analytics().events().size(), 1u);
    const auto& ev = sdk::Analytics().events()[0];
    EXPECT_EQ(ev.name, "ad_impression");
    std::vector<std::string> names;
    for (auto& p : ev.params)
        names.push_back(p.name);
    // The order is part of the check, because the lines below read ad_format at index 3 and value
    // at index 4.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(ev.params[3].value), "REWARDED");
    EXPECT_DOUBLE_EQ(std::get<double>(ev.params[4].value), 0.004);
    ASSERT_EQ(sdk::RevenueControl().impressions().size(), 1u);
    const auto& imp = sdk::RevenueControl().impressions()[0];
    EXPECT_EQ(imp.adType, static_cast<int>(Adscaller::AdType::Rewarded_Video_Ads));
    // The revenue of one impression is scaled to a thousand: 0.004 * 1000 = 4.0.
    EXPECT_DOUBLE_EQ(imp.ecpm, 4.0);
    EXPECT_EQ(imp.adId, kRewardUnit);
    EXPECT_TRUE(Logged("Ad Type ::::::::::::::::::::::::::Rewarded_Video_Ads"));
}

TEST_F(Rewarded, NotReadyGivesFalseAndAsksAgainEachTime) {
    // Taken as a baseline because loads may already have been counted before this point. Two
    // refused shows must add exactly two.
    int loads = M().CountCalls("rewarded load");
    EXPECT_FALSE(Facade().ShowRewardedAd());
    EXPECT_FALSE(Facade().ShowRewardedAd());
    EXPECT_EQ(M().CountCalls("rewarded load"), loads + 2);
    EXPECT_FALSE(AdIDs::Check_FocusAd);
}

// Both ends of a shown ad request the next one; only a close brings the banner back.
TEST_F(Rewarded, CloseShowsTheLoadedBannerAgainAndRequestsTheNext) {
    for (bool closes : {true, false}) {
        SCOPED_TRACE(closes ? "closed" : "display failed");
        // gtest has already run SetUp once and runs TearDown again after the body, so both must
        // tolerate repeated calls. Each round needs fresh counters, since the checks below expect
        // absolute counts.
        SetUp();
        Facade().checkisbanner = true;
        ReadyRewarded();
        Facade().ShowRewardedAd();
        EXPECT_EQ(M().CountCalls("banner hide"), 1);
        eng::E().Frame();
        ASSERT_TRUE(closes ? M().CloseAd() : M().FailDisplay(-23));
        eng::E().Frame();
        EXPECT_EQ(M().CountCalls("banner show"), closes ? 1 : 0);
        EXPECT_EQ(M().pendingLoads(AdFormat::Rewarded), 2);
        TearDown();
    }
}

TEST_F(Rewarded, UnsupportedFormatFailsAfterTheAnalyticsEvent) {
    sdk::AdInfo info{"u", "NATIVE", "net", 0.01};
    // EXPECT_THROW checks only the type, so the inner try compares the message and rethrows for
    // the outer check to see.
    EXPECT_THROW(
        {
            try {
                Facade().SolarEngineRevenue(info);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Unsupported ad format: NATIVE");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_TRUE(sdk::RevenueControl().impressions().empty());
}

// The run on the second network with a loaded rewarded ad that the SDK can or cannot show.
void HoldSecondNetworkVideo(bool canShow) {
    AdIDs::AdmbOnly = true;
    AdmobMedAdscaller::Instance->RequestVideo();
    sdk::second::FullScreenControl().DeliverLoad(sdk::second::FullScreenFormat::Rewarded);
    eng::E().Frame();
    sdk::second::FullScreenControl().rewardedCanShow = canShow;
}

// One row of the panel table. setup runs after a fresh SetUp, and result is both the expected
// return value and the expected Check_FocusAd.
struct VideoCase {
    const char* name;
    std::function<void()> setup;
    bool result;
    bool noInternet, noAd;
};

TEST_F(Rewarded, ShowAdVideoAnswersAndRaisesTheRightPanel) {
    const VideoCase cases[] = {
        {"all ads off",
         [] {
             // Also offline, so the row fails if connectivity is tested before the ads switch: no
             // panel may appear when ads are off.
             AdIDs::Ads_Purchase = true;
             Offline();
         },
         false, false, false},
        {"rewarded off",
         [] {
             AdIDs::Check_AD_Vd = false;
             Offline();
         },
         false, false, false},
        {"offline",
         [] {
             // An ad is ready too, which shows that a missing connection wins over a loaded ad.
             Offline();
             ReadyRewarded();
         },
         false, true, false},
        {"nothing ready", [] {}, false, false, true},
        {"ready", ReadyRewarded, true, false, false},
        {"second network, nothing loaded", [] { AdIDs::AdmbOnly = true; }, false, false, true},
        {"second network loaded", [] { HoldSecondNetworkVideo(true); }, true, false, false},
        {"second network loaded but nothing shows", [] { HoldSecondNetworkVideo(false); }, false,
         false, true},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup();
        EXPECT_EQ(HandOff().show_AD_Video(), c.result);
        EXPECT_EQ(NoInternetShown(), c.noInternet);
        EXPECT_EQ(ActiveSelf("PanelNoAdPortrait"), c.noAd);
        EXPECT_FALSE(ActiveSelf("PanelNoAdLandscape"));
        // Time stops only with the no-internet panel; the no-ad panel leaves it running at 1.
        EXPECT_FLOAT_EQ(eng::E().time.timeScale(), c.noInternet ? 0.0f : 1.0f);
        EXPECT_EQ(AdIDs::Check_FocusAd, c.result);
        TearDown();
    }
}

TEST_F(Rewarded, ShowAdVideoCatchesAMissingFacade) {
    eng::E().Destroy(Facade().gameObject());
    // Lets the destruction take effect before the call that needs the facade.
    eng::E().Frame();
    EXPECT_FALSE(HandOff().show_AD_Video());
    EXPECT_TRUE(Logged("ex-MissingObjectError: "));
    EXPECT_TRUE(Logged("NoAd"));
}

TEST_F(Rewarded, HandlerThatClearsTheEventAndASecondHandlerBothRunOnce) {
    RewardProbe::calls = 0;
    MainAdsManagerController::subscribe(SpawnProbe("clearing", true, true), &RewardProbe::OnReward);
    MainAdsManagerController::subscribe(SpawnProbe("second", true), &RewardProbe::OnReward);
    MainAdsManagerController::give_Reward();
    // The first handler empties the event while it is being raised, yet the second still runs in
    // that same raise.
    EXPECT_EQ(RewardProbe::calls, 2);
    MainAdsManagerController::give_Reward();
    // Nothing is subscribed any more, so the count stays at 2, while the log line below is still
    // written for both calls.
    EXPECT_EQ(RewardProbe::calls, 2);
    EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Log, "Manager Controller Give Reward."), 2);
}

// The event keeps its handlers: one that does not clear it hears every later reward.
TEST_F(Rewarded, HandlerThatDoesNotClearTheEventHearsEveryReward) {
    RewardProbe::calls = 0;
    MainAdsManagerController::subscribe(SpawnProbe("kept", true), &RewardProbe::OnReward);
    MainAdsManagerController::give_Reward();
    MainAdsManagerController::give_Reward();
    EXPECT_EQ(RewardProbe::calls, 2);
    EXPECT_FALSE(MainAdsManagerController::videocomplete.empty());
}

TEST_F(Rewarded, HandlerDestroyedByASceneReloadIsNotCalled) {
    RewardProbe::calls = 0;
    auto gone = SpawnProbe("in-scene", false);
    MainAdsManagerController::subscribe(gone, &RewardProbe::OnReward);
    eng::E().LoadScene(qzcontent::kMainMenuScene);
    eng::E().Frame();
    // Confirms that the probe is really gone; otherwise a count of 0 would not show that a dead
    // handler is skipped.
    ASSERT_FALSE(gone);
    MainAdsManagerController::give_Reward();
    EXPECT_EQ(RewardProbe::calls, 0);
}

TEST_F(Rewarded, RewardedVideoCallerAddsFiveHundredPerReward) {
    auto obj = eng::MakeObject("RewardButton");
    auto& text = obj->CreateChild("Rewardtext").AddComponent<eng::Text>();
    auto& caller = obj->AddComponent<RewardedVideoCaller>();
    caller.Rewardtext = text.self<eng::Text>();
    eng::E().Spawn(std::move(obj));
    // A handler left from an earlier request that never got its reward: the button's request
    // clears it first.
    RewardProbe::calls = 0;
    MainAdsManagerController::subscribe(SpawnProbe("stale", true), &RewardProbe::OnReward);
    // Each round pays one reward of 500, so two rounds give 1000. The reward comes with the
    // revenue report, and the close ends that ad before the next round.
    for (int i = 0; i < 2; ++i) {
        ReadyRewarded();
        caller.showvideo();
        eng::E().Frame();
        M().PayRevenue(0.001);
        eng::E().Frame();
        M().CloseAd();
        eng::E().Frame();
    }
    EXPECT_EQ(text.text, "1000");
    EXPECT_EQ(RewardProbe::calls, 0);
    EXPECT_TRUE(MainAdsManagerController::videocomplete.empty());
}

TEST_F(Rewarded, PromotionNeedsTheWholeConfigurationAndACachedImage) {
    struct Case {
        bool parsed, firstload, iterate, shown;
    };
    // The rows cover the rule parsed && (firstload || iterate): unparsed blocks even with both
    // flags set, parsed alone is not enough, and either flag then suffices.
    for (Case c : {Case{false, true, true, false}, Case{true, false, false, false},
                   Case{true, true, false, true}, Case{true, false, true, true}}) {
        SetUp();
        AdIDs::is_ParsingDone = c.parsed;
        AdIDs::fullinters_firstload = c.firstload;
        AdIDs::fullinters_iterate = c.iterate;
        // Only calls after this mark are examined, so hides made during setup do not count.
        const size_t mark = M().calls().size();
        HandOff().show_My_InsterAd();
        eng::E().Frame();
        EXPECT_EQ(PromotionLoaded(), c.shown);
        std::vector<std::string> hides;
        for (size_t i = mark; i < M().calls().size(); ++i)
            if (M().calls()[i].find("hide") != std::string::npos) hides.push_back(M().calls()[i]);
        const std::vector<std::string> expected{"banner hide", "mrec hide"};
        // When the promotion shows, the banner is hidden before the mrec, once each; when it does
        // not, neither is touched.
        EXPECT_EQ(hides, c.shown ? expected : std::vector<std::string>{});
        TearDown();
    }
}

}  // namespace

namespace {

TEST_F(Rewarded, RevenueReportEndsTheLoadingStateSoTheNextRequestGoesOut) {
    ReadyRewarded();
    ASSERT_TRUE(Facade().ShowRewardedAd());
    eng::E().Frame();
    Facade().isAdloading_vd = true;  // a request went out meanwhile and has not answered
    M().PayRevenue(0.004);
    eng::E().Frame();
    // No load answer or close has happened since the flag was set, so the revenue report alone
    // must have cleared it.
    EXPECT_FALSE(Facade().isAdloading_vd);
    const int loads = M().CountCalls("rewarded load");
    Facade().LoadRewardedAd();
    EXPECT_EQ(M().CountCalls("rewarded load"), loads + 1);
}

}  // namespace
