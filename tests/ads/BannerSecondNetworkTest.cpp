// The second network's caller: its creation and SDK start, the three banner slots, their
// first-load rules shared with the mediation network, the fallback to it, and DestroyAllAdMobAds.
#include <functional>
#include <variant>

#include "BannerFixture.h"
#include "ads/AppOpenAdManager.h"
#include "ads/Banner1.h"
#include "content/AdObjects.h"
#include "content/Game.h"

namespace {

using sdk::AdFormat;

class SecondBanners : public BannerFixture {
  protected:
    void SetUp() override {
        BannerFixture::SetUp();
        StartRun();
    }
    // All three slots loaded (their first loads hidden, as always).
    void LoadAllSlots() {
        Load(kB1);
        Load(kB2);
        Load(kRec);
    }
};

// On a device of the built-in all-ads-off list the caller comes with the facade and stays with it
// across the menu load, so Banner1 (which tests only the facade) never meets a destroyed caller.
TEST(SecondBannersCreation, AllAdsOffCallerComesWithTheFacadeAndDoesNothing) {
    eng::Engine::Boot();
    qzcontent::InstallGame(eng::E());
    eng::E().device.model = "SM-T770E";
    eng::E().LoadSceneNow(0);
    ASSERT_TRUE(AdIDs::Ads_Purchase);
    EXPECT_FALSE(AdmobMedAdscaller::Instance);  // not part of the start scene
    ASSERT_TRUE(qztest::RunStartToMenu());
    ASSERT_TRUE(AdmobMedAdscaller::Instance);
    ASSERT_TRUE(Adscaller::instance);
    auto& c = *AdmobMedAdscaller::Instance;
    EXPECT_EQ(&c.gameObject(), &Adscaller::instance->gameObject());
    auto& s = sdk::second::SecondNetworkControl();
    EXPECT_FALSE(s.initializeCalled());
    EXPECT_TRUE(s.pauseOnBackground());

    // Every operation returns at once, and so does Banner1 on a panel opened and closed.
    c.checkisbanner1 = c.checkisbanner2 = c.checkisrectangle1 = true;  // as if loaded before
    c.request_admob_smartbanner1();
    c.request_admob_mediumrectangle1();
    c.show_admob_smartbanner2();
    c.hide_admob_mediumrectangle1();
    c.ForceBannerToBottom();
    eng::Object& panel = eng::E().Spawn(eng::MakeObject("panel"));
    panel.AddComponent<Banner1>();
    panel.SetActive(false);
    panel.SetActive(true);
    eng::E().Destroy(panel);
    eng::E().RunFor(60);
    EXPECT_EQ(s.calls(), (std::vector<std::string>{"pause on background on"}));
    EXPECT_FALSE(AdIDs::Check_BanPosBottom);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
    EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Log, "ex-"));
    eng::Engine::Shutdown();
}

TEST_F(SecondBanners, StartKeepsTheObjectAndRequestsTheSlotsAfterTheMainThreadOption) {
    EXPECT_TRUE(eng::E().IsKept(Second().gameObject()));
    EXPECT_EQ(eng::E().device.sleepTimeout, -1);
    // The start's calls; the logo sequence's end and its medium-rectangle slot hide after them.
    ASSERT_GE(S().calls().size(), 10u);
    EXPECT_EQ(std::vector<std::string>(S().calls().begin(), S().calls().begin() + 10),
              (std::vector<std::string>{
                  "pause on background on", "initialize", "initialized", "main-thread events on",
                  "banner create bottom-right 320x50", "banner load bottom-right",
                  "banner create top 320x50", "banner load top", "mrec create bottom-left 300x250",
                  "mrec load bottom-left"}));
}

TEST(SecondBannersCreation, SecondNetworkAloneAlsoRequestsFullScreenAdsAndAdaptiveSizes) {
    eng::Engine::Boot();
    qzcontent::InstallGame(eng::E());
    AdIDs::AdmbOnlyNew = true;
    AdIDs::checkbanner_st2 = false;
    eng::E().LoadSceneNow(0);
    eng::E().Frames(4);  // the reader has created the callers, the SDK has started
    EXPECT_TRUE(AdIDs::AdmbOnly);
    const auto& calls = sdk::second::SecondNetworkControl().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "banner create top adaptive full-width"),
              calls.end());
    // The mediation network is not started, so every full-screen request is the second one's.
    EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Ad, "mediation initialize"));
    EXPECT_GE(eng::E().trace.Count(eng::TraceKind::Ad, "interstitial"), 1);
    EXPECT_GE(eng::E().trace.Count(eng::TraceKind::Ad, "rewarded"), 1);
    eng::Engine::Shutdown();
}

// A payment of either banner goes into the banners' shared amount as "BANNER" (ad type 5) and
// names the adapter that served the paying view; the medium rectangle reports nothing.
TEST_F(SecondBanners, BannerPaymentsReportPerViewWithThatViewsAdapter) {
    struct Case {
        const char* name;
        sdk::second::ViewQuery view;
        const char* adapter;  // empty: no report
    };
    const Case cases[] = {
        {"banner 1", kB1, "AdapterOfBanner1"},
        {"banner 2", kB2, "AdapterOfBanner2"},
        {"medium rectangle", kRec, ""},
    };
    auto impressionEvents = [] {
        std::vector<sdk::AnalyticsEvent> out;
        for (const auto& e : sdk::Analytics().events())
            if (e.name == "ad_impression") out.push_back(e);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        S().adapterClassName = "AdapterOfBanner1";
        Load(kB1);
        S().adapterClassName = "AdapterOfBanner2";
        Load(kB2);
        S().adapterClassName = "AdapterOfTheMediumRectangle";
        Load(kRec);
        const auto& impressions = sdk::RevenueControl().impressions();
        bool reports = *c.adapter != 0;

        ASSERT_TRUE(S().PayRevenue(c.view, 4000));
        eng::E().Frame();
        ASSERT_EQ(impressions.size(), reports ? 1u : 0u);
        if (reports) {
            EXPECT_EQ(impressions[0].adType, static_cast<int>(Adscaller::AdType::Banner_Ads));
            EXPECT_EQ(eng::E().prefs.GetString("tROASBANNER"), "0.004");
        }
        ASSERT_TRUE(S().PayRevenue(c.view, 6000));
        eng::E().Frame();
        const auto events = impressionEvents();
        ASSERT_EQ(events.size(), reports ? 1u : 0u);
        if (reports) {
            ASSERT_EQ(events[0].params.size(), 4u);
            EXPECT_EQ(events[0].params[3].name, "network");
            EXPECT_EQ(std::get<std::string>(events[0].params[3].value), c.adapter);
            EXPECT_EQ(eng::E().prefs.GetString("tROASBANNER"), "0");
        } else {
            for (const char* key : {"tROASBANNER", "tROASMREC"})
                EXPECT_FALSE(eng::E().prefs.HasKey(key)) << key;
        }
        EXPECT_EQ(eng::E().errorsLogged(), 0);
        TearDown();
    }
}

// Banner 1's first load is hidden even when it was wanted, and marks it not wanted; the next
// show brings it up.
TEST_F(SecondBanners, Banner1FirstLoadIsHiddenUntilTheNextShow) {
    Second().show_admob_smartbanner1();  // wanted, not loaded yet: nothing to show
    Load(kB1);
    EXPECT_TRUE(Second().checkisbanner1);
    EXPECT_TRUE(Second().OneTime_SB1);
    EXPECT_FALSE(B1()->onScreen());
    Second().show_admob_smartbanner1();
    EXPECT_TRUE(B1()->onScreen());
    Second().hide_smartbanner1();
    EXPECT_FALSE(B1()->onScreen());
}

// Banner1 shows a loaded banner 1, or only requests it; a banner requested that way is shown
// at its load only when something wants it then.
TEST_F(SecondBanners, Banner1ComponentShowsOrRequestsAndHidesWhenDisabled) {
    Load(kB1);  // the first load: hidden, not wanted
    Second().DestroyAllAdMobAds();
    eng::Object& panel = eng::E().Spawn(eng::MakeObject("panel"));
    panel.AddComponent<Banner1>();  // enabled while not loaded: a request only
    EXPECT_EQ(S().CountCalls("banner create bottom-right"), 2);
    Load(kB1);
    EXPECT_FALSE(B1()->onScreen());
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_TRUE(B1()->onScreen());
    panel.SetActive(false);
    EXPECT_FALSE(B1()->onScreen());

    Second().DestroyAllAdMobAds();
    Second().show_admob_smartbanner1();  // wanted while nothing is loaded
    panel.SetActive(true);
    Load(kB1);
    EXPECT_TRUE(B1()->onScreen());
    eng::E().Destroy(panel);
    eng::E().Frame();
    EXPECT_FALSE(B1()->onScreen());
}

// AdIDs::Once_SBan is shared by banner 2 and the mediation banner: whichever loads first is
// hidden, the other is not hidden on that account.
TEST_F(SecondBanners, FirstTopBannerOfEitherNetworkIsHidden) {
    struct Case {
        const char* name;
        bool banner2First;
    };
    for (Case c : {Case{"banner 2 first", true}, Case{"mediation banner first", false}}) {
        SCOPED_TRACE(c.name);
        if (c.banner2First) {
            Load(kB2);
            EXPECT_FALSE(B2()->onScreen());
            // Its refresh fails; the fallback's mediation banner then stays up after its load.
            AdIDs::Admob_RfTM1 = "0";
            Second().show_admob_smartbanner2();
            Fail(kB2);
            LoadMediation(AdFormat::Banner);
            EXPECT_TRUE(MediationOnScreen(AdFormat::Banner));
        } else {
            Facade().InitializeBannerAds();
            LoadMediation(AdFormat::Banner);
            EXPECT_FALSE(MediationOnScreen(AdFormat::Banner));
            Load(kB2);
            EXPECT_TRUE(B2()->onScreen());
        }
        EXPECT_TRUE(AdIDs::Once_SBan);
        TearDown();
        SetUp();
    }
}

// A banner that finishes loading while a mediation app-open ad is on screen is hidden, wanted or
// not; with no such ad up, or with the app-open hiding switched off, a wanted banner shows.
TEST_F(SecondBanners, BannersLoadingUnderAMediationAppOpenAdAreHidden) {
    struct Case {
        const char* name;
        bool appOpenUp;
        bool hideSwitch;
        bool onScreen;
    };
    const Case cases[] = {
        {"app-open ad up", true, true, false},
        {"no app-open ad", false, true, true},
        {"app-open hiding off", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AdIDs::Once_SBan = true;  // neither is the first load of its kind
        Second().OneTime_SB1 = true;
        AdIDs::checkopen_ad_B_hide = c.hideSwitch;
        Second().show_admob_smartbanner1();
        Second().show_admob_smartbanner2();
        AppOpenAdManager::Instance().isShowingAd = c.appOpenUp;
        Load(kB1);
        Load(kB2);
        EXPECT_EQ(B1()->onScreen(), c.onScreen);
        EXPECT_EQ(B2()->onScreen(), c.onScreen);
        TearDown();
    }
}

TEST_F(SecondBanners, Banner2ShowHidesTheMediationBannerEvenWhenNotLoaded) {
    AdIDs::Once_SBan = true;
    Facade().InitializeBannerAds();
    LoadMediation(AdFormat::Banner);
    ASSERT_TRUE(MediationOnScreen(AdFormat::Banner));
    Second().show_admob_smartbanner2();
    EXPECT_FALSE(MediationOnScreen(AdFormat::Banner));
    EXPECT_TRUE(B2()->loading());
}

// A failed load of banner 2 or of the medium rectangle creates the mediation counterpart once,
// and only while the second network does not serve alone; banner 1 never falls back.
TEST_F(SecondBanners, FallbackToTheMediationNetworkOnceAndNotWhenAlone) {
    struct Case {
        const char* name;
        bool alone;
        int creates;
    };
    for (Case c : {Case{"both networks", false, 1}, Case{"second network alone", true, 0}}) {
        SCOPED_TRACE(c.name);
        AdIDs::AdmbOnly = c.alone;
        Fail(kB1);
        Fail(kB2);
        Fail(kRec);
        Second().request_admob_smartbanner2();
        Second().request_admob_mediumrectangle1();
        Fail(kB2);
        Fail(kRec);
        EXPECT_EQ(M().CountCalls("banner create"), c.creates);
        EXPECT_EQ(M().CountCalls("mrec create"), c.creates);
        TearDown();
        SetUp();
    }
}

// Scene data that puts the second network on an object of its own, without a facade: a failed
// banner 2 or medium rectangle cannot have its mediation stand-in made, so the slot asks its own
// network again after the refresh time (real time), and the fallback waits until a facade exists.
TEST(SecondBannersWithoutFacade, FailedLoadAsksAgainAndFallsBackOnceThereIsAFacade) {
    using sdk::second::AdPosition;
    using sdk::second::ViewKind;
    struct Case {
        const char* name;
        sdk::second::ViewQuery slot;
        const char* secondCreate;
        const char* mediationCreate;
    };
    const Case cases[] = {
        {"banner 2", {ViewKind::Banner, AdPosition::Top}, "banner create top", "banner create"},
        {"medium rectangle", {ViewKind::MRec, std::nullopt}, "mrec create", "mrec create"},
    };
    // The retry waits the configured refresh time, or 54 s when it is no whole number.
    const std::pair<const char*, double> refreshes[] = {{"20", 20}, {"soon", 54}};
    for (const Case& c : cases)
        for (auto [refresh, seconds] : refreshes) {
            SCOPED_TRACE(std::string(c.name) + ", refresh " + refresh);
            eng::Engine::Boot();
            eng::E().AddToBuild(0, "Scene", [](eng::Scene&) {});
            eng::E().LoadSceneNow(0);
            AdIDs::Admob_RfTM1 = refresh;
            eng::E().Spawn(qzcontent::MakeSecondNetworkCaller());
            eng::E().Frames(2);  // started: the slots are requested
            auto& s = sdk::second::SecondNetworkControl();
            auto& m = sdk::MediationControl();
            ASSERT_EQ(s.CountCalls(c.secondCreate), 1);
            ASSERT_TRUE(s.FailLoad(c.slot, 3, "No fill."));
            eng::E().Frame();
            EXPECT_EQ(eng::E().errorsLogged(), 0);
            EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Log, "ex-"));
            eng::E().time.SetTimeScale(0);  // the wait is on real time
            eng::E().RunFor(seconds - 0.1);
            EXPECT_EQ(s.CountCalls(c.secondCreate), 1);
            eng::E().RunFor(0.2);
            EXPECT_EQ(s.CountCalls(c.secondCreate), 2);

            eng::E().Spawn(eng::MakeObject("Adscaller")).AddComponent<Adscaller>();
            eng::E().Frames(2);
            EXPECT_EQ(m.CountCalls(c.mediationCreate), 0);
            ASSERT_TRUE(s.FailLoad(c.slot, 3, "No fill."));
            eng::E().Frame();
            EXPECT_EQ(m.CountCalls(c.mediationCreate), 1);
            eng::E().RunFor(60);  // the fallback made, the slot waits as the rules say
            EXPECT_EQ(s.CountCalls(c.secondCreate), 2);
            EXPECT_EQ(eng::E().errorsLogged(), 0);
            eng::Engine::Shutdown();
        }
}

// Forcing an edge before any facade exists (a document that cannot be deciphered) moves banner 2
// and keeps the edge for later loads; it must not reach for the missing mediation banner.
TEST(SecondBannersWithoutFacade, ForcingAnEdgeMovesBanner2AndKeepsTheEdge) {
    using sdk::second::AdPosition;
    using sdk::second::ViewKind;
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Scene", [](eng::Scene&) {});
    eng::E().LoadSceneNow(0);
    eng::E().Spawn(qzcontent::MakeSecondNetworkCaller());
    eng::E().Frames(2);
    auto& s = sdk::second::SecondNetworkControl();
    ASSERT_TRUE(s.DeliverLoad({ViewKind::Banner, AdPosition::Top}));
    eng::E().Frame();
    AdmobMedAdscaller::Instance->ForceBannerToBottom();
    EXPECT_TRUE(AdIDs::Check_BanPosBottom);
    EXPECT_FALSE(AdIDs::Check_BanPosTop);
    EXPECT_EQ(s.CountCalls("banner move top to bottom"), 1);
    AdmobMedAdscaller::Instance->ForceBannerToTop();
    EXPECT_TRUE(AdIDs::Check_BanPosTop);
    EXPECT_FALSE(AdIDs::Check_BanPosBottom);
    EXPECT_EQ(s.CountCalls("banner move bottom to top"), 1);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
    eng::Engine::Shutdown();
}

TEST_F(SecondBanners, MediumRectangleHideReachesAViewInFlightAndOpeningHidesIt) {
    AdIDs::Once_Mrec = true;
    Second().hide_admob_mediumrectangle1();  // still loading: hidden all the same
    EXPECT_TRUE(Rec()->hidden());
    Load(kRec);
    EXPECT_FALSE(Rec()->onScreen());
    Second().hide_admob_smartbanner2();  // a banner in flight is only marked not wanted
    EXPECT_FALSE(B2()->hidden());

    Second().show_admob_mediumrectangle1();
    ASSERT_TRUE(Rec()->onScreen());
    ASSERT_TRUE(S().OpenFullScreen(kRec));
    eng::E().Frame();
    EXPECT_FALSE(Rec()->onScreen());
    Second().request_admob_mediumrectangle1();  // loaded: the request shows it instead
    EXPECT_TRUE(Rec()->onScreen());
}

// Destroys loaded views only; a view whose request is in flight stays and loads later.
TEST_F(SecondBanners, DestroyAllSparesViewsInFlight) {
    Load(kB1);
    Load(kRec);
    auto inFlight = AdmobMedAdscaller::bannerView2;
    Second().DestroyAllAdMobAds();
    EXPECT_FALSE(AdmobMedAdscaller::bannerView1);
    EXPECT_FALSE(AdmobMedAdscaller::bannerRec1);
    EXPECT_FALSE(Second().checkisbanner1);
    EXPECT_FALSE(Second().checkisrectangle1);
    EXPECT_EQ(S().CountCalls("banner destroy"), 1);
    EXPECT_EQ(S().CountCalls("mrec destroy"), 1);
    ASSERT_EQ(AdmobMedAdscaller::bannerView2, inFlight);
    Load(kB2);
    EXPECT_TRUE(Second().checkisbanner2);
}

// Forcing an edge moves both top banners; the mediation banner is shown only as the stand-in,
// while banner 2 is not loaded, and never while the second network serves alone.
TEST_F(SecondBanners, ForcedEdgeMovesBothTopBannersAndShowsTheMediationOneOnlyAsStandIn) {
    struct Case {
        const char* name;
        bool banner2Loaded;
        bool alone;
        bool mediationMoved;
        bool mediationShown;
    };
    const Case cases[] = {
        {"banner 2 loaded", true, false, true, false},
        {"banner 2 failed", false, false, true, true},
        {"second network alone", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AdIDs::Once_SBan = true;
        if (c.banner2Loaded) {
            Load(kB2);
            Facade().InitializeBannerAds();
        } else {
            Fail(kB2);  // its fallback creates the mediation banner
        }
        LoadMediation(AdFormat::Banner);
        Facade().hide_smartbanner();
        ASSERT_FALSE(MediationOnScreen(AdFormat::Banner));
        AdIDs::AdmbOnly = c.alone;
        for (bool bottom : {true, false}) {
            SCOPED_TRACE(bottom ? "bottom" : "top");
            size_t from = M().calls().size();
            if (bottom)
                Second().ForceBannerToBottom();
            else
                Second().ForceBannerToTop();
            EXPECT_EQ(AdIDs::Check_BanPosBottom, bottom);
            EXPECT_EQ(AdIDs::Check_BanPosTop, !bottom);
            if (c.banner2Loaded) {
                EXPECT_EQ(B2()->position(), bottom ? Pos::Bottom : Pos::Top);
            }
            std::vector<std::string> moved;
            if (c.mediationMoved)
                moved.push_back(bottom ? "banner move bottom-center" : "banner move top-center");
            if (c.mediationShown) moved.push_back("banner show");
            EXPECT_EQ(MediationCallsFrom(from), moved);
            EXPECT_EQ(MediationOnScreen(AdFormat::Banner), c.mediationShown);
        }
        TearDown();
    }

    // Later loads of banner 2 take the forced edge.
    SetUp();
    Load(kB2);
    Second().ForceBannerToTop();
    AdIDs::Admob_RfTM1 = "0";
    Second().show_admob_smartbanner2();  // reloads at once: a fresh view at the top edge
    AdIDs::Check_BanPosTop = false;
    AdIDs::Check_BanPosBottom = true;
    Load({sdk::second::ViewKind::Banner, Pos::Top});
    EXPECT_EQ(B2()->position(), Pos::Bottom);
}

// --- the visible-time count ---

class BannerCount : public SecondBanners {
  protected:
    void SetUp() override {
        SecondBanners::SetUp();
        LoadAllSlots();
    }
    int Creates(const char* kind) { return S().CountCalls(std::string(kind) + " create"); }
    static void Run(double s) { eng::E().RunFor(s); }
};

// Limit 54: 30 visible seconds, a hide, a show, and the reload comes after 24 more visible
// seconds of real time, also while the game stands still.
TEST_F(BannerCount, ReloadsAfterTheLimitOfVisibleRealSeconds) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        eng::E().time.SetTimeScale(timeScale);
        int before = Creates("banner");
        Second().show_admob_smartbanner1();
        Run(30.2);
        Second().hide_admob_smartbanner1();
        Run(100);
        Second().show_admob_smartbanner1();
        Run(23.8);
        EXPECT_EQ(Creates("banner"), before);
        Run(0.4);
        EXPECT_EQ(Creates("banner"), before + 1);
        EXPECT_FALSE(Second().checkisbanner1);
        // Still wanted: the fresh view is on screen when it loads, without a new count.
        Load(kB1);
        EXPECT_TRUE(B1()->onScreen());
        Run(60);
        EXPECT_EQ(Creates("banner"), before + 1);
    }
}

// A second begin while a slot counts (another show, or a tap that opens its full-screen
// content) does not start the limit over: the reload comes 54 visible seconds after the first.
TEST_F(BannerCount, BeginningAgainWhileCountingKeepsTheReloadDue) {
    struct Case {
        const char* name;
        sdk::second::ViewQuery view;
        void (AdmobMedAdscaller::*show)();
        bool tap;  // else a second show
    };
    const Case cases[] = {
        {"banner 1 shown again", kB1, &AdmobMedAdscaller::show_admob_smartbanner1, false},
        {"banner 1 tapped", kB1, &AdmobMedAdscaller::show_admob_smartbanner1, true},
        {"banner 2 shown again", kB2, &AdmobMedAdscaller::show_admob_smartbanner2, false},
        {"banner 2 tapped", kB2, &AdmobMedAdscaller::show_admob_smartbanner2, true},
        {"medium rectangle shown again", kRec, &AdmobMedAdscaller::show_admob_mediumrectangle1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const char* kind = c.view.kind == sdk::second::ViewKind::MRec ? "mrec" : "banner";
        int before = Creates(kind);
        (Second().*c.show)();
        Run(30.5);
        if (c.tap)
            ASSERT_TRUE(S().OpenFullScreen(c.view));
        else
            (Second().*c.show)();
        Run(23.2);
        EXPECT_EQ(Creates(kind), before);
        Run(0.6);
        EXPECT_EQ(Creates(kind), before + 1);
        TearDown();
    }
}

// The reload at the limit needs a loaded slot with its switch on. Switched off meanwhile, the
// slot stays loaded (so it can still be hidden); destroyed meanwhile, it is not requested again.
TEST_F(BannerCount, TheReloadNeedsALoadedSlotThatIsSwitchedOn) {
    struct Case {
        const char* name;
        void (*change)();
        bool loadedAfter;
    };
    const Case cases[] = {
        {"switched off", [] { AdIDs::checkbanner = false; }, true},
        {"destroyed", [] { Second().DestroyAllAdMobAds(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int before = Creates("banner");
        Second().show_admob_smartbanner2();
        Run(10.5);
        c.change();
        Run(50);
        EXPECT_EQ(Creates("banner"), before);
        EXPECT_EQ(Second().checkisbanner2, c.loadedAfter);
        if (c.loadedAfter) {
            Second().hide_admob_smartbanner2();
            EXPECT_FALSE(B2()->onScreen());
        }
        TearDown();
    }
}

// A hide and a show within one second leave a single count running.
TEST_F(BannerCount, QuickHideAndShowDoesNotCountTwice) {
    Second().show_admob_mediumrectangle1();
    Run(10.5);
    Second().hide_admob_mediumrectangle1();
    Second().show_admob_mediumrectangle1();
    Run(42);
    EXPECT_EQ(Creates("mrec"), 1);
    Run(2.5);
    EXPECT_EQ(Creates("mrec"), 2);
}

// A limit at or below the saved count reloads inside the show; a limit that is no whole number
// fails the show ("ex-" for banners, "ëx-" for the medium rectangle) and leaves the slot wanted.
TEST_F(BannerCount, LimitTextDecidesTheShow) {
    AdIDs::Admob_RfTM1 = " 0 ";
    Second().show_admob_smartbanner2();
    EXPECT_EQ(Creates("banner"), 3);
    EXPECT_FALSE(Second().checkisbanner2);

    for (const char* bad : {"5.5", "", "54s"}) {
        SCOPED_TRACE(bad);
        AdIDs::Admob_RfTM1 = bad;
        Second().show_admob_smartbanner1();
        Second().show_admob_mediumrectangle1();
        EXPECT_FALSE(B1()->onScreen());
        EXPECT_FALSE(Rec()->onScreen());
        EXPECT_TRUE(Logged("ex-std::exception: Input string was not in a correct format"));
        EXPECT_TRUE(Logged("ëx-std::exception: Input string was not in a correct format"));
    }
    // Wanted all the same: a fresh view is on screen when it loads.
    Second().DestroyAllAdMobAds();
    Second().request_admob_smartbanner1();
    Load(kB1);
    EXPECT_TRUE(B1()->onScreen());
}

// Full-screen content that a hidden banner opens starts its count all the same.
TEST_F(BannerCount, FullScreenOpenResumesTheCount) {
    ASSERT_TRUE(S().OpenFullScreen(kB2));
    eng::E().Frame();
    Run(53.5);
    EXPECT_EQ(Creates("banner"), 2);
    Run(1);
    EXPECT_EQ(Creates("banner"), 3);
    Load(kB2);
    EXPECT_FALSE(B2()->onScreen());  // not wanted since its first load
}

}  // namespace
