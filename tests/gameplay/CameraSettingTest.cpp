/*
 * Checks that a settings component copies its distance and height into the active vehicle camera
 * it finds on its first frame, and that it does so a single time. The two spawn helpers set the
 * scene up, and the order of spawning, activating and stepping frames decides whether a camera is
 * found.
 */
#include "gameplay/CameraSetting.h"

#include <gtest/gtest.h>

#include "EmptyScene.h"

using eng::E;

namespace {

class CameraSettingTest : public ::testing::Test {
  protected:
    void SetUp() override { BootEmptyScene(); }
    void TearDown() override { eng::Engine::Shutdown(); }
    eng::VehicleCamera& SpawnCamera(bool active) {
        eng::Object& o = E().Spawn(eng::MakeObject("Rcc_cam"));
        auto& cam = o.AddComponent<eng::VehicleCamera>();
        o.SetActive(active);
        return cam;
    }
    CameraSetting& SpawnSetting() {
        auto& s = E().Spawn(eng::MakeObject("CameraSetting")).AddComponent<CameraSetting>();
        s.TPSDistance = 11;
        s.TPSHeight = 3.5f;
        return s;
    }
};

TEST_F(CameraSettingTest, ActivePackageCameraGetsDistanceAndHeightOnce) {
    SpawnCamera(false);
    auto& active = SpawnCamera(true);
    auto& s = SpawnSetting();
    E().Frame();
    EXPECT_EQ(s.rccCam.get(), &active);
    EXPECT_FLOAT_EQ(active.distance, 11);
    EXPECT_FLOAT_EQ(active.height, 3.5f);
    // The source value changes after the copy; three more frames must leave the camera at 11.
    s.TPSDistance = 20;
    E().Frames(3);
    EXPECT_FLOAT_EQ(active.distance, 11);
}

TEST_F(CameraSettingTest, CameraThatAppearsLaterIsLeftAloneAndTheMissIsAnError) {
    auto& s = SpawnSetting();
    auto& hidden = SpawnCamera(false);
    E().Frame();
    hidden.gameObject().SetActive(true);
    E().Frames(2);
    EXPECT_FALSE(s.rccCam);
    // A default-constructed camera supplies the expected values, so the test does not depend on
    // what those defaults are.
    EXPECT_FLOAT_EQ(hidden.distance, eng::VehicleCamera().distance);
    EXPECT_FLOAT_EQ(hidden.height, eng::VehicleCamera().height);
    EXPECT_EQ(E().trace.Texts(eng::TraceKind::Error),
              std::vector<std::string>{"CameraSetting: no active vehicle camera in the scene"});
}

}  // namespace
