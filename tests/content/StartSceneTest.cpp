// The start scene as the game builds it: the ad layer comes up once per run behind the logo
// sequence, and the last configuration document reaches the scene's controller.
#include <gtest/gtest.h>

#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "ads/AnalyticsHandler.h"
#include "ads/MobileQualityManager.h"
#include "ads/ReaderXMLController.h"
#include "content/StartRoad.h"
#include "frontend/StartImagecontroller.h"
#include "platform/StringCipher.h"
#include "platform/WebRequest.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RemoteConfig.h"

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
