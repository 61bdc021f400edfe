/*
 * Checks the zone that takes over a player's car and glides it to a target position and heading.
 * Each test spawns a car in an otherwise empty scene, passes its collider straight to the zone's
 * trigger handler, then steps frames and watches the pose, the body and the controller. A
 * kinematic body marks a glide in progress. The engine is booted before a test and shut down after
 * it, so the pointers and references held here are good only within one scene.
 */
#include "gameplay/MovePlayerToGreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EmptyScene.h"
#include "platform/Vehicle.h"

using eng::E;

namespace {

class MovePlayerToGreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        auto zone = eng::MakeObject("ParkingZone");
        // The volume stands aside: the tests make the entries themselves.
        auto& volume = zone->AddComponent<eng::BoxCollider>();
        volume.isTrigger = true;
        volume.center = {100, 0, 0};
        // A plain pointer into the zone object, whose ownership passes to the engine below. It
        // stays usable while the zone lives, and a repeated `SetUp` points it at the new zone.
        mover = &zone->AddComponent<MovePlayerToGreen>();
        auto& target = zone->CreateChild("Green");
        // The zone sits at the origin, so these local values are world values too: ten units ahead
        // and a quarter turn, the numbers the tests calculate with.
        target.transform.localPosition = {0, 0, 10};
        target.transform.localRotation = eng::Euler(0, 90, 0);
        mover->targetPoint = target.ref();
        E().Spawn(std::move(zone));
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // The starting velocity lets a test see that the entry stops the car. Without parts the car
    // has just a collider, enough to enter but with no body to freeze and no controller to switch
    // off.
    eng::Object& Car(eng::Vec3 at, bool withParts = true) {
        auto car = eng::MakeObject("Car");
        car->tag = "Player";
        car->transform.localPosition = at;
        if (withParts) {
            car->AddComponent<eng::Rigidbody>().velocity = {0, 0, 3};
            car->AddComponent<eng::CarController>();
        }
        car->AddComponent<eng::BoxCollider>();
        return E().Spawn(std::move(car));
    }
    void Enter(eng::Object& car) { mover->OnTriggerEnter(*car.GetComponent<eng::BoxCollider>()); }
    eng::Transform& goal() { return mover->targetPoint->transform; }
    MovePlayerToGreen* mover = nullptr;
};

TEST_F(MovePlayerToGreenTest, GlideFromTenUnitsTakesTwoSecondsAndLeavesTheCarUndriven) {
    eng::Object& car = Car({0, 0, 0});
    auto body = car.GetComponent<eng::Rigidbody>();
    Enter(car);
    EXPECT_FALSE(car.GetComponent<eng::CarController>()->enabled());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->velocity, eng::Vec3(0));
    int frames = 0;
    // The body turning non-kinematic is the sign of arrival; the limit of 1000 keeps a glide that
    // never ends from hanging the test.
    while (body->isKinematic && frames < 1000) {
        E().Frame();
        ++frames;
        if (body->isKinematic) {
            EXPECT_LE(car.transform.position().z, 10.0f);
        }
    }
    // Ten units at 5 units a second take 2 seconds, which is 120 frames at 60 a second.
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(car.transform.position(), goal().position());
    EXPECT_EQ(car.transform.rotation(), goal().rotation());
    EXPECT_FALSE(car.GetComponent<eng::CarController>()->enabled());
}

// The first glide step moves by moveSpeed x frame time and turns by the share rotateSpeed x
// frame time of the remaining 90 degrees (all of it once that share reaches 1).
TEST_F(MovePlayerToGreenTest, EachStepMovesAtMoveSpeedAndTurnsAtRotateSpeed) {
    struct Row {
        float moveSpeed, rotateSpeed;
    };
    for (Row r : {Row{5, 5}, Row{2, 0.5f}, Row{8, 20}, Row{3, 100}}) {
        SCOPED_TRACE(std::to_string(r.moveSpeed) + " / " + std::to_string(r.rotateSpeed));
        // Comes before the speeds are set, because it replaces `mover` and with it any values
        // given earlier.
        SetUp();
        mover->moveSpeed = r.moveSpeed;
        mover->rotateSpeed = r.rotateSpeed;
        eng::Object& car = Car({0, 0, 0});
        E().Frame();  // a frame time for the first step to use
        const float dt = E().time.deltaTime();
        Enter(car);
        EXPECT_NEAR(car.transform.position().z, r.moveSpeed * dt, 1e-4f);
        // At 60 frames a second, a rotate speed of 5 gives a share of 1/12, or 7.5 degrees. A
        // speed of 100 gives 1.67, which is cut to 1 and turns the full 90 degrees at once.
        float share = std::min(1.0f, r.rotateSpeed * dt);
        EXPECT_NEAR(car.transform.eulerAngles().y, 90.0f * share, 0.01f);
    }
}

TEST_F(MovePlayerToGreenTest, CarAlmostOnTheTargetIsSnappedInTheFrameOfTheEntry) {
    eng::Object& car = Car({0, 0, 9.995f});
    Enter(car);
    EXPECT_EQ(car.transform.position(), goal().position());
    EXPECT_EQ(car.transform.rotation(), goal().rotation());
    EXPECT_FALSE(car.GetComponent<eng::Rigidbody>()->isKinematic);
}

TEST_F(MovePlayerToGreenTest, GlideCutShortHandsTheBodyBackToPhysics) {
    eng::Object& car = Car({0, 0, 0});
    Enter(car);
    E().Frames(10);
    ASSERT_TRUE(car.GetComponent<eng::Rigidbody>()->isKinematic);
    // Ten frames into a glide of about 120. Switching the zone off must release the body, or the
    // car would stay frozen with nothing left to move it.
    mover->gameObject().SetActive(false);
    EXPECT_FALSE(car.GetComponent<eng::Rigidbody>()->isKinematic);
    float z = car.transform.position().z;
    E().Frames(10);
    EXPECT_FLOAT_EQ(car.transform.position().z, z);
}

TEST_F(MovePlayerToGreenTest, EntriesThatCannotGlideAreIgnoredAndBarePartsAreSkipped) {
    eng::Object& stranger = Car({0, 0, 0});
    stranger.tag = "Traffic";
    Enter(stranger);
    EXPECT_TRUE(stranger.GetComponent<eng::CarController>()->enabled());

    eng::Object& bare = Car({0, 0, 5}, false);
    Enter(bare);
    // Five units at 5 units a second need one second, so the glide is over before the target is
    // taken away below.
    E().RunFor(1.5);
    EXPECT_EQ(bare.transform.position(), goal().position());

    // Without a target the entry must be refused before the car is touched, or it would lose its
    // controller and never arrive anywhere.
    mover->targetPoint = {};
    eng::Object& late = Car({0, 0, 0});
    Enter(late);
    EXPECT_TRUE(late.GetComponent<eng::CarController>()->enabled());
    EXPECT_EQ(E().errorsLogged(), 0);
}

}  // namespace
