// The facade's mediation banner and medium rectangle: created only as the second network's
// fallback, their loaded handlers, the show and hide rules, destroying them, and the revenue
// report of a paid mediation impression.
#include <functional>

#include "BannerFixture.h"
#include "ads/AppOpenAdManager.h"

namespace {

using sdk::AdFormat;

class MediationBanner : public BannerFixture {
  protected:
    void SetUp() override {
        BannerFixture::SetUp();
        // Counts the SDK calls from the ad layer's start: the menu's banner arrangement at 14 s
        // would add its own.
        StartAdLayer();
    }
};

TEST_F(MediationBanner, CreatedOnlyWithItsSwitchOnAndAdsOnBothNetworks) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool created;
    };
    const Case cases[] = {
        {"defaults", [] {}, true},
        {"all ads off", [] { AdIDs::Ads_Purchase = true; }, false},
        {"second network alone", [] { AdIDs::AdmbOnly = true; }, false},
        {"banners off", [] { AdIDs::checkbanner = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdIDs::Reset();
        c.setup();
        int before = M().CountCalls("banner create");
        Facade().InitializeBannerAds();
        EXPECT_EQ(M().CountCalls("banner create"), before + (c.created ? 1 : 0));
    }
    // The same switches for the medium rectangle, with its own format switch.
    AdIDs::Reset();
    AdIDs::checkbig_banner = false;
    Facade().InitializeMRecAds();
    AdIDs::checkbig_banner = true;
    AdIDs::AdmbOnly = true;
    Facade().InitializeMRecAds();
    EXPECT_EQ(M().CountCalls("mrec create"), 0);
}

TEST_F(MediationBanner, CreationShowsTheBannerAndLeavesTheMediumRectangleHidden) {
    size_t from = M().calls().size();
    Facade().InitializeBannerAds();
    Facade().InitializeMRecAds();
    EXPECT_EQ(
        MediationCallsFrom(from),
        (std::vector<std::string>{"banner create top-center", "banner extra adaptive_banner=false",
                                  "banner show", "mrec create bottom-left"}));
}

// The loaded handler, as the calls it makes: the first top banner of the run, an app-open ad on
// screen and a loaded banner 2 hide it; a forced edge moves it and shows it, unless the same
// handler hid it.
TEST_F(MediationBanner, LoadedHandlerCallsInOrder) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> calls;
        bool onScreen;
        bool onceAfter;
    };
    const std::vector<Case> cases = {
        {"first top banner of the run", [] {}, {"banner hide"}, false, true},
        {"another banner loaded first", [] { AdIDs::Once_SBan = true; }, {}, true, true},
        {"app-open ad on screen",
         [] {
             AdIDs::Once_SBan = true;
             AppOpenAdManager::Instance().isShowingAd = true;
         },
         {"banner hide"},
         false,
         true},
        {"banner 2 loaded",
         [] {
             AdIDs::Once_SBan = true;
             Second().checkisbanner2 = true;
         },
         {"banner hide"},
         false,
         true},
        {"forced to both edges",
         [] {
             AdIDs::Once_SBan = true;
             AdIDs::Check_BanPosBottom = AdIDs::Check_BanPosTop = true;
         },
         {"banner move bottom-center", "banner show", "banner move top-center", "banner show"},
         true,
         true},
        {"forced to the bottom right after a hide",
         [] { AdIDs::Check_BanPosBottom = true; },
         {"banner hide", "banner move bottom-center"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdIDs::Reset();
        AdIDs::BannerAdUnitId = kBannerUnit;
        AppOpenAdManager::Instance().isShowingAd = false;
        Second().checkisbanner2 = false;
        c.setup();
        Facade().InitializeBannerAds();
        size_t from = M().calls().size();
        LoadMediation(AdFormat::Banner);
        std::vector<std::string> calls = MediationCallsFrom(from);
        calls.erase(calls.begin());  // the stand-in's own "banner loaded"
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(Facade().checkisbanner);
        EXPECT_EQ(MediationOnScreen(AdFormat::Banner), c.onScreen);
        EXPECT_EQ(AdIDs::Once_SBan, c.onceAfter);
        Facade().destroyMaxAds();
    }
}

TEST_F(MediationBanner, MediumRectangleLoadedHidesForTheFirstLoadAndBeforeTheSecondNetwork) {
    Facade().InitializeMRecAds();
    Facade().show_admob_mediumrectangle();  // not loaded yet: nothing, and the load shows nothing
    EXPECT_EQ(M().CountCalls("mrec show"), 0);
    LoadMediation(AdFormat::MRec);
    EXPECT_TRUE(Facade().checkisrectangle);
    EXPECT_TRUE(AdIDs::Once_Mrec);
    EXPECT_EQ(M().CountCalls("mrec hide"), 1);
    Facade().show_admob_mediumrectangle();
    EXPECT_TRUE(MediationOnScreen(AdFormat::MRec));

    // Loaded again while the second network's medium rectangle is loaded: hidden.
    Second().checkisrectangle1 = true;
    M().ViewLoaded(AdFormat::MRec, kMRecUnit);
    eng::E().Frame();
    EXPECT_FALSE(MediationOnScreen(AdFormat::MRec));
    EXPECT_EQ(M().CountCalls("mrec hide"), 2);
}

TEST_F(MediationBanner, SecondNetworkAloneStopsBannerShowAndHideButNotTheMediumRectangle) {
    AdIDs::Once_SBan = AdIDs::Once_Mrec = true;
    Facade().InitializeBannerAds();
    Facade().InitializeMRecAds();
    LoadMediation(AdFormat::Banner);
    LoadMediation(AdFormat::MRec);
    ASSERT_TRUE(MediationOnScreen(AdFormat::Banner));
    AdIDs::AdmbOnly = true;  // a network error later in the run
    Facade().hide_smartbanner();
    Facade().hide_admob_smartbanner();
    EXPECT_TRUE(MediationOnScreen(AdFormat::Banner));
    int shows = M().CountCalls("banner show");
    Facade().show_smartbanner();
    Facade().show_admob_smartbanner();
    EXPECT_EQ(M().CountCalls("banner show"), shows);
    Facade().show_admob_mediumrectangle();
    EXPECT_TRUE(MediationOnScreen(AdFormat::MRec));
    Facade().hide_admob_mediumrectangle();
    EXPECT_FALSE(MediationOnScreen(AdFormat::MRec));
    EXPECT_EQ(M().CountCalls("banner hide"), 0);
}

TEST_F(MediationBanner, BannerAndMediumRectangleOfOneUnitShowAndHideApart) {
    AdIDs::MRecAdUnitId = kBannerUnit;
    AdIDs::Once_SBan = AdIDs::Once_Mrec = true;
    Facade().InitializeBannerAds();
    Facade().InitializeMRecAds();
    LoadMediation(AdFormat::Banner);
    LoadMediation(AdFormat::MRec);
    Facade().show_admob_mediumrectangle();
    ASSERT_TRUE(M().viewOnScreen(AdFormat::MRec, kBannerUnit));
    Facade().hide_admob_mediumrectangle();
    EXPECT_TRUE(M().viewOnScreen(AdFormat::Banner, kBannerUnit));
    EXPECT_FALSE(M().viewOnScreen(AdFormat::MRec, kBannerUnit));
    Facade().show_admob_mediumrectangle();
    Facade().hide_smartbanner();
    EXPECT_FALSE(M().viewOnScreen(AdFormat::Banner, kBannerUnit));
    EXPECT_TRUE(M().viewOnScreen(AdFormat::MRec, kBannerUnit));
}

TEST_F(MediationBanner, FailedLoadOnlyClearsTheFlag) {
    AdIDs::Once_SBan = AdIDs::Once_Mrec = true;
    Facade().InitializeBannerAds();
    Facade().InitializeMRecAds();
    LoadMediation(AdFormat::Banner);
    LoadMediation(AdFormat::MRec);
    M().ViewLoadFailed(AdFormat::Banner, kBannerUnit, 204);
    M().ViewLoadFailed(AdFormat::MRec, kMRecUnit, 204);
    eng::E().Frame();
    EXPECT_FALSE(Facade().checkisbanner);
    EXPECT_FALSE(Facade().checkisrectangle);
    EXPECT_EQ(M().CountCalls("banner create"), 1);
    EXPECT_EQ(M().CountCalls("mrec create"), 1);
    Facade().show_smartbanner();
    Facade().show_admob_mediumrectangle();
    EXPECT_EQ(M().CountCalls("banner show"), 1);  // only the one at creation
    EXPECT_EQ(M().CountCalls("mrec show"), 0);
}

// Destroying spares what never loaded and stops listening to what it destroyed.
TEST_F(MediationBanner, DestroyTakesOnlyLoadedAdsAndUnsubscribes) {
    Facade().InitializeBannerAds();
    Facade().InitializeMRecAds();
    LoadMediation(AdFormat::Banner);
    Facade().destroyMaxAds();
    EXPECT_EQ(M().CountCalls("banner destroy"), 1);
    EXPECT_EQ(M().CountCalls("mrec destroy"), 0);
    EXPECT_FALSE(Facade().checkisbanner);
    M().ViewLoaded(AdFormat::Banner, kBannerUnit);
    LoadMediation(AdFormat::MRec);
    EXPECT_FALSE(Facade().checkisbanner);
    EXPECT_TRUE(Facade().checkisrectangle);
}

TEST_F(MediationBanner, CrossBannerPrefersBanner2) {
    AdIDs::Once_SBan = true;
    Facade().InitializeBannerAds();
    Facade().InappCrossBanner();  // nothing loaded on either network
    EXPECT_EQ(M().CountCalls("banner show"), 1);
    LoadMediation(AdFormat::Banner);
    Facade().InappCrossBanner();
    EXPECT_EQ(M().CountCalls("banner show"), 2);
    // Banner 2's show runs instead, which hides the mediation banner.
    Second().checkisbanner2 = true;
    int hides = M().CountCalls("banner hide");
    Facade().InappCrossBanner();
    EXPECT_EQ(M().CountCalls("banner show"), 2);
    EXPECT_EQ(M().CountCalls("banner hide"), hides + 1);
}

// Every paid mediation impression: "ad_impression" with six parameters in order, then the
// ad-revenue impression with the format's type and eCPM = 1000 x revenue. An unknown format
// sends the event, then fails, and reports no impression.
TEST_F(MediationBanner, RevenueReportByFormat) {
    struct Case {
        const char* format;
        int type;  // -1: unsupported
    };
    const Case cases[] = {{"INTER", 3}, {"REWARDED", 1}, {"BANNER", 5},
                          {"MREC", 6},  {"APPOPEN", 7},  {"NATIVE", -1}};
    Facade().InitializeBannerAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        size_t events = sdk::Analytics().events().size();
        size_t impressions = sdk::RevenueControl().impressions().size();
        int errors = eng::E().errorsLogged();
        sdk::AdInfo info{"unit-x", c.format, "NetX", 0.0025};
        M().banner.revenuePaid.Raise(info);

        ASSERT_EQ(sdk::Analytics().events().size(), events + 1);
        const auto& ev = sdk::Analytics().events().back();
        EXPECT_EQ(ev.name, "ad_impression");
        ASSERT_EQ(ev.params.size(), 6u);
        std::vector<std::string> names;
        for (auto& p : ev.params)
            names.push_back(p.name);
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                   "ad_format", "value", "currency"}));
        EXPECT_EQ(std::get<std::string>(ev.params[1].value), "NetX");
        EXPECT_EQ(std::get<std::string>(ev.params[2].value), "unit-x");
        EXPECT_EQ(std::get<std::string>(ev.params[3].value), c.format);
        EXPECT_DOUBLE_EQ(std::get<double>(ev.params[4].value), 0.0025);
        EXPECT_EQ(std::get<std::string>(ev.params[5].value), "USD");

        if (c.type < 0) {
            EXPECT_EQ(sdk::RevenueControl().impressions().size(), impressions);
            EXPECT_EQ(eng::E().errorsLogged(), errors + 1);
            EXPECT_TRUE(
                eng::E().trace.Contains(eng::TraceKind::Error, "Unsupported ad format: NATIVE"));
            continue;
        }
        ASSERT_EQ(sdk::RevenueControl().impressions().size(), impressions + 1);
        const auto& imp = sdk::RevenueControl().impressions().back();
        EXPECT_EQ(imp.adType, c.type);
        EXPECT_DOUBLE_EQ(imp.ecpm, 2.5);
        EXPECT_EQ(imp.adId, "unit-x");
        EXPECT_EQ(imp.adNetwork, "NetX");
        EXPECT_EQ(imp.currency, "USD");
        EXPECT_TRUE(imp.rendered);
    }
    EXPECT_TRUE(Logged("Track IAAAPP"));

    // The medium rectangle's payments reach the same report.
    Facade().InitializeMRecAds();
    size_t impressions = sdk::RevenueControl().impressions().size();
    M().mrec.revenuePaid.Raise({"unit-m", "MREC", "NetM", 0.001});
    ASSERT_EQ(sdk::RevenueControl().impressions().size(), impressions + 1);
    EXPECT_EQ(sdk::RevenueControl().impressions().back().adId, "unit-m");
}

}  // namespace
