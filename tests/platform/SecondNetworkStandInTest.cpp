// The second network's stand-in: its start and its banner views, whose events come in the next
// frame and never from a destroyed view.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/sdk/SecondNetworkStandIn.h"

namespace {

using namespace sdk::second;

// Hears a view's events.
class ViewProbe : public eng::Component {
  public:
    // Every view made by Create() reports here without its name, so tests with several views tell
    // them apart by the text and order of the entries.
    std::vector<std::string> seen;
    // Holds only the last payment, as each paid event overwrites it.
    AdValue paidValue;
    void OnLoaded() { seen.push_back("loaded"); }
    void OnFailed(const AdError& e) {
        seen.push_back("failed " + std::to_string(e.code) + " " + e.message);
    }
    void OnPaid(const AdValue& v) {
        seen.push_back("paid");
        paidValue = v;
    }
    void OnOpened() { seen.push_back("opened"); }
    void OnClosed() { seen.push_back("closed"); }
};

// Runs each test in an engine with one blank scene and a single probe that listens to all banner
// views. Tests drive the views through the interface the app uses, and the network's side through
// S().
class SecondNetworkStandInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Blank", [](eng::Scene&) {});
        eng::E().LoadSceneNow(0);
        auto obj = eng::MakeObject("probe");
        // The Ref is taken while the object is still held here. It is moved into the engine on the
        // next line.
        probe = obj->AddComponent<ViewProbe>().self<ViewProbe>();
        eng::E().Spawn(std::move(obj));
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // Makes a view and connects all five of its events before anything is loaded, so that no event
    // can be missed. Tests that check for silence rely on this.
    std::shared_ptr<BannerView> Create(AdSize size, AdPosition at) {
        auto v = S().CreateBannerView("unit", size, at);
        v->loaded.Add(probe, &ViewProbe::OnLoaded);
        v->loadFailed.Add(probe, &ViewProbe::OnFailed);
        v->paid.Add(probe, &ViewProbe::OnPaid);
        v->fullScreenOpened.Add(probe, &ViewProbe::OnOpened);
        v->fullScreenClosed.Add(probe, &ViewProbe::OnClosed);
        return v;
    }
    static SecondNetworkStandIn& S() { return SecondNetworkControl(); }
    static StandInBannerView& Of(const std::shared_ptr<BannerView>& v) {
        return dynamic_cast<StandInBannerView&>(*v);
    }
    eng::Ref<ViewProbe> probe;
};

TEST_F(SecondNetworkStandInTest, StartCallsBackInTheNextFrameOrWhenTold) {
    int calls = 0;
    S().Initialize([&](const InitializationStatus&) { ++calls; });
    EXPECT_EQ(calls, 0);
    eng::E().Frame();
    EXPECT_EQ(calls, 1);
    // The start has called back already, so there is none left to complete.
    EXPECT_FALSE(S().CompleteInitialize());

    // From here on a start waits to be told. Three frames pass without a callback, and
    // CompleteInitialize() then calls back inside the call, with no frame needed.
    S().autoInitialize = false;
    S().Initialize([&](const InitializationStatus&) { ++calls; });
    eng::E().Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(S().CompleteInitialize());
    EXPECT_EQ(calls, 2);
    S().SetRaiseAdEventsOnMainThread(true);
    EXPECT_TRUE(S().mainThreadEvents());
    // The log has the same pair of entries for both starts, whether completed by a frame or by
    // hand.
    EXPECT_EQ(S().calls(), (std::vector<std::string>{"initialize", "initialized", "initialize",
                                                     "initialized", "main-thread events on"}));
}

// A view is on screen from its loaded event until it is hidden or destroyed; a move is kept and
// recorded; a destroyed view raises nothing, also for a load that completed before.
TEST_F(SecondNetworkStandInTest, ViewIsOnScreenWhenLoadedAndNotHidden) {
    auto v = Create(AdSize::Banner(), AdPosition::BottomRight);
    v->LoadAd(AdRequest{});
    EXPECT_TRUE(Of(v).loading());
    ASSERT_TRUE(S().DeliverLoad({ViewKind::Banner, AdPosition::BottomRight}));
    // Delivering completes the load, but the view gets on screen together with its loaded event,
    // one frame later.
    EXPECT_FALSE(Of(v).onScreen());
    EXPECT_TRUE(probe->seen.empty());
    eng::E().Frame();
    EXPECT_EQ(probe->seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(Of(v).onScreen());
    EXPECT_EQ(v->GetResponseInfo().mediationAdapterClassName, S().adapterClassName);

    // Hiding and showing work at once, unlike loading: no frame runs between these calls and the
    // checks.
    v->Hide();
    EXPECT_FALSE(Of(v).onScreen());
    ASSERT_EQ(S().OnScreen().size(), 0u);
    v->Show();
    v->SetPosition(AdPosition::Top);
    EXPECT_EQ(Of(v).position(), AdPosition::Top);
    ASSERT_EQ(S().OnScreen().size(), 1u);
    // The entry names both the old and the new position, so a move to the wrong place shows up in
    // the log.
    EXPECT_EQ(S().calls().back(), "banner move bottom-right to top");

    v->LoadAd(AdRequest{});
    // The view has been moved, so its load is now found under Top and no longer under BottomRight.
    ASSERT_TRUE(S().DeliverLoad({ViewKind::Banner, AdPosition::Top}));
    // The load is complete, but its event is still waiting for the frame. Destroying the view in
    // between drops the event, so the list keeps its single "loaded".
    v->Destroy();
    eng::E().Frame();
    EXPECT_EQ(probe->seen, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(Of(v).onScreen());
    // Without a position any banner would match, so false means that no loaded banner is left at
    // all.
    EXPECT_FALSE(S().PayRevenue({ViewKind::Banner, std::nullopt}, 1000));
}

TEST_F(SecondNetworkStandInTest, FillModesAndPendingLoadsByKindAndPosition) {
    // The order of the loads matters: the first banner is the older one, but the second is asked
    // for by position and answered first.
    auto banner1 = Create(AdSize::Banner(), AdPosition::BottomRight);
    auto banner2 = Create(AdSize::Banner(), AdPosition::Top);
    auto mrec = Create(AdSize::MediumRectangle(), AdPosition::BottomLeft);
    banner1->LoadAd(AdRequest{});
    banner2->LoadAd(AdRequest{});
    mrec->LoadAd(AdRequest{});
    EXPECT_EQ(Of(mrec).kind(), ViewKind::MRec);
    // The oldest pending load of the kind, or the one at the position asked for.
    ASSERT_TRUE(S().FailLoad({ViewKind::Banner, AdPosition::Top}, 2, "Network error."));
    // With no position given, this takes the first banner, the only one still pending. The next
    // call finds no banner, and the MRec's load is not taken in its place.
    ASSERT_TRUE(S().DeliverLoad({ViewKind::Banner, std::nullopt}));
    EXPECT_FALSE(S().DeliverLoad({ViewKind::Banner, std::nullopt}));
    eng::E().Frame();
    // The events come in the order in which the loads were completed, not in the order they were
    // asked for.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"failed 2 Network error.", "loaded"}));
    EXPECT_TRUE(Of(banner1).isLoaded());
    EXPECT_FALSE(Of(banner2).isLoaded());
    EXPECT_TRUE(Of(mrec).loading());

    probe->seen.clear();
    // Fill modes are set per kind: from now on banner loads fail and MRec loads succeed without
    // being told.
    S().SetFill(ViewKind::Banner, sdk::FillMode::NoFill);
    S().SetFill(ViewKind::MRec, sdk::FillMode::Fill);
    // A view whose load has failed can load again.
    banner2->LoadAd(AdRequest{});
    // It has the same kind and position as the first MRec, so only the time of the load sets the
    // two apart.
    auto mrec2 = Create(AdSize::MediumRectangle(), AdPosition::BottomLeft);
    mrec2->LoadAd(AdRequest{});
    eng::E().Frame();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"failed 3 No fill.", "loaded"}));
    EXPECT_TRUE(Of(mrec2).isLoaded());
    EXPECT_TRUE(Of(mrec).loading());  // manual loads made before stay pending
}

TEST_F(SecondNetworkStandInTest, LoadedViewPaysOpensAndCloses) {
    auto v = Create(AdSize::Banner(), AdPosition::Top);
    EXPECT_FALSE(S().OpenFullScreen({ViewKind::Banner, std::nullopt}));  // nothing loaded
    v->LoadAd(AdRequest{});
    S().DeliverLoad({ViewKind::Banner, std::nullopt});
    eng::E().Frame();
    // Payment, opening and closing are all accepted before a frame runs. Their events then arrive
    // together in that frame, in the order of the calls.
    ASSERT_TRUE(
        S().PayRevenue({ViewKind::Banner, AdPosition::Top}, 4000, "EUR", PrecisionType::Estimated));
    ASSERT_TRUE(S().OpenFullScreen({ViewKind::Banner, std::nullopt}));
    ASSERT_TRUE(S().CloseFullScreen({ViewKind::Banner, std::nullopt}));
    // No MRec view exists, so there is nothing that could be paid for, and no second "paid"
    // follows.
    EXPECT_FALSE(S().PayRevenue({ViewKind::MRec, std::nullopt}, 1));
    eng::E().Frame();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"loaded", "paid", "opened", "closed"}));
    EXPECT_EQ(probe->paidValue.micros, 4000);
    EXPECT_EQ(probe->paidValue.currencyCode, "EUR");
    EXPECT_EQ(probe->paidValue.precision, PrecisionType::Estimated);
}

TEST_F(SecondNetworkStandInTest, AnchoredAdaptiveSizeFollowsTheOrientation) {
    AdSize portrait = S().AnchoredAdaptiveBannerSize(AdSize::FullWidth);
    // The device is turned between two otherwise equal requests, so the size must be worked out
    // anew for each call.
    eng::E().device.SetOrientation(3);
    AdSize landscape = S().AnchoredAdaptiveBannerSize(AdSize::FullWidth);
    EXPECT_EQ(portrait.kind, AdSizeKind::AnchoredAdaptive);
    EXPECT_EQ(portrait.width, AdSize::FullWidth);
    // Only the difference is checked, so the exact heights may change without breaking this test.
    EXPECT_NE(portrait.height, landscape.height);
    auto v = Create(landscape, AdPosition::Top);
    // The kind follows from the size: an adaptive size makes a banner, as the fixed banner size
    // does, while the medium rectangle makes an MRec.
    EXPECT_EQ(Of(v).kind(), ViewKind::Banner);
    EXPECT_EQ(S().calls().back(), "banner create top adaptive full-width");
}

}  // namespace
