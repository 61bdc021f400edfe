// The second network SDK's full-screen stand-in: loads as steered, the app's trip to the
// background around a shown ad, failed shows, rewards and paid values.
#include "platform/sdk/SecondNetworkFullScreenStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace {

using sdk::second::AdError;
using sdk::second::FullScreenAdPtr;
using sdk::second::FullScreenFormat;

// Shared by the pause probe and the ad callbacks, so that one list shows the order between the
// app's events and the ad's. SetUp empties it for each test.
std::vector<std::string> journal;

// Notes the app's pause notifications in the journal.
class PauseProbe : public eng::Component {
  public:
    void OnApplicationPause(bool paused) override {
        journal.push_back(paused ? "pause" : "resume");
    }
};

// Boots an engine with one empty scene and spawns the pause probe in it. Ads are made through
// Loaded(), and the test then steers what happens to them through S().
class SecondNetworkStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Main");
        journal.clear();
        auto obj = eng::MakeObject("probe");
        obj->AddComponent<PauseProbe>();
        eng::E().Spawn(std::move(obj));
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    static sdk::second::SecondNetworkFullScreenStandIn& S() {
        return sdk::second::FullScreenControl();
    }
    // Loads one ad of the format; its events write to the journal.
    static FullScreenAdPtr Loaded(FullScreenFormat f, const std::string& unit = "unit") {
        FullScreenAdPtr got;
        // The callback writes to a local variable, so the answer must arrive before this method
        // returns. DeliverLoad completes the load and the frame after it brings the answer. If no
        // ad came, the caller gets null and has to check for it.
        S().Load(f, unit, {}, [&got](FullScreenAdPtr ad, const std::optional<AdError>&) {
            got = std::move(ad);
        });
        S().DeliverLoad(f);
        eng::E().Frame();
        if (!got) return nullptr;
        got->OnAdFullScreenContentOpened = [] { journal.push_back("opened"); };
        got->OnAdFullScreenContentClosed = [] { journal.push_back("closed"); };
        got->OnAdFullScreenContentFailed = [](const AdError& e) {
            journal.push_back("failed " + std::to_string(e.code));
        };
        got->OnAdPaid = [](const sdk::second::AdValue& v) {
            journal.push_back("paid " + std::to_string(v.micros) + " " + v.currencyCode);
        };
        return got;
    }
    using J = std::vector<std::string>;
};

// One way of steering a load and its expected answer. An error code of 0 means that no error is
// expected.
struct LoadCase {
    sdk::FillMode mode;
    bool ad;
    int errorCode;
};

TEST_F(SecondNetworkStandIn, LoadsAnswerInTheNextFrameAsSteered) {
    const LoadCase cases[] = {{sdk::FillMode::Fill, true, 0}, {sdk::FillMode::NoFill, false, 3}};
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetUp();
        S().SetFill(FullScreenFormat::AppOpen, c.mode);
        S().adapterClassName = "Adapter";
        int answers = 0;
        FullScreenAdPtr got;
        std::optional<AdError> error;
        S().Load(FullScreenFormat::AppOpen, "open", {},
                 [&](FullScreenAdPtr ad, const std::optional<AdError>& e) {
                     ++answers;
                     got = std::move(ad);
                     error = e;
                 });
        EXPECT_EQ(answers, 0);  // never inside the call
        eng::E().Frame();
        ASSERT_EQ(answers, 1);
        // The answer carries either an ad or an error: with Fill the ad is set and the error
        // empty, with NoFill it is the other way round.
        EXPECT_EQ(got != nullptr, c.ad);
        EXPECT_EQ(error.has_value(), !c.ad);
        if (got) {
            EXPECT_EQ(got->adUnitId(), "open");
            EXPECT_EQ(got->format(), FullScreenFormat::AppOpen);
            EXPECT_EQ(got->GetResponseInfo().mediationAdapterClassName, "Adapter");
        }
        // A missing error is read as 0 so that both cases can be compared with one number.
        EXPECT_EQ(error ? error->code : 0, c.errorCode);
        TearDown();
    }
    // The loop ended with a TearDown, so the part below needs an engine of its own. The test
    // framework's TearDown ends it.
    SetUp();
    // No fill mode is set for this format, so the load waits until it is told how to end. The
    // callback is null, and the load can still be failed.
    S().Load(FullScreenFormat::Interstitial, "a", {}, nullptr);
    EXPECT_EQ(S().pendingLoads(FullScreenFormat::Interstitial), 1);  // manual: waits
    // Loads are kept by format: asking for a rewarded one finds nothing and leaves the
    // interstitial pending.
    EXPECT_FALSE(S().DeliverLoad(FullScreenFormat::Rewarded));
    EXPECT_TRUE(S().FailLoad(FullScreenFormat::Interstitial, {0, "x"}));
    EXPECT_EQ(S().pendingLoads(FullScreenFormat::Interstitial), 0);
}

// The two orders differ only in whether the app resumes before or after the ad reports that it
// closed. Code that reacts to both events has to cope with either.
TEST_F(SecondNetworkStandIn, AShownAdTakesTheAppAwayAndBackInTheChosenOrder) {
    const std::pair<sdk::CloseOrder, J> cases[] = {
        {sdk::CloseOrder::ResumeFirst, J{"pause", "opened", "resume", "closed"}},
        {sdk::CloseOrder::HiddenFirst, J{"pause", "opened", "closed", "resume"}},
    };
    for (const auto& [order, expected] : cases) {
        SetUp();
        S().closeOrder = order;
        FullScreenAdPtr ad = Loaded(FullScreenFormat::Interstitial);
        ASSERT_TRUE(ad);
        ad->Show();
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(S().showingFormat(), FullScreenFormat::Interstitial);
        eng::E().Frame();
        EXPECT_TRUE(S().Pay({2500, "USD", sdk::second::PrecisionType::Precise}));
        EXPECT_TRUE(S().CloseAd());
        // The ad is closing already, so a second close is refused and "closed" is noted only once.
        EXPECT_FALSE(S().CloseAd());
        eng::E().Frame();
        J want = expected;
        // The payment falls between opening and closing, at index 2 in both orders. With
        // ResumeFirst the result is pause, opened, paid 2500 USD, resume, closed.
        want.insert(want.begin() + 2, "paid 2500 USD");
        EXPECT_EQ(journal, want);
        EXPECT_FALSE(S().showingFormat());
        TearDown();
    }
}

TEST_F(SecondNetworkStandIn, ShowsThatCannotHappenFailWithoutLeavingTheApp) {
    // All three ads are loaded before the first show, so that each failure below comes from the
    // show and not from a load.
    FullScreenAdPtr first = Loaded(FullScreenFormat::Interstitial);
    FullScreenAdPtr second = Loaded(FullScreenFormat::AppOpen);
    FullScreenAdPtr third = Loaded(FullScreenFormat::Interstitial);
    first->Show();
    eng::E().Frame();
    // This failure is wiped with the journal below. It does not use the ad up, as the same ad is
    // shown again later.
    second->Show();  // another ad is up
    S().CloseAd();
    eng::E().Frame();
    journal.clear();

    first->Show();  // shown already
    third->Destroy();
    third->Show();
    S().FailNextShow({7, "internal"});
    second->Show();
    eng::E().Frame();
    // The failures come in the order of the calls: 2 for the ad shown before, 1 for the destroyed
    // one and 7 for the steered one. There is no "pause" among them, so the app never left the
    // foreground.
    EXPECT_EQ(journal, (J{"failed 2", "failed 1", "failed 7"}));
    EXPECT_FALSE(S().showingFormat());
    second->Show();  // the failure was for one show only
    eng::E().Frame();
    EXPECT_EQ(S().showingFormat(), FullScreenFormat::AppOpen);
}

TEST_F(SecondNetworkStandIn, RewardedAdsTellWhetherTheyCanShowAndGrantThroughTheShowCallback) {
    FullScreenAdPtr ad = Loaded(FullScreenFormat::Rewarded);
    EXPECT_TRUE(ad->CanShowAd());
    S().rewardedCanShow = false;
    EXPECT_FALSE(ad->CanShowAd());
    S().rewardedCanShow = true;
    double granted = 0;
    ad->Show([&granted](const sdk::second::Reward& r) { granted += r.amount; });
    // Show() uses the ad up at once, before the frame in which it opens.
    EXPECT_FALSE(ad->CanShowAd());
    eng::E().Frame();
    EXPECT_TRUE(S().GrantReward(2));
    // The grant is accepted, but the callback given to Show() only hears of it in the next frame.
    EXPECT_EQ(granted, 0);
    eng::E().Frame();
    EXPECT_EQ(granted, 2);
    S().CloseAd();
    // Closing counts immediately: the grant is refused although no frame has run since.
    EXPECT_FALSE(S().GrantReward());  // nothing on screen

    FullScreenAdPtr inter = Loaded(FullScreenFormat::Interstitial);
    inter->Show();
    EXPECT_FALSE(S().GrantReward());  // interstitials grant nothing
}

}  // namespace
