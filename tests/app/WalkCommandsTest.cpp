// Walking the on-foot player and turning its camera from a script, and how they fail.
#include "app/WalkCommands.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Host.h"
#include "gameplay/CameraRotation.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/PlayerInteractor.h"
#include "gameplay/TouchCameraDrag.h"
#include "platform/Character.h"
#include "platform/Ui.h"

namespace {

class WalkCommandsTest : public GameplaySceneTest {
  protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        Load(QZ::GameMode::OpenWorld, 0);
    }
};

TEST_F(WalkCommandsTest, WalksUpToTheTargetThroughTheMoveInputAndStopsThere) {
    ASSERT_EQ(qzhost::WalkTo("ParkedVehicle1"), "");
    eng::Vec3 at = gm().Human->transform.position();
    EXPECT_LT(glm::distance(at, eng::Vec3(-8, 0, 0)), 4.0f);
    EXPECT_TRUE(PlayerInteractor::instance->InteractBtn->activeSelf()) << "the contact landed";
    EXPECT_EQ(gm().Human->GetComponent<eng::CharacterInput>()->move, eng::Vec2(0, 0));
    eng::E().RunFor(1);
    EXPECT_EQ(gm().Human->transform.position(), at);
}

TEST_F(WalkCommandsTest, FailsClearlyWithoutTargetOrPlayerOrInTime) {
    EXPECT_EQ(qzhost::WalkTo("Nowhere"), "no active object named or tagged 'Nowhere'");
    EXPECT_EQ(qzhost::WalkTo("Airport", 0.5), "the player did not reach 'Airport' within 0.5 s");
    gm().TPSplayer->SetActive(false);
    EXPECT_EQ(qzhost::WalkTo("ParkedVehicle0"), "no on-foot player is walking");
}

// Turning the camera from a script: the held drag and the legacy axes reach the on-foot camera.
class CameraCommandsTest : public WalkCommandsTest {
  protected:
    void SetUp() override {
        WalkCommandsTest::SetUp();
        host = std::make_unique<qzhost::Host>(qzhost::HostOptions{});
    }
    void TearDown() override {
        host.reset();  // shuts the engine down
        WalkCommandsTest::TearDown();
    }
    CameraRotation& camera() const { return *gm().Human->GetComponent<CameraRotation>(); }
    std::unique_ptr<qzhost::Host> host;
};

TEST_F(CameraCommandsTest, HeldDragTurnsTheCameraAndAHeldAxisPullsItBackBehindThePlayer) {
    const float yaw = camera().yaw;
    host->RunLine("drag-hold 250 -125 5");  // 50 px right, 25 px up per frame
    EXPECT_NEAR(camera().yaw, yaw + 20, 1e-3);
    EXPECT_NEAR(camera().pitch, 10, 1e-3);
    eng::E().Frame();
    EXPECT_EQ(TouchCameraDrag::LookDelta, eng::Vec2(0, 0)) << "the finger is lifted";
    EXPECT_NEAR(camera().yaw, yaw + 20, 1e-3);

    // The character still faces where it faced: a held axis swings the camera back to it.
    host->RunLine("axis Horizontal 1");
    const float heading = gm().Human->transform.eulerAngles().y;
    eng::E().RunFor(3);
    EXPECT_NEAR(eng::DeltaAngle(camera().yaw, heading), 0, 0.01);
    host->RunLine("axis Horizontal 0");

    EXPECT_THROW(host->RunLine("drag-hold 10 0 0"), qzhost::ScriptError);
    EXPECT_THROW(host->RunLine("drag-hold 10 0 3 Nowhere"), eng::UiDriverError);
}

}  // namespace
