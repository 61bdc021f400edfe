// The second network's interstitial and rewarded ads on its caller: one request at a time, load
// outcomes, closes, failed shows, the reward hand-off and destroying held ads.
#include <algorithm>

#include "AdFixture.h"
#include "platform/sdk/SecondNetworkFullScreenStandIn.h"

namespace {

using sdk::second::FullScreenFormat;

struct Slot {
    const char* name;
    FullScreenFormat format;
    // These point straight at static settings, so writing through them changes what the caller
    // reads; the members below are pointers to members and need the caller's object.
    bool* enabled;
    AdIDs::Id* unit;
    void (AdmobMedAdscaller::*request)();
    // True while the caller holds a loaded ad; a close, a failed show or destroying the ad clears
    // it.
    bool AdmobMedAdscaller::*loaded;
    // True while a new load may be requested: a request clears it, and a failed load sets it
    // again.
    bool AdmobMedAdscaller::*allowed;
};

const Slot kSlots[] = {
    {"interstitial", FullScreenFormat::Interstitial, &AdIDs::Check_AD_Int_Admb, &AdIDs::AdmobInt,
     &AdmobMedAdscaller::RequestInterstitial_MN, &AdmobMedAdscaller::checkisinterstitial,
     &AdmobMedAdscaller::checking_interstitial},
    {"rewarded", FullScreenFormat::Rewarded, &AdIDs::Check_AD_Vd_Admb, &AdIDs::AdmobVd,
     &AdmobMedAdscaller::RequestVideo, &AdmobMedAdscaller::checkisvideo,
     &AdmobMedAdscaller::checking_video},
};

class SecondNetworkFullScreen : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        StartRun();
        // Switched after the SDK start, as a network error switches a run: the start's own
        // requests of both formats are not part of these cases.
        AdIDs::AdmbOnly = true;
    }
    static sdk::second::SecondNetworkFullScreenStandIn& S() {
        return sdk::second::FullScreenControl();
    }
    // The inner parentheses are needed because a call binds tighter than `.*`.
    static void Request(const Slot& s) { (Second().*s.request)(); }
    static bool Loaded(const Slot& s) { return Second().*s.loaded; }
    static bool Allowed(const Slot& s) { return Second().*s.allowed; }
    // Requests and loads one ad of the slot, held by the caller.
    static void Hold(const Slot& s) {
        Request(s);
        // A failed ASSERT in this helper returns from the helper alone; the calling test goes on
        // with the failure recorded.
        ASSERT_TRUE(S().DeliverLoad(s.format));
        eng::E().Frame();
        ASSERT_TRUE(Loaded(s));
    }
    // Shows through the caller itself, past the facade that the close and reward tests go through.
    static void Show(const Slot& s) {
        if (s.format == FullScreenFormat::Rewarded)
            Second().show_AdmobVideo();
        else
            Second().show_AdmobInsterstitial_MNF();
    }
    // The text of a load line is also the start of a loaded line, so loaded lines are taken off:
    // one request and its delivery count 2 - 1 = 1, two requests that never load count 2 - 0 = 2.
    static int Loads(const Slot& s) {
        return S().CountCalls(std::string("second network ") + s.name + " load") -
               S().CountCalls(std::string("second network ") + s.name + " loaded");
    }
    // Position of the first timeline line containing text at or after `from`; -1 when none.
    static long LineAt(const std::string& text, size_t from) {
        const auto& e = eng::E().trace.entries();
        for (size_t i = from; i < e.size(); ++i)
            if (e[i].text.find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
};

TEST_F(SecondNetworkFullScreen, RequestsGoOneAtATimeAndOnlyWhileSwitchedOn) {
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.name);
        // Each row begins its own run, inside the SetUp and TearDown that gtest calls around the
        // whole body.
        SetUp();
        *s.unit = std::string("unit-") + s.name;
        *s.enabled = false;
        Request(s);
        EXPECT_EQ(S().pendingLoads(s.format), 0);
        // A request withheld by the switch must leave the format open, or switching it on later
        // could never load an ad.
        EXPECT_TRUE(Allowed(s));

        *s.enabled = true;
        Request(s);
        Request(s);  // still loading: nothing more
        EXPECT_EQ(S().pendingLoads(s.format), 1);
        EXPECT_EQ(S().lastUnit(s.format), *s.unit);
        EXPECT_FALSE(Allowed(s));
        ASSERT_TRUE(S().DeliverLoad(s.format));
        eng::E().Frame();
        Request(s);  // held: nothing more
        // Three requests were made with the switch on, yet one load reached the network.
        EXPECT_EQ(Loads(s), 1);
        EXPECT_TRUE(Loaded(s));

        TearDown();
        // A new run, so that neither the held ad nor an earlier load can be what withholds the
        // request after a purchase.
        SetUp();
        AdIDs::Ads_Purchase = true;
        Request(s);
        EXPECT_EQ(S().pendingLoads(s.format), 0);
        TearDown();
    }
}

TEST_F(SecondNetworkFullScreen, AFailedLoadAllowsTheNextRequestWithoutRetrying) {
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.name);
        SetUp();
        AdIDs::DebugLogs = true;
        Request(s);
        ASSERT_TRUE(S().FailLoad(s.format, {3, "No fill."}));
        eng::E().Frame();
        EXPECT_FALSE(Loaded(s));
        EXPECT_TRUE(Allowed(s));
        // Nothing is pending after the frame, so the second load counted below comes from the
        // explicit request and not from a retry.
        EXPECT_EQ(S().pendingLoads(s.format), 0);
        EXPECT_TRUE(Logged("failed to load with error: No fill."));
        Request(s);
        EXPECT_EQ(Loads(s), 2);
        TearDown();
    }
}

TEST_F(SecondNetworkFullScreen, InterstitialCloseRequestsTheNextBeforeRestartingTheInterval) {
    AdIDs::DebugLogs = true;
    Hold(kSlots[0]);
    LocalSecondsSinceStart(20);
    Facade().on_pause_AD();
    eng::E().Frame();
    ASSERT_EQ(S().showingFormat(), FullScreenFormat::Interstitial);
    EXPECT_EQ(M().CountCalls("interstitial show"), 0);  // not the mediation network's

    // Moves the clock while the ad is up, so that the time of the close differs from the time of
    // the show and the check of startDate can tell which one was used.
    eng::E().time.ShiftLocal(7);
    int64_t closedAt = eng::E().time.localNowMicros();
    // Marks the end of the timeline before the close; searching from here skips the load line that
    // Hold has already caused.
    size_t before = eng::E().trace.entries().size();
    ASSERT_TRUE(S().CloseAd());
    eng::E().Frame();
    EXPECT_FALSE(Second().checkisinterstitial);
    EXPECT_EQ(S().pendingLoads(FullScreenFormat::Interstitial), 1);
    // Both values are microseconds. The frame run since closedAt was read moves the clock a
    // little, so 20 ms are allowed.
    EXPECT_NEAR(static_cast<double>(Facade().startDate - closedAt), 0, 20'000);
    long load = LineAt("second network interstitial load", before);
    long restart = LineAt("current date is", before);
    // A missing load line gives -1, which would pass the next comparison, so it is ruled out
    // first. A missing restart or close line gives -1 on the right-hand side and fails by itself.
    ASSERT_GE(load, 0);
    EXPECT_LT(load, restart);
    EXPECT_LT(restart, LineAt("Interstitial Ad closed.", before));
}

TEST_F(SecondNetworkFullScreen, RewardArrivesBeforeTheCloseAndTheCloseKeepsTheInterval) {
    AdIDs::DebugLogs = true;
    Hold(kSlots[1]);
    int64_t intervalStart = Facade().startDate;
    ASSERT_TRUE(Facade().ShowRewardedAd());
    // Checked before a frame runs: the flag must be up by the time the show call returns.
    EXPECT_TRUE(AdIDs::Check_FocusAd);
    eng::E().Frame();
    ASSERT_EQ(S().showingFormat(), FullScreenFormat::Rewarded);

    ASSERT_TRUE(S().GrantReward());
    eng::E().Frame();
    EXPECT_TRUE(Logged("Manager Controller Give Reward."));
    EXPECT_TRUE(Second().checkisvideo);  // still up: not yet closed

    // With 30 s gone while the ad is up, a restart of the interval at the close would move
    // startDate and break the equality below.
    eng::E().time.ShiftLocal(30);
    ASSERT_TRUE(S().CloseAd());
    eng::E().Frame();
    EXPECT_FALSE(Second().checkisvideo);
    EXPECT_EQ(S().pendingLoads(FullScreenFormat::Rewarded), 1);
    EXPECT_EQ(Facade().startDate, intervalStart);
    EXPECT_TRUE(Logged("HandleVideoClosed secondnet event received"));
}

// An expired ad: the network refuses it, so it is dropped and a fresh one requested; the fresh
// one shows once it has loaded.
TEST_F(SecondNetworkFullScreen, ARewardedAdTheSdkCannotShowIsDroppedForAFreshOne) {
    Hold(kSlots[1]);
    sdk::second::FullScreenAdPtr expired = AdmobMedAdscaller::rewardedvideo;
    S().rewardedCanShow = false;
    EXPECT_FALSE(Facade().ShowRewardedAd());
    EXPECT_FALSE(AdIDs::Check_FocusAd);
    eng::E().Frame();
    EXPECT_FALSE(S().showingFormat());
    EXPECT_EQ(S().CountCalls("second network rewarded show"), 0);
    EXPECT_TRUE(S().destroyed(*expired));
    EXPECT_FALSE(Second().checkisvideo);
    EXPECT_EQ(S().pendingLoads(FullScreenFormat::Rewarded), 1);

    EXPECT_FALSE(Facade().ShowRewardedAd());  // still loading: no second request
    EXPECT_EQ(S().pendingLoads(FullScreenFormat::Rewarded), 1);
    S().rewardedCanShow = true;
    ASSERT_TRUE(S().DeliverLoad(FullScreenFormat::Rewarded));
    eng::E().Frame();
    EXPECT_TRUE(Facade().ShowRewardedAd());
    eng::E().Frame();
    EXPECT_EQ(S().showingFormat(), FullScreenFormat::Rewarded);
}

// Unlike a failed load, a failed show sends the next request by itself, so one load is pending
// without the test asking for it.
TEST_F(SecondNetworkFullScreen, AFailedShowFreesTheFormatAndRequestsAgain) {
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.name);
        SetUp();
        Hold(s);
        S().FailNextShow({1, "internal"});
        Show(s);
        eng::E().Frame();
        EXPECT_FALSE(S().showingFormat());
        EXPECT_FALSE(Loaded(s));
        EXPECT_FALSE(Allowed(s));  // the new request is loading
        EXPECT_EQ(S().pendingLoads(s.format), 1);
        TearDown();
    }
}

TEST_F(SecondNetworkFullScreen, DestroyingHeldAdsLetsBothFormatsLoadAgain) {
    for (const Slot& s : kSlots)
        Hold(s);
    sdk::second::FullScreenAdPtr inter = AdmobMedAdscaller::interstitial;
    sdk::second::FullScreenAdPtr video = AdmobMedAdscaller::rewardedvideo;
    Second().DestroyFullScreenAds();
    EXPECT_TRUE(S().destroyed(*inter));
    EXPECT_TRUE(S().destroyed(*video));
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(Loaded(s));
        Request(s);
        // Had destroying left the format marked as held or loading, the request would have been
        // ignored and nothing would be pending.
        EXPECT_EQ(S().pendingLoads(s.format), 1);
    }
}

}  // namespace
