// The start scene as the game builds it: the ad layer comes up once per run behind the logo
// sequence, and the last configuration document reaches the scene's controller.
#include <gtest/gtest.h>

#include "ads/AdIDs.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/AnalyticsHandler.h"
#include "ads/MobileQualityManager.h"
#include "ads/ReaderXMLController.h"
#include "content/StartRoad.h"
#include "frontend/StartImagecontroller.h"
#include "platform/StringCipher.h"
#include "platform/Ui.h"
#include "platform/WebRequest.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Consent.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SecondNetworkFullScreenStandIn.h"
#include "platform/sdk/SecondNetworkStandIn.h"

namespace {

constexpr const char* kAccount = "https://cfg.test/account.xml";
constexpr const char* kGlobal = "https://cfg.test/global.xml";

class StartScene : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        qzcontent::InstallGame(eng::E());
        eng::E().files.streamingAssetsPath = "/pkg";
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    static void Serve(const std::string& url, const std::string& attributes) {
        std::string xml = "<?xml version=\"1.0\"?><Root><ADDIDs " + attributes + "/></Root>";
        eng::Web().Serve(url, eng::cipher::Encrypt(xml, ReaderXMLController::passPhraseSetting));
    }
    template <class T>
    static size_t Count() {
        return eng::E().FindObjectsOfType<T>(true).size();
    }
};

TEST_F(StartScene, AdLayerComesUpOnceAndALaterEntryAddsNothingToIt) {
    Serve("/pkg/Data.xml", "");
    eng::E().LoadSceneNow(0);
    ASSERT_TRUE(qztest::RunStartToMenu());
    // The packaged document was read online: the reader waits for the downloads.
    EXPECT_EQ(Count<ReaderXMLController>(), 1u);
    EXPECT_EQ(Count<Adscaller>(), 1u);
    EXPECT_EQ(Count<AnalyticsHandler>(), 1u);
    EXPECT_EQ(sdk::Analytics().dependencyChecks, 1);

    eng::E().LoadScene(0);
    eng::E().Frames(3);
    ASSERT_TRUE(qztest::OnMainMenu());
    EXPECT_EQ(Count<ReaderXMLController>(), 1u);
    EXPECT_EQ(Count<Adscaller>(), 1u);
    EXPECT_EQ(Count<AnalyticsHandler>(), 1u);
    EXPECT_EQ(sdk::Analytics().dependencyChecks, 1);
}

TEST_F(StartScene, DeviceListsApplyBeforeTheAdLayerStarts) {
    eng::E().device.model = "SM-T770E";  // on the built-in all-ads-off list
    eng::E().LoadSceneNow(0);
    EXPECT_TRUE(AdIDs::Ads_Purchase);
    ASSERT_TRUE(qztest::RunStartToMenu());
    EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Ad, "mediation initialize"));
    EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Ad, "second initialize"));
}

// The ad callers are created after the packaged document has been read, so its network choice
// and its unit ids hold from the second network's first requests on.
TEST_F(StartScene, PackagedDocumentReachesTheSecondNetworkFromItsFirstRequests) {
    Serve("/pkg/Data.xml",
          "Admb_Only=\"t\" AdmbBan1_ID=\"doc-b1\" AdmbBan21_ID=\"doc-b2\" "
          "AdmobRec1_ID=\"doc-mrec\" AdmobInt_ID=\"doc-int\" AdmobVd_ID=\"doc-vd\"");
    eng::E().LoadSceneNow(0);
    ASSERT_TRUE(qztest::RunStartToMenu());
    EXPECT_TRUE(AdIDs::AdmbOnly);
    EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Ad, "mediation initialize"));
    const auto& views = sdk::second::SecondNetworkControl().views();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->unit(), "doc-b1");
    EXPECT_EQ(views[1]->unit(), "doc-b2");
    EXPECT_EQ(views[2]->unit(), "doc-mrec");
    using sdk::second::FullScreenFormat;
    auto& full = sdk::second::FullScreenControl();
    EXPECT_EQ(full.lastUnit(FullScreenFormat::Interstitial), "doc-int");
    EXPECT_EQ(full.lastUnit(FullScreenFormat::Rewarded), "doc-vd");
}

// Offline at launch the controller's first-frame connection test pauses the game behind the
// no-internet panel. The scene's ad hook sets the time scale to 1 at its start, so it must start
// before the controller: then nothing runs on game time (no consent read, no image step) until
// the player confirms online.
TEST_F(StartScene, OfflineAtLaunchHoldsTheSequenceUntilOkOnline) {
    eng::E().device.internetReachability = eng::Reachability::NotReachable;
    eng::E().LoadSceneNow(0);
    eng::E().Frame();
    EXPECT_EQ(eng::E().time.timeScale(), 0);
    double pausedAt = eng::E().time.time();
    eng::E().RunFor(30);
    EXPECT_EQ(eng::E().time.time(), pausedAt);
    EXPECT_EQ(sdk::Consent().reads(), 0);
    EXPECT_FALSE(eng::E().FindIncludingInactive("rend1")->activeSelf());
    EXPECT_TRUE(eng::E().FindIncludingInactive("WifiCanvasportrait")->activeSelf());
    eng::E().device.internetReachability = eng::Reachability::ViaLocalArea;
    eng::Click("wifi_okbtn");
    ASSERT_TRUE(qztest::RunStartToMenu());
    EXPECT_EQ(eng::E().time.timeScale(), 1);
}

// A packaged document that cannot be deciphered: the reader creates no ad callers, and the main
// menu's ad loader has them made when the menu is entered, both on one object.
TEST_F(StartScene, UndecipherableDocumentLeavesTheCallersToTheMenusLoader) {
    eng::Web().Serve("/pkg/Data.xml", "not a stored document");
    eng::E().LoadSceneNow(0);
    eng::E().Frames(10);
    EXPECT_FALSE(Adscaller::instance);
    EXPECT_FALSE(AdmobMedAdscaller::Instance);
    ASSERT_TRUE(qztest::RunStartToMenu());
    ASSERT_TRUE(Adscaller::instance);
    ASSERT_TRUE(AdmobMedAdscaller::Instance);
    EXPECT_EQ(&AdmobMedAdscaller::Instance->gameObject(), &Adscaller::instance->gameObject());
    EXPECT_TRUE(eng::E().IsKept(Adscaller::instance->gameObject()));
}

TEST_F(StartScene, GlobalDocumentSwitchesTheNativeBannerBackOn) {
    Serve("/pkg/Data.xml", std::string("AO_UR=\"") + kAccount + "\" GO_UR=\"" + kGlobal + "\"");
    Serve(kAccount, "");
    Serve(kGlobal, "");
    sdk::RemoteConfig().server["Check_XML"] = "true";
    eng::E().LoadSceneNow(0);
    eng::E().Frames(3);
    auto nativeBan = eng::E().FindObjectOfType<StartImagecontroller>()->NativeBan;
    nativeBan->SetActive(false);
    for (int i = 0; i < 600 && ReaderXMLController::instance; ++i)
        eng::E().Frame();
    ASSERT_FALSE(ReaderXMLController::instance);  // the chain ended
    EXPECT_TRUE(AdIDs::is_ParsingDone);
    EXPECT_TRUE(nativeBan->activeSelf());
    EXPECT_FALSE(qztest::OnMainMenu());
}

}  // namespace
