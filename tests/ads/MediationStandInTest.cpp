// The mediation stand-in's full-screen cycle: the app goes to the background when an ad shows
// and returns when it closes, in the order a test chooses relative to the close event.
#include "AdFixture.h"

namespace {

class CycleProbe : public eng::Component {
  public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnHidden(const sdk::AdInfo&) { seen.push_back("hidden"); }
    void OnDisplayed(const sdk::AdInfo&) { seen.push_back("displayed"); }
};

TEST(MediationStandIn, FullScreenCycleInTheChosenOrder) {
    using sdk::CloseOrder;
    for (auto [order, expected] :
         {std::pair{CloseOrder::ResumeFirst,
                    std::vector<std::string>{"pause", "displayed", "resume", "hidden"}},
          std::pair{CloseOrder::HiddenFirst,
                    std::vector<std::string>{"pause", "displayed", "hidden", "resume"}}}) {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Blank", [](eng::Scene&) {});
        eng::E().LoadSceneNow(0);
        auto obj = eng::MakeObject("probe");
        auto& probe = obj->AddComponent<CycleProbe>();
        eng::E().Spawn(std::move(obj));
        auto& m = sdk::MediationControl();
        m.interstitial.hidden.Add(probe.self<CycleProbe>(), &CycleProbe::OnHidden);
        m.interstitial.displayed.Add(probe.self<CycleProbe>(), &CycleProbe::OnDisplayed);
        m.closeOrder = order;
        m.ShowInterstitial("u");  // not ready: nothing happens
        EXPECT_FALSE(m.showingFormat());
        m.MakeReady(sdk::AdFormat::Interstitial, "u");
        m.ShowInterstitial("u");
        EXPECT_TRUE(probe.seen.empty());  // events come in the next frame, never inside the call
        eng::E().Frame();
        EXPECT_TRUE(m.CloseAd());
        eng::E().Frame();
        EXPECT_EQ(probe.seen, expected);
        EXPECT_FALSE(m.IsInterstitialReady("u"));
        eng::Engine::Shutdown();
    }
}

TEST(MediationStandIn, FillModesAnswerLoadsInTheNextFrame) {
    eng::Engine::Boot();
    auto& m = sdk::MediationControl();
    m.LoadRewardedAd("r");
    EXPECT_EQ(m.pendingLoads(sdk::AdFormat::Rewarded), 1);
    EXPECT_FALSE(m.IsRewardedAdReady("r"));
    m.SetFill(sdk::AdFormat::Rewarded, sdk::FillMode::Fill);
    m.LoadRewardedAd("r");
    EXPECT_FALSE(m.IsRewardedAdReady("r"));
    eng::E().Frame();
    EXPECT_TRUE(m.IsRewardedAdReady("r"));
    m.noFillCode = -1000;
    m.SetFillAll(sdk::FillMode::NoFill);
    m.LoadInterstitial("i");
    EXPECT_EQ(m.calls().back(), "interstitial failed to load -1000");
    EXPECT_EQ(sdk::ErrorCodeName(-1000), "NETWORK_ERROR");
    EXPECT_EQ(sdk::ErrorCodeName(-4242), "-4242");
    eng::Engine::Shutdown();
}

}  // namespace

namespace {

// Views are kept per format and ad-unit id: a banner and a medium rectangle that share an id
// (the built-in test ids do) are shown, hidden and moved on their own.
TEST(MediationStandIn, BannerAndMediumRectangleOfOneUnitAreSeparateViews) {
    using sdk::AdFormat;
    using sdk::AdViewPosition;
    eng::Engine::Boot();
    auto& m = sdk::MediationControl();
    m.CreateBanner("shared", AdViewPosition::TopCenter);
    m.CreateMRec("shared", AdViewPosition::BottomLeft);
    m.ShowBanner("shared");
    m.ShowMRec("shared");
    EXPECT_FALSE(m.viewOnScreen(AdFormat::Banner, "shared"));  // shown, but not loaded yet
    ASSERT_TRUE(m.DeliverLoad(AdFormat::Banner));
    ASSERT_TRUE(m.DeliverLoad(AdFormat::MRec));
    EXPECT_FALSE(m.viewOnScreen(AdFormat::Banner, "shared"));  // loaded from the event on
    eng::E().Frame();
    EXPECT_TRUE(m.viewOnScreen(AdFormat::Banner, "shared"));
    EXPECT_TRUE(m.viewOnScreen(AdFormat::MRec, "shared"));

    m.HideMRec("shared");
    EXPECT_TRUE(m.viewOnScreen(AdFormat::Banner, "shared"));
    EXPECT_FALSE(m.viewOnScreen(AdFormat::MRec, "shared"));
    m.UpdateBannerPosition("shared", AdViewPosition::BottomCenter);
    EXPECT_EQ(m.view(AdFormat::Banner, "shared")->position, AdViewPosition::BottomCenter);
    EXPECT_EQ(m.view(AdFormat::MRec, "shared")->position, AdViewPosition::BottomLeft);
    EXPECT_EQ(m.calls().back(), "banner move bottom-center");
    EXPECT_EQ((m.ViewsOnScreen()),
              (std::vector<std::pair<AdFormat, std::string>>{{AdFormat::Banner, "shared"}}));

    m.DestroyBanner("shared");
    m.ShowBanner("shared");  // a destroyed view stays off screen
    EXPECT_FALSE(m.viewOnScreen(AdFormat::Banner, "shared"));
    m.ShowMRec("shared");
    EXPECT_TRUE(m.viewOnScreen(AdFormat::MRec, "shared"));
    m.CreateBanner("shared", AdViewPosition::TopCenter);  // a fresh view: loads again
    EXPECT_FALSE(m.viewOnScreen(AdFormat::Banner, "shared"));
    eng::Engine::Shutdown();
}

}  // namespace
