/*
 * Builds an on-foot character in an empty scene, feeds it look drags or held axes, steps the
 * engine and reads back yaw, pitch and the target's rotation. Build assembles the whole object
 * before spawning it and then runs one frame, so later frames start from a known yaw. Look works
 * through a static delta shared with the touch control, and the axis cases write to the engine's
 * input in the same way. Calling Build again boots a new engine and replaces the three refs, which
 * lets one test run several starting poses.
 */
#include "gameplay/CameraRotation.h"

#include <gtest/gtest.h>

#include "gameplay/EmptyScene.h"

#include "gameplay/TouchCameraDrag.h"
#include "platform/Character.h"
#include "platform/Engine.h"
#include "platform/InputAxes.h"

namespace {

// The on-foot character as the scene carries it: controller, input, walker, the game's camera
// rotation and a camera target child.
class CameraRotationTest : public ::testing::Test {
  protected:
    void Build(float targetYaw, float characterYaw) {
        BootEmptyScene();
        auto o = eng::MakeObject("Human");
        o->transform.SetEulerAngles({0, characterYaw, 0});
        auto& t = o->CreateChild("PlayerCameraRoot");
        t.transform.SetEulerAngles({0, targetYaw, 0});
        o->AddComponent<eng::CharacterController>();
        input = o->AddComponent<eng::CharacterInput>().self<eng::CharacterInput>();
        o->AddComponent<eng::ThirdPersonController>();
        auto& c = o->AddComponent<CameraRotation>();
        c.cameraTarget = t.ref();
        cam = c.self<CameraRotation>();
        target = t.ref();
        eng::E().Spawn(std::move(o));
        eng::E().Frame();  // start: yaw taken from the target
    }
    void SetUp() override { Build(0, 0); }
    // The delta is static, so it is zeroed after the frame; left set, it would turn the camera
    // again in the next one.
    void Look(eng::Vec2 d) {
        TouchCameraDrag::LookDelta = d;
        eng::E().Frame();
        TouchCameraDrag::LookDelta = {0, 0};
    }
    eng::Ref<CameraRotation> cam;
    eng::Ref<eng::Object> target;
    eng::Ref<eng::CharacterInput> input;
};

// The speed works out at 0.08 degrees per pixel: 100 pixels across give 8 degrees of yaw, and -50
// pixels give +4 of pitch because the vertical sign is reversed. The threshold is compared with
// the squared length, and 0.25² + 0.25² = 0.125 still counts as a drag.
TEST_F(CameraRotationTest, LookDeltaTurnsByItsPixelsTimesTheSpeedFromTheThresholdOn) {
    struct Case {
        eng::Vec2 d;
        float yaw, pitch;
    } cases[] = {
        {{0.25f, 0.25f}, 0.02f, -0.02f},  // squared length 0.125: exactly at the threshold
        {{0.25f, 0.2499f}, 0.0f, 0.0f},   // just below
        {{0.3f, 0.0f}, 0.0f, 0.0f},       // length 0.3 < 0.354
        {{100.0f, -50.0f}, 8.0f, 4.0f},   // no frame-time factor
    };
    for (auto& c : cases) {
        Build(0, 0);
        Look(c.d);
        EXPECT_NEAR(cam->yaw, c.yaw, 1e-5) << c.d.x << ", " << c.d.y;
        EXPECT_NEAR(cam->pitch, c.pitch, 1e-5) << c.d.x << ", " << c.d.y;
    }
}

TEST_F(CameraRotationTest, PitchStaysWithinItsLimitsAndTheTargetGetsTheAngles) {
    // A 500 pixel drag is worth 40 degrees, so the limit is hit on the second pass (40, then 80
    // cut to 70). The other passes show that it holds.
    for (int i = 0; i < 20; ++i)
        Look({0, -500});  // finger far down: camera looks up
    EXPECT_FLOAT_EQ(cam->pitch, 70.0f);
    for (int i = 0; i < 20; ++i)
        Look({0, 500});
    EXPECT_FLOAT_EQ(cam->pitch, -30.0f);

    // The override is added to the target's pitch: -30 + 5 = -25, which the Euler read-out reports
    // as 335.
    cam->cameraAngleOverride = 5;
    Look({250, 0});  // +20 degrees of yaw
    eng::Vec3 e = target->transform.eulerAngles();
    EXPECT_NEAR(e.x, 360.0f - 25.0f, 1e-3);
    EXPECT_NEAR(e.y, 20.0f, 1e-3);
}

TEST_F(CameraRotationTest, YawPastAFullTurnLosesOneTurnPerFrameAndTheLockStopsDrags) {
    cam->yaw = 730;
    Look({0, 0});
    EXPECT_FLOAT_EQ(cam->yaw, 370.0f);  // one step of 360, not a reduction
    Look({0, 0});
    EXPECT_FLOAT_EQ(cam->yaw, 10.0f);

    cam->lockCameraPosition = true;
    // An out-of-range pitch is planted while the lock is on: the drag must be ignored, yet the
    // value must still come down to the limit.
    cam->pitch = 200;
    Look({500, 500});
    EXPECT_FLOAT_EQ(cam->yaw, 10.0f);
    EXPECT_FLOAT_EQ(cam->pitch, 70.0f);  // the clamp still runs
}

TEST_F(CameraRotationTest, HeldAxisPullsTheYawTowardsTheHeadingAlongTheShorterArc) {
    struct Case {
        float yaw, heading, settled;
        const char* axis;
    } cases[] = {
        {5, 345, -15, "Horizontal"},  // straddling 0: turns 20 degrees down, not 340 up
        {350, 10, 370, "Vertical"},
        {90, 180, 180, "Horizontal"},
    };
    for (auto& c : cases) {
        Build(c.yaw, c.heading);
        eng::Input::SetAxis(c.axis, 1);
        eng::E().Frame();
        float dt = eng::E().time.deltaTime();
        // The settled yaw is written without wrapping, so this difference is the signed short arc:
        // -15 - 5 = -20, and 370 - 350 = +20. The first frame covers gap * 5 * dt of it, so the
        // yaw eases in instead of jumping.
        float gap = c.settled - c.yaw;
        EXPECT_NEAR(cam->yaw, c.yaw + gap * 5 * dt, 1e-3) << c.yaw << " -> " << c.heading;
        eng::E().RunFor(3);
        // A yaw carried past 360 wraps back by one turn on the way.
        EXPECT_NEAR(eng::Repeat360(cam->yaw), eng::Repeat360(c.settled), 0.01) << c.yaw;
        EXPECT_NEAR(target->transform.eulerAngles().y, eng::Repeat360(c.settled), 0.01);
    }
    // Released axes leave the yaw where it is.
    eng::Input::SetAxis("Horizontal", 0);
    cam->yaw = 40;
    eng::E().RunFor(1);
    EXPECT_FLOAT_EQ(cam->yaw, 40.0f);
}

TEST_F(CameraRotationTest, ResetInputClearsWhatTheControlsHeldButNotTheSettings) {
    input->MoveInput({0.4f, 1});
    input->LookInput({3, 2});
    input->JumpInput(true);
    input->SprintInput(true);
    input->analogMovement = true;
    input->cursorLocked = false;
    input->cursorInputForLook = false;
    eng::E().Frame();
    eng::Vec3 walked = input->transform().position();
    // Without real movement here, the standing check at the end would pass even if the reset did
    // nothing.
    ASSERT_GT(glm::length(walked), 0.0f);

    input->ResetInput();
    EXPECT_EQ(input->move, eng::Vec2(0, 0));
    EXPECT_EQ(input->look, eng::Vec2(0, 0));
    EXPECT_FALSE(input->jump);
    EXPECT_FALSE(input->sprint);
    EXPECT_TRUE(input->analogMovement);
    EXPECT_FALSE(input->cursorLocked);
    EXPECT_FALSE(input->cursorInputForLook);
    eng::E().Frames(5);
    EXPECT_EQ(input->transform().position(), walked);  // standing
}

}  // namespace
