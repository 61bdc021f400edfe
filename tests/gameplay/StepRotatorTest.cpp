/*
 * Drives three step-turning vehicle tools through named screen buttons and checks the angle at
 * which each pivot ends. Outside the last group a test spawns a tool whose `fork` is a child
 * pivot, runs a frame, clicks a button and then runs game time so that the step can finish before
 * PivotAngle() is read. A step is about 10 degrees spread over 0.2 s of frames, so where it ends
 * depends on the frame time, and the tolerances allow for that. The last group uses a fixture with
 * a level, because turning a tool also switches one of the level's children.
 */
#include <gtest/gtest.h>

#include "ContactFixture.h"
#include "ToolFixture.h"
#include "gameplay/DrumTruck.h"
#include "gameplay/ExcavtorHandle.h"
#include "gameplay/blade.h"

using eng::E;

namespace {

using StepRotatorTest = ToolFixture;

// Limits are signed, so a stored angle past the half turn has to read as itself minus 360: 350
// gives -10 and 300 gives -60. The blade is read about x and the excavator handle about y.
TEST_F(StepRotatorTest, StoredAnglesReadAsSignedAngles) {
    auto& b = SpawnTool<blade>("Dozer");
    auto& x = SpawnTool<ExcavtorHandle>("Digger");
    E().Frame();
    struct Case {
        float stored, reads;
    } cases[] = {{350, -10}, {10, 10}, {300, -60}, {0, 0}};
    for (auto c : cases) {
        b.fork->transform.SetLocalEulerAngles({c.stored, 0, 0});
        x.fork->transform.SetLocalEulerAngles({0, c.stored, 0});
        EXPECT_NEAR(b.PivotAngle(), c.reads, 1e-3) << "blade x " << c.stored;
        EXPECT_NEAR(x.PivotAngle(), c.reads, 1e-3) << "arm y " << c.stored;
    }
    // Just past the half turn the sign flips: 200 - 360 = -160.
    x.fork->transform.SetLocalEulerAngles({0, 200, 0});
    EXPECT_NEAR(x.PivotAngle(), -160, 1e-3);
}

TEST_F(StepRotatorTest, BladeBelowItsMinimumDoesNotSinkFurtherButRises) {
    auto& b = SpawnTool<blade>();
    E().Frame();
    // 350 reads as -10, five degrees under the blade's default minimum of -5. "Down" must neither
    // turn it further nor pull it back to the minimum.
    b.fork->transform.SetLocalEulerAngles({350, 0, 0});
    eng::Click("Down");
    E().RunFor(0.5);
    EXPECT_NEAR(b.PivotAngle(), -10, 1e-3);
    // Being below the minimum blocks only the downward direction, so "Up" turns a whole step: -10
    // + 10 = 0.
    eng::Click("Up");
    E().RunFor(0.5);
    EXPECT_NEAR(b.PivotAngle(), 0, 0.9);  // one step of about 10 degrees
}

TEST_F(StepRotatorTest, StepNearTheLimitStopsOneFrameBeyondItAtMost) {
    auto& b = SpawnTool<blade>();
    E().Frame();
    // Two degrees are left to the limit of 50, far less than a step. The turn is cut short by the
    // limit, not by its time, and can pass it only by what a single frame turns.
    b.fork->transform.SetLocalEulerAngles({48, 0, 0});
    eng::Click("Up");
    E().RunFor(0.5);
    float perFrame = b.speed * E().time.deltaTime();
    EXPECT_GE(b.PivotAngle(), b.maxXRotation);
    EXPECT_LT(b.PivotAngle(), b.maxXRotation + perFrame);
    float reached = b.PivotAngle();
    // At or past the limit a new step is refused before its first frame, hence the comparison with
    // the reached angle and no allowance for a frame.
    eng::Click("Up");
    E().RunFor(0.5);
    EXPECT_FLOAT_EQ(b.PivotAngle(), reached);
    // The small overshoot must not lock the tool: a step away from the limit runs in full.
    eng::Click("Down");
    E().RunFor(0.5);
    EXPECT_NEAR(b.PivotAngle(), reached - 10, 0.9);
}

// Each tool at its default limits, about its own axis: a step begun two degrees inside a limit
// ends on it or at most one frame beyond, and a further step that way turns nothing.
TEST_F(StepRotatorTest, EachToolStopsAtItsOwnLimits) {
    struct Case {
        const char* tool;
        const char* button;
        float start;  // signed degrees about the tool's axis
        float limit;
    } cases[] = {
        {"blade", "Up", 48, 50},           {"blade", "Down", -3, -5},
        {"DrumTruck", "Up2", 48, 50},      {"DrumTruck", "Down2", -3, -5},
        {"ExcavtorHandle", "Up1", 43, 45}, {"ExcavtorHandle", "Down1", -43, -45},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.button);
        // A new engine and scene for each case, so the previous case's tool is no longer there to
        // answer the button.
        Boot({});
        StepRotator* tool = nullptr;
        bool aboutY = false;
        if (std::string(c.tool) == "blade") tool = &SpawnTool<blade>();
        if (std::string(c.tool) == "DrumTruck") {
            auto& d = SpawnTool<DrumTruck>();
            // A click on the drum's buttons also switches its `water` object, so the reference is
            // set before the first click.
            d.water = d.gameObject().CreateChild("Water").ref();
            tool = &d;
        }
        if (std::string(c.tool) == "ExcavtorHandle") {
            tool = &SpawnTool<ExcavtorHandle>();
            aboutY = true;
        }
        E().Frame();
        // The start angle goes on the axis the tool turns about, y for the excavator handle and x
        // for the other two, and the other angles stay 0 so that a turn about the wrong axis shows
        // up below.
        tool->fork->transform.SetLocalEulerAngles(aboutY ? eng::Vec3{0, c.start, 0}
                                                         : eng::Vec3{c.start, 0, 0});
        eng::Click(c.button);
        E().RunFor(0.5);
        float perFrame = tool->speed * E().time.deltaTime();
        // The sign turns both ends into one measure of overshoot: at a limit of -5, an angle of
        // -5.4 gives 0.4, just as 50.4 does at a limit of 50.
        float beyond = (c.limit > 0 ? 1.0f : -1.0f) * (tool->PivotAngle() - c.limit);
        EXPECT_GE(beyond, -1e-3f);
        EXPECT_LT(beyond, perFrame);
        eng::Vec3 e = tool->fork->transform.localEulerAngles();
        EXPECT_NEAR(aboutY ? e.x : e.y, 0, 1e-3) << "turned about the other axis";
        float reached = tool->PivotAngle();
        eng::Click(c.button);
        E().RunFor(0.5);
        EXPECT_FLOAT_EQ(tool->PivotAngle(), reached);
    }
}

TEST_F(StepRotatorTest, StepTurnsInEveryFrameUntilItsTimeIsUsedUp) {
    // Frame times that do not divide the step: the last frame passes 0.2 s.
    struct Case {
        eng::Ticks frame;
        int turns;
    } cases[] = {{30'000, 7}, {70'000, 3}, {16'667, 12}};
    // A frame is turned whole as long as the step's time was not used up before it. With 30'000
    // ticks (0.03 s) six frames make only 0.18 s, so a seventh turns too and the step covers 0.21
    // s. Long frames therefore give slightly more than the nominal angle, by design of these
    // expectations.
    for (auto c : cases) {
        eng::EngineConfig config;
        config.frameTicks = c.frame;
        Boot(config);
        auto& x = SpawnTool<ExcavtorHandle>();
        E().Frame();
        eng::Click("Up1");
        E().RunFor(1.0);
        float expected = x.speed * static_cast<float>(eng::TicksToSeconds(c.frame)) * c.turns;
        EXPECT_NEAR(x.PivotAngle(), expected, 1e-2) << "frame " << c.frame;
        // Having used up its time, the step's routine must be gone and not idle on.
        EXPECT_EQ(x.runningRoutines(), 0);
    }
}

TEST_F(StepRotatorTest, PausedStepNeverEndsAndGoesOnWhenTheGameResumes) {
    auto& d = SpawnTool<DrumTruck>();
    d.water = eng::E().Spawn(eng::MakeObject("Water")).ref();
    // With a time scale of 0 frames still run but add no game time. The step turns by nothing and
    // uses up none of its 0.2 s, so its routine is still there after RunFor(10), and it makes its
    // full turn once the scale is 1 again.
    E().time.SetTimeScale(0);
    E().Frames(2);
    eng::Click("Up2");
    E().RunFor(10);
    EXPECT_EQ(d.runningRoutines(), 1);
    EXPECT_FLOAT_EQ(d.PivotAngle(), 0);
    E().time.SetTimeScale(1);
    E().RunFor(1);
    EXPECT_EQ(d.runningRoutines(), 0);
    EXPECT_NEAR(d.PivotAngle(), 10, 0.9);
}

TEST_F(StepRotatorTest, TiltedPivotTurnsAboutItsOwnAxis) {
    struct Case {
        const char* button;
        eng::Vec3 axis;
    } cases[] = {{"Up", eng::kRight}, {"Up2", eng::kRight}, {"Up1", eng::kUp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Called by hand for each case, on top of the calls the test framework makes. Boot
        // therefore has to replace a running engine, and Shutdown has to accept being called twice
        // in a row.
        SetUp();
        eng::Object* pivot = nullptr;
        if (std::string(c.button) == "Up") pivot = &*SpawnTool<blade>().fork;
        if (std::string(c.button) == "Up2") {
            auto& d = SpawnTool<DrumTruck>();
            d.water = d.gameObject().CreateChild("Water").ref();
            pivot = &*d.fork;
        }
        if (std::string(c.button) == "Up1") pivot = &*SpawnTool<ExcavtorHandle>().fork;
        // With the parent and the pivot both tilted, a turn about the parent's or the world's axis
        // no longer looks like one about the pivot's own axis.
        Tilt(*pivot);
        E().Frame();
        eng::Quat before = pivot->transform.localRotation;
        eng::Click(c.button);
        E().RunFor(0.5);
        // The turn is compared as a rotation, since single Euler angles say little about a tilted
        // pivot. Five degrees is half a step: enough to show that it turned, while the axis check
        // is the strict one.
        ExpectTurnAboutOwnAxis(before, pivot->transform.localRotation, c.axis, 5);
        TearDown();
    }
}

TEST_F(StepRotatorTest, ClicksDuringAStepAddUp) {
    auto& b = SpawnTool<blade>();
    E().Frame();
    eng::Click("Up");
    // Three frames in, the first step is still running. The second click must neither be dropped
    // nor restart it: 10 + 10 = 20, with an allowance for the excess of two last frames.
    E().Frames(3);
    eng::Click("Up");
    E().RunFor(1);
    EXPECT_NEAR(b.PivotAngle(), 20, 1.7);
}

TEST_F(StepRotatorTest, DrumWaterIsHiddenWhileTiltingUpAndShownWhileTiltingDown) {
    auto& d = SpawnTool<DrumTruck>();
    auto& water = d.gameObject().CreateChild("Water");
    d.water = water.ref();
    E().Frame();
    eng::Click("Up2");
    // Checked with no frame after the click, so the water has to be switched within the click
    // itself and not by the running step.
    EXPECT_FALSE(water.activeSelf());
    E().RunFor(0.5);
    eng::Click("Down2");
    EXPECT_TRUE(water.activeSelf());
}

TEST_F(StepRotatorTest, EachToolAnswersOnlyItsOwnButtons) {
    auto& b = SpawnTool<blade>("Dozer");
    auto& d = SpawnTool<DrumTruck>("Drum");
    d.water = d.gameObject().CreateChild("Water").ref();
    auto& x = SpawnTool<ExcavtorHandle>("Digger");
    E().Frame();
    struct Case {
        const char* button;
        StepRotator* moved;
    } cases[] = {{"Up", &b}, {"Up2", &d}, {"Up1", &x}};
    for (auto c : cases) {
        float before[] = {b.PivotAngle(), d.PivotAngle(), x.PivotAngle()};
        eng::Click(c.button);
        E().RunFor(0.5);
        StepRotator* tools[] = {&b, &d, &x};
        // An exact comparison works here because an untouched pivot reads the same angle twice.
        // Each tool must have moved exactly when it is the one the button belongs to.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tools[i]->PivotAngle() != before[i], tools[i] == c.moved) << c.button;
    }
    EXPECT_EQ(E().errorsLogged(), 0);  // no level: the level side effects are skipped
}

TEST_F(StepRotatorTest, ToolThatIsGoneIgnoresClicksAndLeavesNoInstance) {
    auto& b = SpawnTool<blade>();
    E().Frame();
    ASSERT_EQ(blade::instance.get(), &b);
    // The static `instance` outlives the tool but reads as empty once the tool is destroyed. The
    // buttons stay on the canvas, so later clicks must cope with the empty reference.
    E().Destroy(b.gameObject());
    E().Frame();
    EXPECT_FALSE(blade::instance);
    eng::Click("Up");
    eng::Click("Down");
    E().RunFor(0.5);
    EXPECT_EQ(E().errorsLogged(), 0);
}

// A vehicle switched off (the "fill" contact does it) keeps its tool bound: clicks then turn
// nothing and report nothing, and the tool answers again once the vehicle is back.
TEST_F(StepRotatorTest, ToolOfASwitchedOffVehicleIgnoresClicks) {
    auto& x = SpawnTool<ExcavtorHandle>();
    E().Frame();
    x.gameObject().SetActive(false);
    eng::Click("Up1");
    E().RunFor(0.5);
    EXPECT_FLOAT_EQ(x.PivotAngle(), 0);
    EXPECT_EQ(E().errorsLogged(), 0);
    x.gameObject().SetActive(true);
    // No frame runs between switching on and clicking: the binding was kept, so the tool need not
    // start again.
    eng::Click("Up1");
    E().RunFor(0.5);
    EXPECT_NEAR(x.PivotAngle(), 10, 0.9);
}

TEST_F(StepRotatorTest, ToolStartedLastIsTheInstance) {
    auto& first = SpawnTool<ExcavtorHandle>("First");
    E().Frame();
    auto& second = SpawnTool<ExcavtorHandle>("Second");
    // Spawning alone does not take over the static instance. That happens when the tool starts,
    // which is in the next frame, so until then clicks still belong to the first one.
    EXPECT_EQ(ExcavtorHandle::Instance.get(), &first);
    E().Frame();
    EXPECT_EQ(ExcavtorHandle::Instance.get(), &second);
}

using StepRotatorInLevelTest = ContactFixture;

TEST_F(StepRotatorInLevelTest, TurningSwitchesLevelChild1) {
    struct Case {
        const char* button;
        bool levelChild1;
    } cases[] = {{"Up", true},    {"Down", false}, {"Up2", false},
                 {"Down2", true}, {"Up1", false},  {"Down1", true}};
    eng::Object& shown = level->gameObject().child(1);
    for (auto c : cases) {
        // The child starts in the opposite state, so the check passes only if the click really
        // switches it. Each upward step is followed by its downward one, which keeps the tools
        // away from their limits.
        shown.SetActive(!c.levelChild1);
        eng::Click(c.button);
        EXPECT_EQ(shown.activeSelf(), c.levelChild1) << c.button;
        E().RunFor(0.5);
    }
    EXPECT_EQ(E().errorsLogged(), 0);
}

TEST_F(StepRotatorInLevelTest, AtTheLimitNothingIsSwitched) {
    // The blade stands exactly on its maximum. "Up" would normally show child 1, so a child that
    // stays hidden proves that the limit is tested before the side effects.
    dozer->fork->transform.SetLocalEulerAngles({50, 0, 0});
    level->gameObject().child(1).SetActive(false);
    eng::Click("Up");
    E().RunFor(0.5);
    EXPECT_FALSE(level->gameObject().child(1).activeSelf());
    EXPECT_NEAR(dozer->PivotAngle(), 50, 1e-3);
}

}  // namespace
