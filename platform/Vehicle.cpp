#include "platform/Vehicle.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace eng {

MobileControllerType VehicleSettings::mobileController = MobileControllerType::TouchScreen;
int VehicleSettings::controllerChanges = 0;
static NewRunHook resetVehicleSettings([] {
    VehicleSettings::mobileController = MobileControllerType::TouchScreen;
    VehicleSettings::controllerChanges = 0;
});

void VehicleSettings::SetMobileController(MobileControllerType type) {
    mobileController = type;
    ++controllerChanges;
    E().record.push_back(std::string("vehicle controls ") +
                         (type == MobileControllerType::TouchScreen ? "touch" : "wheel"));
}

void CarController::FixedUpdate() {
    auto body = gameObject().GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    float dt = E().time.fixedDeltaTime();
    float steer = std::clamp(steerInput, -1.0f, 1.0f);
    float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
    if (steer != 0 && throttle != 0) transform().Rotate({0, steer * steerRate * dt, 0});
    body->velocity = transform().forward() * (throttle * maxSpeed);
    body->angularVelocity = Vec3(0);
}

void CarController::OnDisable() {
    if (auto body = gameObject().GetComponent<Rigidbody>()) {
        body->velocity = Vec3(0);
        body->angularVelocity = Vec3(0);
    }
}

Ref<CarController> CarController::Active() {
    for (auto& c : E().FindObjectsOfType<CarController>(false))
        if (c->enabled()) return c;
    return Ref<CarController>();
}

void VehicleCamera::LateUpdate() {
    auto car = CarController::Active();
    if (!car) return;
    Transform& target = car->transform();
    transform().SetPosition(target.position() - target.forward() * distance + kUp * height);
    transform().SetRotation(LookRotation(target.position() - transform().position()));
}

Ref<VehicleCamera> VehicleCamera::Active() {
    for (auto& c : E().FindObjectsOfType<VehicleCamera>(false))
        if (c->enabled()) return c;
    return Ref<VehicleCamera>();
}

}  // namespace eng
