// The free-roam road a player takes, from the start scene with the ad layer in place: enter a
// vehicle through a rewarded video, drive, leave, take a construction mission and complete it.
#include <gtest/gtest.h>

#include "app/DriveCommands.h"
#include "app/WalkCommands.h"
#include "content/Game.h"
#include "core/GlobalValues.h"
#include "gameplay/GameManager.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "platform/sdk/MediationStandIn.h"

namespace {

class FreeRoamRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        qzcontent::InstallGame(eng::E());
        sdk::MediationControl().SetFillAll(sdk::FillMode::Fill);
        eng::E().LoadSceneNow("Startup");
        eng::E().RunFor(1);
        // What the menu's open-world choice does.
        QZ::GlobalValues::SelectedMode = QZ::GameMode::OpenWorld;
        eng::E().LoadScene("GamePlay_");
        eng::E().RunFor(0.5);
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    QZ::GameManager& gm() { return *QZ::GameManager::instance; }
    // Whatever full-screen ad the ad points put up is watched and closed.
    void CloseAnyAd() {
        if (sdk::MediationControl().showingFormat()) sdk::MediationControl().CloseAd();
        eng::E().Frames(2);
    }
};

TEST_F(FreeRoamRoadTest, EnterByRewardDriveLeaveAndCompleteAConstructionMission) {
    ASSERT_EQ(eng::E().activeSceneName(), "GamePlay_");
    ASSERT_EQ(qzhost::WalkTo("ParkedVehicle0"), "");
    eng::Click("PlayerVehicleEnterExit");
    eng::E().RunFor(1.4);
    ASSERT_EQ(sdk::MediationControl().showingFormat(), sdk::AdFormat::Rewarded);
    ASSERT_TRUE(sdk::MediationControl().GrantReward());
    ASSERT_TRUE(sdk::MediationControl().PayRevenue(0.02));  // the network pays out with it
    sdk::MediationControl().CloseAd();
    eng::E().RunFor(2);
    ASSERT_TRUE(gm().Player_Car);
    EXPECT_TRUE(gm().Driving);

    ASSERT_EQ(qzhost::DriveTo("PlayerSpawnPoint"), "");
    eng::Click("PlayerVehicleEnterExit");
    eng::E().RunFor(1.4);
    CloseAnyAd();
    eng::E().RunFor(2);
    EXPECT_FALSE(gm().Driving);
    EXPECT_TRUE(gm().DummyCars[0]->activeSelf());

    ASSERT_EQ(qzhost::WalkTo("ConstructionZone"), "");
    EXPECT_EQ(eng::E().time.timeScale(), 0.3f);
    eng::Click("AcceptMission");
    CloseAnyAd();
    ASSERT_TRUE(QZ::GameManager::IsMissionActive);
    eng::E().RunFor(1);

    ASSERT_EQ(qzhost::DriveTo("Finish"), "");
    eng::E().RunFor(5.5);
    CloseAnyAd();
    EXPECT_TRUE(gm().Panals[0]->activeSelf());
    EXPECT_EQ(eng::E().prefs.GetInt("UnlockLevel_Construction"), 1);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

}  // namespace
