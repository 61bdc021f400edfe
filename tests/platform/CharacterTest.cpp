// The character package stand-in, the ground, the legacy axes and the held drag driver.
#include "platform/Character.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "platform/Ground.h"
#include "platform/InputAxes.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

namespace {

// Sets up a walker with body, input and third-person controller at the origin, plus a separate
// camera that gives the walking direction. The first frame lets the components start before a test
// feeds input.
class CharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Test", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Test");
        camera = eng::E().Spawn(eng::MakeObject("Camera")).ref();
        auto o = eng::MakeObject("Walker");
        body = o->AddComponent<eng::CharacterController>().self<eng::CharacterController>();
        input = o->AddComponent<eng::CharacterInput>().self<eng::CharacterInput>();
        o->AddComponent<eng::ThirdPersonController>().mainCamera = camera;
        walker = eng::E().Spawn(std::move(o)).ref();
        eng::E().Frame();
    }
    eng::Vec3 At() const { return walker->transform.position(); }
    eng::Ref<eng::Object> walker, camera;
    eng::Ref<eng::CharacterController> body;
    eng::Ref<eng::CharacterInput> input;
};

TEST_F(CharacterTest, WalksWhereTheCameraLooksAtItsSpeed) {
    struct Case {
        float cameraYaw;
        eng::Vec2 stick;
        bool sprint, analog;
        eng::Vec3 perSecond;
    } cases[] = {
        {0, {0, 1}, false, false, {0, 0, 2}},
        {90, {0, 1}, false, false, {2, 0, 0}},   // up on the stick: along the camera
        {90, {-1, 0}, false, false, {0, 0, 2}},  // left of a camera looking along +x
        {0, {0, 1}, true, false, {0, 0, 5.3f}},
        {0, {0, 0.5f}, false, true, {0, 0, 1}},  // analog: half the stick, half the speed
        {0, {0, 0.5f}, false, false, {0, 0, 2}},
    };
    for (auto& c : cases) {
        // Starts again at the origin, so that after one second the position equals the distance
        // walked per second.
        SetUp();
        camera->transform.SetEulerAngles({0, c.cameraYaw, 0});
        input->MoveInput(c.stick);
        input->SprintInput(c.sprint);
        // Without analog movement the stick gives only a direction, so half a push still walks at
        // the full 2 units per second; with it the speed scales down to 1.
        input->analogMovement = c.analog;
        eng::E().RunFor(1);
        input->MoveInput({0, 0});
        EXPECT_NEAR(glm::distance(At(), c.perSecond), 0, 0.05f)
            << c.cameraYaw << " " << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(CharacterTest, PositionWrittenBehindTheEnabledControllerIsUndoneByTheNextMove) {
    input->MoveInput({0, 1});
    // While enabled, the body moves from the place it remembers and writes the result back, so
    // this position is lost in the next frame. To move a character, switch the body off, write the
    // position and switch it on again, as done below.
    walker->transform.SetPosition({50, 0, 50});
    eng::E().Frame();
    EXPECT_LT(glm::length(At()), 1.0f) << "the controller kept its own place";

    body->SetEnabled(false);
    walker->transform.SetPosition({50, 0, 50});
    body->SetEnabled(true);
    eng::E().Frame();
    EXPECT_NEAR(At().x, 50, 1e-4);
    // The stick is still held forward, so the walker goes on from the new place.
    EXPECT_GT(At().z, 50);
}

TEST(GroundTest, ObjectAboveTheGroundFallsOntoItAndStays) {
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Test", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Test");
    auto o = eng::MakeObject("Crate");
    o->transform.localPosition = {4, 3, 2};
    o->AddComponent<eng::FallToGround>();
    auto crate = eng::E().Spawn(std::move(o)).ref();
    // Half a second of free fall covers about 1.2 of the 3 units, so the crate is still in the
    // air. The whole fall takes about 0.8 s, which the following second more than completes.
    eng::E().RunFor(0.5);
    float y = crate->transform.position().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 3.0f);
    eng::E().RunFor(1);
    EXPECT_EQ(crate->transform.position(), eng::Vec3(4, 0, 2));
}

TEST(GroundTest, KinematicBodyHoldsTheObjectUpUntilReleased) {
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Test", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Test");
    auto o = eng::MakeObject("Vehicle");
    o->transform.localPosition = {0, 30, 0};
    auto body = o->AddComponent<eng::Rigidbody>().self<eng::Rigidbody>();
    // A kinematic body holds the object in place, and the time spent held must not build up any
    // falling speed.
    body->isKinematic = true;
    o->AddComponent<eng::FallToGround>();
    auto vehicle = eng::E().Spawn(std::move(o)).ref();
    eng::E().RunFor(2);
    EXPECT_EQ(vehicle->transform.position().y, 30.0f);

    body->isKinematic = false;
    eng::E().RunFor(0.5);
    // From rest: about half of g t² (1.2 units), not the fall it would have had after 2.5 s.
    EXPECT_NEAR(vehicle->transform.position().y, 30.0f - 0.5f * 9.81f * 0.25f, 0.3f);
    // Falling 30 units from rest takes about 2.5 s, so 3.5 s in total reach the ground.
    eng::E().RunFor(3);
    EXPECT_EQ(vehicle->transform.position().y, 0.0f);
}

TEST(InputAxesTest, AxesReadZeroUntilSetAreClampedAndStartOverEachRun) {
    eng::Engine::Boot();
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
    // Values are clamped to the range of a real stick, so 3 reads back as 1. Booting again must
    // clear them, or one test's input would leak into the next.
    eng::Input::SetAxis("Horizontal", 3);
    eng::Input::SetAxis("Vertical", -0.25f);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(eng::Input::GetAxis("Vertical"), -0.25f);
    eng::Engine::Boot();
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
}

TEST(GestureTest, HeldDragRefusesMissingAndHiddenObjects) {
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Test", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Test");
    eng::E().Spawn(eng::MakeObject("Area")).SetActive(false);
    // The drag helpers look objects up by name and throw for one that is hidden or missing. A
    // wrong name thus fails a test loudly and does not pass as a drag without effect.
    EXPECT_THROW(eng::BeginDrag("Area"), eng::UiDriverError);
    EXPECT_THROW(eng::DragBy("Nothing", {1, 1}), eng::UiDriverError);
}

}  // namespace
