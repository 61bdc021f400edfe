/*
 * Checks how far a brush turns over a fixed number of frames, about which axis, and what switching
 * its object off does to the spin. The last test covers a separate component, whose static
 * instance decides which vehicle part starts to animate.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "gameplay/BrushRotate.h"
#include "gameplay/VehicleChildAnimation.h"
#include "platform/Engine.h"

using eng::E;

namespace {

using BrushRotateTest = ToolFixture;

TEST_F(BrushRotateTest, SpinsEveryFrameUntilItsObjectIsSwitchedOff) {
    auto& brush = E().Spawn(eng::MakeObject("Brush")).AddComponent<BrushRotate>();
    brush.rotationSpeed = {0, 60, 0};
    E().Frames(30);  // 0.5 s
    EXPECT_NEAR(brush.transform().localEulerAngles().y, 30, 0.1);
    // Switching off ends the spin for good: a spin that resumed would stand at 60 degrees after
    // the next 30 frames, not at 30.
    brush.gameObject().SetActive(false);
    brush.gameObject().SetActive(true);
    E().Frames(30);
    EXPECT_NEAR(brush.transform().localEulerAngles().y, 30, 0.1);
}

TEST_F(BrushRotateTest, TiltedBrushTurnsAboutItsOwnAxes) {
    auto root = eng::MakeObject("Sweeper");
    auto& brush = root->CreateChild("Brush").AddComponent<BrushRotate>();
    E().Spawn(std::move(root));
    brush.rotationSpeed = {0, 60, 0};
    Tilt(brush.gameObject());
    // Read after the tilt, so that the comparison covers only the spin. Without a tilt, the
    // brush's own up axis and its parent's would coincide and the test could not tell them apart.
    eng::Quat before = brush.transform().localRotation;
    E().Frames(30);
    ExpectTurnAboutOwnAxis(before, brush.transform().localRotation, eng::kUp, 25);
}

TEST_F(BrushRotateTest, ChildAnimationStartsTheAnimatorOfTheLastStartedOne) {
    auto make = [](const char* name) -> VehicleChildAnimation& {
        auto root = eng::MakeObject(name);
        auto& part = root->CreateChild("Part").AddComponent<eng::Animator>();
        // Starts disabled, so an enabled animator can only come from Animation_now.
        part.SetEnabled(false);
        auto& a = root->AddComponent<VehicleChildAnimation>();
        a.child = part.self<eng::Animator>();
        E().Spawn(std::move(root));
        return a;
    };
    auto& first = make("First");
    auto& second = make("Second");
    E().Frame();
    ASSERT_EQ(VehicleChildAnimation::instance.get(), &second);
    VehicleChildAnimation::instance->Animation_now();
    EXPECT_TRUE(second.child->enabled());
    EXPECT_FALSE(first.child->enabled());
}

}  // namespace
