// Driving the active vehicle to a named object through the physics steps.
#include "GameplaySceneFixture.h"
#include "app/DriveCommands.h"
#include "app/Host.h"
#include "platform/Physics.h"
#include "platform/Vehicle.h"

using QZ::GameMode;

namespace {
// The collider is a trigger, so the cone marks a place without blocking the vehicle.
eng::Object& Cone(eng::Vec3 at) {
    eng::Object& o = eng::E().Spawn(eng::MakeObject("Cone"));
    o.transform.localPosition = at;
    o.AddComponent<eng::BoxCollider>().isTrigger = true;
    return o;
}

// Both objects must carry a collider, as the results are dereferenced unchecked.
bool Overlapping(eng::Object& a, eng::Object& b) {
    return a.GetComponent<eng::Collider>()->Overlaps(*b.GetComponent<eng::Collider>());
}
}  // namespace

TEST_F(GameplaySceneTest, DriveToReachesTheFinishTriggerThroughThePhysics) {
    Load(GameMode::Construction, 0);
    const int stepsBefore = eng::E().physics.stepCount();
    // An empty string means the target was reached; otherwise the text says why not.
    EXPECT_EQ(qzhost::DriveTo("Finish"), "");
    eng::Object& finish = *level().gameObject().FindChild("Finish");
    EXPECT_TRUE(Overlapping(Vehicle(), finish));
    // A rising step count shows that the vehicle was driven there through simulated steps.
    EXPECT_GT(eng::E().physics.stepCount(), stepsBefore);
    auto car = Vehicle().GetComponent<eng::CarController>();
    EXPECT_EQ(car->throttleInput, 0) << "the vehicle is left standing";
}

TEST_F(GameplaySceneTest, DriveToTurnsTowardsATargetBehindTheVehicle) {
    Load(GameMode::Construction, 0);
    // Off to one side as well as behind, so the vehicle has to steer to get there.
    eng::Object& cone = Cone({6, 0, -12});
    EXPECT_EQ(qzhost::DriveTo("Cone"), "");
    EXPECT_TRUE(Overlapping(Vehicle(), cone));
}

TEST_F(GameplaySceneTest, DriveToFailsClearly) {
    struct Case {
        GameMode mode;
        const char* target;
        double limit;
        const char* error;
    };
    // One row per way to fail: no vehicle in this mode, a target that does not exist, and a time
    // limit too short for the distance.
    const Case cases[] = {
        {GameMode::OpenWorld, "Finish", 60, "no active vehicle to drive"},
        {GameMode::Construction, "Nowhere", 60, "no active object named or tagged 'Nowhere'"},
        {GameMode::Construction, "Finish", 0.5, "did not reach 'Finish' within 0.5 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        SetUp();
        Load(c.mode, 0);
        EXPECT_THAT(qzhost::DriveTo(c.target, c.limit), ::testing::HasSubstr(c.error));
    }
}

TEST_F(GameplaySceneTest, DriveToStopsWhenTheVehicleIsSwitchedOff) {
    Load(GameMode::Construction, 0);
    // A disabled controller counts as having no vehicle, even though the object itself is still in
    // the scene.
    Vehicle().GetComponent<eng::CarController>()->SetEnabled(false);
    EXPECT_EQ(qzhost::DriveTo("Finish"), "no active vehicle to drive");
    Vehicle().GetComponent<eng::CarController>()->SetEnabled(true);
    // With time frozen the vehicle cannot move, yet the call must still give up. The limit
    // therefore cannot be counted in scaled game time, or this would never return.
    eng::E().time.SetTimeScale(0);
    EXPECT_THAT(qzhost::DriveTo("Finish", 2), ::testing::HasSubstr("did not reach"));
}

// A plain test without the fixture, because the host boots the engine itself. Mode and level are
// set before the scene is loaded.
TEST(DriveToCommand, RunsFromAScriptLineAndReportsFailuresAsScriptErrors) {
    qzhost::HostOptions options;
    options.quiet = true;
    qzhost::Host host(options);
    host.Boot();
    QZ::GlobalValues::SelectedMode = GameMode::Construction;
    QZ::GlobalValues::Level = 0;
    eng::E().LoadSceneNow("GamePlay_");
    eng::E().Frame();
    EXPECT_NO_THROW(host.RunLine("drive-to Finish"));
    try {
        host.RunLine("drive-to Nowhere");
        // Reached when the line did not throw; it records a failure, so a silent success cannot
        // pass.
        ADD_FAILURE() << "no error";
    } catch (const qzhost::ScriptError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("drive-to Nowhere: no active object"));
    }
}
