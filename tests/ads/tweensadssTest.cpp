// The slide-in: where the object starts for each direction, its arrival on real time while the
// game is paused, the completion step and the reset on disable.
#include <gtest/gtest.h>

#include "ads/tweensadss.h"
#include "platform/Engine.h"

namespace {

// Steps a tweensadss component frame by frame and compares the panel's position with its place at
// (10, 20, 0). SetUp builds the panel switched off and stops game time, so any movement must come
// from real time. Switching the panel on starts the slide, and switching it off resets it. With a
// delay of 0.5 s and a duration of 1 s it arrives at 1.5 s. Ticks are microseconds, so this
// constant is a tenth of a second.
constexpr eng::Ticks kTenth = 100'000;

class SlideIn : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Main");
        auto root = eng::MakeObject("Panel");
        root->transform.localPosition = {10, 20, 0};
        // Kept off while it is built, so that the slide starts at a test's own SetActive(true),
        // after the direction and options have been chosen.
        root->SetActive(false);
        slide = &root->AddComponent<tweensadss>();
        slide->delaytime = 0.5f;
        slide->complete_animtime = 1;
        slide->easetype = eng::Ease::Linear;
        companion = root->CreateChild("Companion").ref();
        companion->SetActive(false);
        slide->ChildObjs = {companion};
        // The engine takes over the object here; `slide` is a plain pointer into it and must not
        // be used after the shutdown in TearDown.
        panel = eng::E().Spawn(std::move(root)).ref();
        eng::E().time.SetTimeScale(0);
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    eng::Vec3 at() const { return panel->transform.localPosition; }
    tweensadss* slide = nullptr;
    eng::Ref<eng::Object> panel, companion;
};

TEST_F(SlideIn, StartsOffAlongItsOwnAxesAndArrivesAfterDelayPlusDurationOfRealTime) {
    struct Case {
        int direction;
        float turnDegrees;
        eng::Vec3 start;
    };
    // The start lies 1000 units off along the object's own axis: direction 1 gives x = 10 - 1000 =
    // -990. Turned by 90 degrees about z, its own -x points along the parent's -y, hence y = 20 -
    // 1000 = -980. Direction 0 stays in place but still completes.
    const Case cases[] = {
        {1, 0, {-990, 20, 0}}, {2, 0, {1010, 20, 0}}, {3, 0, {10, 1020, 0}},
        {4, 0, {10, -980, 0}}, {0, 0, {10, 20, 0}},   {1, 90, {10, -980, 0}},  // its own -x
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // gtest has already run SetUp once, so the engine is shut down before each new boot, and
        // the last one is left for gtest's own TearDown.
        TearDown();
        SetUp();
        slide->buttonTween = static_cast<tweensadss::Tweenbuttons>(c.direction);
        slide->onchild_obj = true;
        panel->transform.SetLocalEulerAngles({0, 0, c.turnDegrees});
        panel->SetActive(true);
        // A small tolerance covers the rounding of the turned axis; the arrival below must match
        // exactly.
        EXPECT_NEAR(glm::distance(at(), c.start), 0, 1e-3);
        for (int i = 0; i < 14; ++i)
            eng::E().Frame(kTenth);  // 1.4 s: not there yet
        EXPECT_FALSE(companion->activeSelf());
        if (c.direction != 0) {
            EXPECT_GT(glm::distance(at(), eng::Vec3(10, 20, 0)), 1);
        }
        eng::E().Frame(kTenth);
        EXPECT_EQ(at(), eng::Vec3(10, 20, 0));
        EXPECT_TRUE(companion->activeSelf());  // the completion step ran
    }
}

// Unlike direction 0, an unknown value does not run the completion step. The 3 s are twice the
// length of a slide, so a late completion would show.
TEST_F(SlideIn, AnUnknownDirectionStartsNoMovementAndNoCompletion) {
    slide->buttonTween = static_cast<tweensadss::Tweenbuttons>(7);
    slide->onchild_obj = true;
    panel->SetActive(true);
    eng::E().RunFor(3);
    EXPECT_EQ(at(), eng::Vec3(10, 20, 0));
    EXPECT_FALSE(companion->activeSelf());
}

TEST_F(SlideIn, DisableOnCompletePutsItBackAndHidesIt) {
    slide->buttonTween = tweensadss::Tweenbuttons::bringToDown;
    slide->canDisableOnComplete = true;
    panel->SetActive(true);
    eng::E().RunFor(1.6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(at(), eng::Vec3(10, 20, 0));
}

// Hidden halfway: back at its place with its companions off, and the next enable slides afresh.
TEST_F(SlideIn, DisableMidwayResetsAndTheNextEnableSlidesAgain) {
    slide->buttonTween = tweensadss::Tweenbuttons::slideToRightSide;
    slide->onchild_obj = true;
    companion->SetActive(true);
    panel->SetActive(true);
    // The delay is over and half of the movement is done, so with linear easing the panel is near
    // x = 510.
    eng::E().RunFor(1);
    panel->SetActive(false);
    EXPECT_EQ(at(), eng::Vec3(10, 20, 0));
    EXPECT_FALSE(companion->activeSelf());
    // Runs past the time the first slide would have ended, so the start position checked next
    // belongs to a new slide.
    eng::E().RunFor(2);
    panel->SetActive(true);
    EXPECT_EQ(at(), eng::Vec3(1010, 20, 0));
    eng::E().RunFor(1.6);
    EXPECT_EQ(at(), eng::Vec3(10, 20, 0));
    EXPECT_TRUE(companion->activeSelf());
}

}  // namespace
