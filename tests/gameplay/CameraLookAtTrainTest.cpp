/*
 * Drives a camera object that turns toward a vehicle while a button steps through a list of
 * cameras, the vehicle's own first and then the extras. Tests spawn the scene, configure the
 * component and run one frame, after which the list is filled, the button bound and the turning
 * under way. From then on they click by name and read which cameras are active, or measure how
 * much of the remaining angle one frame removes.
 */
#include "gameplay/CameraLookAtTrain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EmptyScene.h"
#include "platform/Media.h"
#include "platform/Vehicle.h"

using eng::E;

namespace {

// Angle in radians between two rotations. A quaternion and its negative are the same rotation,
// hence the absolute value; the cap at 1 keeps rounding from giving acos an argument it answers
// with NaN. For a quarter turn the dot product is 0.707, and 2 x acos(0.707) = 1.571.
float AngleBetween(eng::Quat a, eng::Quat b) {
    float d = std::fabs(glm::dot(a, b));
    return 2 * std::acos(std::min(d, 1.0f));
}

class CameraLookAtTrainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        button = &E().Spawn(eng::MakeObject("NextCamera")).AddComponent<eng::Button>();
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // A drivable vehicle 10 units ahead with its own camera child.
    eng::Object& SpawnVehicle(bool cameraActive = true) {
        auto car = eng::MakeObject("Car");
        // Set to the side as well as ahead, so a camera at the origin has 45 degrees to turn.
        // Straight ahead there would be nothing to turn, and TurnFraction would divide by zero.
        car->transform.localPosition = {10, 0, 10};
        car->AddComponent<eng::Rigidbody>();
        car->AddComponent<eng::CarController>();
        auto& cam = car->CreateChild("CarCam");
        cam.AddComponent<eng::Camera>();
        cam.SetActive(cameraActive);
        return E().Spawn(std::move(car));
    }
    eng::Ref<eng::Object> Extra(const std::string& name) {
        return E().Spawn(eng::MakeObject(name)).ref();
    }
    // The extras are assigned after the component is added, so the camera list is complete only
    // once a frame has run; tests call Frame before they look at it.
    CameraLookAtTrain& SpawnLook(std::vector<eng::Ref<eng::Object>> extras) {
        auto& c = E().Spawn(eng::MakeObject("LookAt")).AddComponent<CameraLookAtTrain>();
        c.extraCameras = std::move(extras);
        return c;
    }
    static std::vector<std::string> Shown(const CameraLookAtTrain& c) {
        std::vector<std::string> out;
        // The list can hold empty references, which count as not shown.
        for (auto& cam : c.cameras)
            if (cam && cam->activeSelf()) out.push_back(cam->name);
        return out;
    }
    eng::Button* button = nullptr;
};

TEST_F(CameraLookAtTrainTest, ButtonCyclesVehicleCameraThenExtrasWithExactlyOneShown) {
    SpawnVehicle();
    auto& c = SpawnLook({Extra("Extra1"), Extra("Extra2")});
    E().Frame();
    ASSERT_EQ(c.cameras.size(), 3u);
    EXPECT_EQ(c.train->name, "Car");
    using V = std::vector<std::string>;
    EXPECT_EQ(Shown(c), V{"CarCam"});
    for (const char* next : {"Extra1", "Extra2", "CarCam", "Extra1"}) {
        eng::Click("NextCamera");
        EXPECT_EQ(Shown(c), V{next});
    }
    // Four clicks over three cameras go 1, 2, 0, 1.
    EXPECT_EQ(c.index, 1);
}

// With the vehicle's camera switched off at the start, the list begins with the first extra, and
// that one is shown.
TEST_F(CameraLookAtTrainTest, InactiveVehicleCameraIsLeftOutOfTheCycle) {
    SpawnVehicle(false);
    auto& c = SpawnLook({Extra("Extra1"), Extra("Extra2")});
    E().Frame();
    EXPECT_EQ(c.cameras.size(), 2u);
    EXPECT_EQ(Shown(c), std::vector<std::string>{"Extra1"});
}

TEST_F(CameraLookAtTrainTest, EmptyCycleAndMissingButtonDoNothing) {
    E().Destroy(button->gameObject());
    // Destruction takes effect during a frame, so the button must be gone before the component
    // looks for it.
    E().Frame();
    auto& c = SpawnLook({});
    E().Frame();
    EXPECT_FALSE(c.train);
    EXPECT_FALSE(c.nextBtn);
    EXPECT_TRUE(E().trace.Contains(eng::TraceKind::Warning, "Button not found: NextCamera"));
    // Called directly, since there is no button to click; with no cameras the index has to stay at
    // 0.
    c.NextCamera();
    EXPECT_EQ(c.index, 0);
    E().Frames(3);
    EXPECT_EQ(E().errorsLogged(), 0);
}

TEST_F(CameraLookAtTrainTest, InactiveButtonIsBoundAndSceneListenersStay) {
    int sceneClicks = 0;
    auto& owner = E().Spawn(eng::MakeObject("Owner"));
    button->onClick.AddListener(owner.ref(), [&] { ++sceneClicks; });
    button->gameObject().SetActive(false);
    auto& c = SpawnLook({Extra("Extra1"), Extra("Extra2")});
    E().Frame();
    EXPECT_EQ(c.nextBtn.get(), button);
    button->gameObject().SetActive(true);
    eng::Click("NextCamera");
    // One click runs both listeners: the scene's own counts it, and the component's moves on from
    // Extra1 to Extra2.
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(Shown(c), std::vector<std::string>{"Extra2"});
}

TEST_F(CameraLookAtTrainTest, EmptyEntryHidesEveryCameraAndStopsTheTurn) {
    SpawnVehicle();
    // The empty reference keeps its place in the list, which becomes CarCam, empty, Extra2, so one
    // click lands on it and the next leaves it.
    auto& c = SpawnLook({eng::Ref<eng::Object>(), Extra("Extra2")});
    E().Frame();
    eng::Click("NextCamera");  // onto the empty entry
    EXPECT_TRUE(Shown(c).empty());
    eng::Quat before = c.transform().rotation();
    E().Frames(5);
    EXPECT_EQ(c.transform().rotation(), before);
    eng::Click("NextCamera");
    EXPECT_EQ(Shown(c), std::vector<std::string>{"Extra2"});
    E().Frame();
    EXPECT_NE(c.transform().rotation(), before);
}

// The fraction of the remaining angle turned in one frame.
float TurnFraction(CameraLookAtTrain& c) {
    // The goal is fixed before the frame so that both angles are measured against the same
    // direction. Going from 45 to 41.25 degrees gives 1 - 41.25 / 45 = 0.083. The camera must not
    // face the vehicle yet, or the division has a zero below it.
    eng::Quat goal = eng::LookRotation(c.train->transform.position() - c.transform().position());
    float before = AngleBetween(c.transform().rotation(), goal);
    E().Frame();
    return 1 - AngleBetween(c.transform().rotation(), goal) / before;
}

TEST_F(CameraLookAtTrainTest, TurnsATwelfthOfTheRemainingAngleEachFrameAt60fps) {
    SpawnVehicle();
    auto& c = SpawnLook({});
    E().Frame();
    // A rate of 5 per second over a frame of 1/60 s gives 0.083. Measuring twice shows that the
    // share applies to what is left, so the steps shrink: 45, 41.25, 37.8 degrees.
    EXPECT_NEAR(TurnFraction(c), 5.0 / 60, 0.002);
    EXPECT_NEAR(TurnFraction(c), 5.0 / 60, 0.002);
}

// The share of each frame's turn follows the configured rate, capped at the whole angle.
TEST_F(CameraLookAtTrainTest, ConfiguredSpeedSetsTheShareOfEachTurn) {
    for (float speed : {2.0f, 12.0f, 120.0f}) {
        SCOPED_TRACE(speed);
        SetUp();
        eng::Object& car = SpawnVehicle();
        auto& c = SpawnLook({});
        c.speed = speed;
        E().Frame();
        // Rates 2 and 12 give shares of 0.033 and 0.2. At 120 the share would be 2, and after the
        // first frame no angle is left to take a fraction of, so the direction is compared
        // instead.
        if (speed < 60) {
            EXPECT_NEAR(TurnFraction(c), speed / 60.0, 0.002);
        } else {
            // A share above 1 counts as 1: the first step already faces the vehicle.
            eng::Vec3 to = car.transform.position() - c.transform().position();
            EXPECT_NEAR(AngleBetween(c.transform().rotation(), eng::LookRotation(to)), 0, 1e-3);
        }
    }
}

TEST_F(CameraLookAtTrainTest, TurningResumesAfterTheCameraObjectIsShownAgain) {
    SpawnVehicle();
    auto& c = SpawnLook({});
    E().Frame();
    c.gameObject().SetActive(false);
    E().Frames(2);
    c.gameObject().SetActive(true);
    EXPECT_NEAR(TurnFraction(c), 5.0 / 60, 0.002);
    // A component disabled and enabled again keeps a single loop, not two.
    c.SetEnabled(false);
    // Two loops would each take their share in the same frame, giving 1 - (55/60) squared, about
    // 0.16, well outside the tolerance.
    c.SetEnabled(true);
    EXPECT_NEAR(TurnFraction(c), 5.0 / 60, 0.002);
}

}  // namespace
