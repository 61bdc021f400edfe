// The vehicle package stand-in: inputs move the body on physics steps; disabling stops it.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Vehicle.h"

namespace {
// Boots the engine and loads one empty scene, so that spawned objects belong to a scene. These
// tests do not use the shared fixture, so each one calls Shutdown itself at its end.
void BootWithScene() {
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Road", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Road");
}

// Plain pointers that own nothing: the engine holds the object once it is spawned, and they must
// not be followed after it is destroyed.
struct Car {
    eng::Object* o;
    eng::CarController* car;
    eng::Rigidbody* body;
};
Car MakeCar() {
    auto root = eng::MakeObject("Car");
    // Components are added before the spawn, so the car enters the scene complete. The references
    // stay usable after root is moved, since the move hands over the object without relocating it.
    auto& body = root->AddComponent<eng::Rigidbody>();
    auto& car = root->AddComponent<eng::CarController>();
    root->AddComponent<eng::BoxCollider>();
    eng::Object& o = eng::E().Spawn(std::move(root));
    eng::E().Frame();  // start pass
    return {&o, &car, &body};
}
}  // namespace

TEST(CarController, ThrottleAndSteeringMoveTheBodyAndDisablingStopsIt) {
    BootWithScene();
    Car c = MakeCar();
    EXPECT_EQ(eng::CarController::Active().get(), c.car);
    c.car->throttleInput = 1;
    eng::E().RunFor(1);
    // Covering about maxSpeed units in one second is possible only if the car reaches top speed
    // almost at once; the 0.5 allows for the start.
    EXPECT_NEAR(c.o->transform.position().z, c.car->maxSpeed, 0.5f);
    EXPECT_NEAR(c.o->transform.position().x, 0, 1e-4f);

    c.car->steerInput = 1;  // right: +z turns towards +x
    eng::E().RunFor(0.5);
    // A forward x above 0.5 means a heading more than 30 degrees away from +z, as the sine of 30
    // degrees is 0.5.
    EXPECT_GT(c.o->transform.forward().x, 0.5f);

    // Throttle and steering are still at 1 here, so standing still for the next second shows that
    // a disabled controller ignores its inputs. The velocity is checked before any further step
    // and must already be zero.
    c.car->SetEnabled(false);
    EXPECT_EQ(c.body->velocity, eng::Vec3(0));
    eng::Vec3 at = c.o->transform.position();
    eng::E().RunFor(1);
    EXPECT_EQ(c.o->transform.position(), at);
    EXPECT_FALSE(eng::CarController::Active());
    eng::Engine::Shutdown();
}

TEST(CarController, FollowCameraSitsBehindAndAboveTheActiveVehicle) {
    BootWithScene();
    Car c = MakeCar();
    eng::Object& camObj = eng::E().Spawn(eng::MakeObject("Cam"));
    auto& cam = camObj.AddComponent<eng::VehicleCamera>();
    cam.distance = 5;
    cam.height = 2;
    // The car faces +z, so 5 behind and 2 above (3, 0, 10) is (3, 2, 5).
    c.o->transform.SetPosition({3, 0, 10});
    eng::E().Frames(2);
    EXPECT_NEAR(glm::distance(camObj.transform.position(), eng::Vec3(3, 2, 5)), 0, 1e-3f);
    eng::Engine::Shutdown();
}

TEST(VehicleSettings, MobileControlTypeStartsAsTouchButtonsEachRun) {
    eng::Engine::Boot();
    eng::VehicleSettings::SetMobileController(eng::MobileControllerType::SteeringWheel);
    // Booting again without a shutdown must be enough to reset both the static control type and
    // its change counter.
    eng::Engine::Boot();
    EXPECT_EQ(eng::VehicleSettings::mobileController, eng::MobileControllerType::TouchScreen);
    EXPECT_EQ(eng::VehicleSettings::controllerChanges, 0);
    eng::Engine::Shutdown();
}

TEST(CarController, ActiveFollowsTheSearchOrderAsControllersComeAndGo) {
    BootWithScene();
    Car inScene = MakeCar();
    Car kept = MakeCar();
    eng::E().DontDestroyOnLoad(*kept.o);  // kept objects come first in the search
    struct Step {
        const char* what;
        std::function<void()> act;
        eng::CarController* expected;
    };
    // The steps build on each other. The third expects none because the kept car is still disabled
    // from the second, and the fifth because the scene car is still off. No frame runs between an
    // action and its check.
    std::vector<Step> steps = {
        {"both enabled: the kept one", [] {}, kept.car},
        {"kept one disabled", [&] { kept.car->SetEnabled(false); }, inScene.car},
        {"scene car's object off", [&] { inScene.o->SetActive(false); }, nullptr},
        {"kept one enabled again", [&] { kept.car->SetEnabled(true); }, kept.car},
        {"kept one destroyed", [&] { eng::E().Destroy(*kept.o); }, nullptr},
        {"scene car back on", [&] { inScene.o->SetActive(true); }, inScene.car},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(eng::CarController::Active().get(), s.expected) << s.what;
    }
    // A controller on an object that was never spawned is not in any scene.
    auto loose = eng::MakeObject("Loose");
    loose->AddComponent<eng::CarController>();
    // With the scene car off, the loose controller is the only enabled one left, so an empty
    // result shows that it is not considered.
    inScene.o->SetActive(false);
    EXPECT_FALSE(eng::CarController::Active());
    eng::Engine::Shutdown();
}
