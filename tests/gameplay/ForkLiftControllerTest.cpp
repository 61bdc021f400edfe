/*
 * Drives a fork lift by clicks on its buttons and measures the fork's height. A click starts a
 * timed movement, and the height limits are judged with a tolerance of one frame because the fork
 * advances by speed times frame time. Other tests cover the movement axis, how buttons are chosen,
 * two tools sharing a button, and a lift destroyed before the click.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "gameplay/ExcavtorHandle.h"
#include "gameplay/ForkLiftController.h"

using eng::E;

namespace {

using ForkLiftControllerTest = ToolFixture;

float Height(const ForkLiftController& f) {
    return f.fork->transform.localPosition.y;
}

TEST_F(ForkLiftControllerTest, MovementStopsAtTheStopOfTheFirstClick) {
    auto& f = SpawnTool<ForkLiftController>();
    E().Frame();
    double clicked = E().time.time();
    eng::Click("Up1");
    E().RunFor(0.05);
    // The second click lands while the fork is still moving. It must not extend the run, so the
    // total is measured from the first click.
    eng::Click("Up1");
    while (f.moveUp)
        E().Frame();
    double dt = E().time.deltaTime();
    EXPECT_GE(E().time.time() - clicked, ForkLiftController::kMoveSeconds - 1e-9);
    EXPECT_LT(E().time.time() - clicked, ForkLiftController::kMoveSeconds + dt);
    EXPECT_NEAR(Height(f), f.speed * ForkLiftController::kMoveSeconds, f.speed * dt);
    float stopped = Height(f);
    E().RunFor(0.5);
    EXPECT_FLOAT_EQ(Height(f), stopped);
}

TEST_F(ForkLiftControllerTest, ForkStaysBetweenItsHeightsWithinOneFrame) {
    auto& f = SpawnTool<ForkLiftController>();
    // One click lifts the fork by about 0.2, so a single click would not reach this limit.
    f.maxHeight = 0.3f;
    E().Frame();
    for (int i = 0; i < 5; ++i) {
        eng::Click("Up1");
        E().RunFor(0.2);
    }
    // The fork may pass a limit by less than one frame's travel, so the bounds are checked from
    // both sides.
    float perFrame = f.speed * E().time.deltaTime();
    EXPECT_GE(Height(f), f.maxHeight);
    EXPECT_LT(Height(f), f.maxHeight + perFrame);
    for (int i = 0; i < 5; ++i) {
        eng::Click("Down1");
        E().RunFor(0.2);
    }
    EXPECT_LE(Height(f), f.minHeight);
    EXPECT_GT(Height(f), f.minHeight - perFrame);
}

TEST_F(ForkLiftControllerTest, TiltedForkMovesAlongItsOwnUpAxis) {
    for (const char* button : {"Up1", "Down1"}) {
        SCOPED_TRACE(button);
        // The test framework also calls SetUp before this loop and TearDown after it, so both run
        // twice in a row at the ends and have to tolerate that.
        SetUp();
        auto& f = SpawnTool<ForkLiftController>();
        // The fork starts at height 0, so a low minimum leaves the Down1 case room to move.
        f.minHeight = -10;
        Tilt(*f.fork);
        E().Frame();
        eng::Vec3 before = f.fork->transform.position();
        eng::Vec3 up = f.fork->transform.up();
        eng::Click(button);
        E().RunFor(0.1);
        eng::Vec3 moved = f.fork->transform.position() - before;
        ASSERT_GT(glm::length(moved), 0.01f);
        float sign = std::string(button) == "Up1" ? 1.0f : -1.0f;
        // Comparing unit vectors tests direction alone, whatever distance was covered.
        EXPECT_NEAR(glm::distance(glm::normalize(moved), sign * up), 0.0f, 1e-4f);
        TearDown();
    }
}

TEST_F(ForkLiftControllerTest, ButtonSetOnTheTemplateIsKept) {
    auto& own = E().Spawn(eng::MakeObject("LiftButton")).AddComponent<eng::Button>();
    auto root = eng::MakeObject("Lift");
    auto& f = root->AddComponent<ForkLiftController>();
    f.fork = root->CreateChild("Fork").ref();
    // Just the up slot is filled beforehand; the empty down slot is still looked up by name.
    f.upButton = own.self<eng::Button>();
    E().Spawn(std::move(root));
    E().Frame();
    EXPECT_EQ(f.upButton.get(), &own);
    EXPECT_EQ(f.downButton, eng::FindButtonByName("Down1"));
    eng::Click("Up1");  // not this lift's button
    E().RunFor(0.3);
    EXPECT_FLOAT_EQ(Height(f), 0);
    eng::Click("LiftButton");
    E().RunFor(0.3);
    EXPECT_GT(Height(f), 0);
}

TEST_F(ForkLiftControllerTest, OneClickOnUp1MovesAnExcavatorAndAForkLift) {
    auto& x = SpawnTool<ExcavtorHandle>("Digger");
    auto& f = SpawnTool<ForkLiftController>("Lift");
    E().Frame();
    eng::Click("Up1");
    E().RunFor(0.5);
    // The same click turns the excavator's pivot by one step and raises the fork, so neither
    // listener displaces the other.
    EXPECT_NEAR(x.PivotAngle(), 10, 0.9);
    EXPECT_NEAR(Height(f), 0.2, 0.04);
}

TEST_F(ForkLiftControllerTest, LiftThatIsGoneIgnoresClicks) {
    auto& f = SpawnTool<ForkLiftController>();
    E().Frame();
    E().Destroy(f.gameObject());
    // This frame lets the destruction take effect before the click.
    E().Frame();
    eng::Click("Up1");
    E().RunFor(0.3);
    EXPECT_EQ(E().errorsLogged(), 0);
    // Nothing may be left scheduled on behalf of the lift that is gone.
    EXPECT_EQ(E().pendingInvokes(), 0);
}

}  // namespace
