// Where the ad layer's objects live: created in the start scene, alive in the later scenes.
#include "AdFixture.h"

namespace {

// The start leaves the run in the menu, and the loop then goes to gameplay and back. The objects
// therefore have to survive leaving the menu as well as loading it a second time.
TEST_F(AdFixture, AdObjectsOutliveTheStartScene) {
    StartRun();
    ASSERT_EQ(eng::E().activeSceneName(), qzcontent::kMainMenuScene);
    for (const char* scene : {qzcontent::kGamePlayScene, qzcontent::kMainMenuScene}) {
        SCOPED_TRACE(scene);
        // The load is followed by two frames before the instances are read, so the new scene has
        // run by then.
        eng::E().LoadScene(scene);
        eng::E().Frames(2);
        EXPECT_TRUE(Adscaller::instance);
        EXPECT_TRUE(InternetCK_Handler::instance);
        EXPECT_TRUE(AdmobMedAdscaller::Instance);
        EXPECT_TRUE(MainAdsManagerController::instance);
    }
    EXPECT_EQ(eng::E().device.sleepTimeout, -1);
}

// The ad settings are static and outlive an engine. The values written between the two boots stand
// for what an earlier run left behind, and the second boot has to clear them.
TEST(AdConfiguration, EachRunStartsFromTheDefaults) {
    eng::Engine::Boot();
    AdIDs::InterstitialAdUnitId = "";
    AdIDs::Time_OpnAd = 150;
    AdIDs::Ads_Purchase = true;
    AdIDs::Iconlist.push_back("x");
    eng::Engine::Boot();
    for (const AdIDs::Id* id :
         {&AdIDs::InterstitialAdUnitId, &AdIDs::ApplovinKey, &AdIDs::Account_Name, &AdIDs::AdbDv,
          &AdIDs::AdPrDv, &AdIDs::AdQtDv})
        EXPECT_FALSE(id->has_value());
    EXPECT_EQ(AdIDs::Time_IntAd, 15);
    EXPECT_EQ(AdIDs::Time_OpnAd, 200);
    EXPECT_EQ(AdIDs::Num_OpnAd, 3);
    EXPECT_EQ(AdIDs::Admob_RfTM1, "54");
    EXPECT_TRUE(AdIDs::Check_AD_Int && AdIDs::Check_AD_Vd && AdIDs::checkopen_ad);
    EXPECT_FALSE(AdIDs::Ads_Purchase || AdIDs::AdmbOnly || AdIDs::checkFull_GP ||
                 AdIDs::checkinter_connect || AdIDs::Check_FocusAd);
    EXPECT_TRUE(AdIDs::Iconlist.empty());
    eng::Engine::Shutdown();
}

}  // namespace
