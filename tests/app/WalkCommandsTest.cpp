// Walking the on-foot player from a script, and how it fails.
#include "app/WalkCommands.h"

#include <gtest/gtest.h>

#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/PlayerInteractor.h"
#include "platform/Character.h"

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

}  // namespace
