#pragma once
// Stand-in for the vehicle physics package: the car controller on a drivable vehicle, the
// follow camera, the on-screen controls and the package-wide mobile control type.
#include "platform/Component.h"
#include "platform/Physics.h"

namespace eng {

enum class MobileControllerType { TouchScreen, SteeringWheel };

// Package-wide settings; a new run starts with the touch-screen buttons.
struct VehicleSettings {
    static MobileControllerType mobileController;
    static int controllerChanges;  // how often the type was set in this run
    static void SetMobileController(MobileControllerType type);
};

// Drives the rigid body on its object from two inputs, on each physics step. While enabled the
// body's velocity follows the inputs (no input: the vehicle stands); disabling it stops the body.
class CarController : public Component {
  public:
    CarController();
    float throttleInput = 0;  // -1 .. 1
    float steerInput = 0;     // -1 (left) .. 1 (right)
    float maxSpeed = 8.0f;    // world units per second at full throttle
    float steerRate = 90.0f;  // degrees per second at full lock

    void FixedUpdate() override;
    void OnDisable() override;

    // The first enabled controller on an active object (engine search order); null when none.
    // Controllers register when created, so this reads the registry, not the scene.
    static Ref<CarController> Active();
};

// Follows the active car controller's vehicle from behind and above.
class VehicleCamera : public Component {
  public:
    VehicleCamera();
    float distance = 6.0f;  // third-person distance behind the vehicle
    float height = 2.0f;    // third-person height above it

    void LateUpdate() override;
    static Ref<VehicleCamera> Active();
};

// Marks the on-screen driving controls; shows the type chosen in VehicleSettings.
class MobileControls : public Component {
  public:
    MobileControllerType shown() const { return VehicleSettings::mobileController; }
};

}  // namespace eng
